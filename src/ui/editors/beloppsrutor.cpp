#include "ui/editors/beloppsrutor.h"

#include "common/tal.h"

namespace lönvimra {

void tommaRutorTillNoll(const std::vector<Kontroll*>& rutor) {
  // Only the truly empty text; a box of blanks is the user's and is refused
  // by the numeric test instead.
  for (auto* ruta : rutor)
    if (ruta->text().empty()) ruta->sättText("0");
}

bool allaÄrTal(const std::vector<Kontroll*>& rutor) {
  for (auto* ruta : rutor)
    if (!tillSingel(ruta->text()).has_value()) return false;
  return true;
}

}  // namespace lönvimra
