#include "ui/statistics/ModulStatistik.h"

#include "startup/Program.h"

namespace lönvimra {

void ModulStatistik::RäknaStatistik() {}

}  // namespace lönvimra
