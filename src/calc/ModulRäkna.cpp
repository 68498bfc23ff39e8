#include "calc/ModulRäkna.h"

#include "startup/Program.h"

namespace lönvimra {

void ModulRäkna::RäknaUtLön() { ++antalKörningar_; }

}  // namespace lönvimra
