#include "ui/main/rapport.h"

#include "startup/Program.h"

namespace lönvimra {

std::array<Rapportrad, Rapportrader> rapportRader(Program&) { return {}; }
void skrivUtRapport(Program&) {}

}  // namespace lönvimra
