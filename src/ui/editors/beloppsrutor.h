// What every settings editor does with its number boxes before a save.
#pragma once

#include <vector>

#include "ui/kontroll.h"

namespace lönvimra {

// A box left empty means zero; it shows the "0" at once, whether or not
// the save then goes through.
void tommaRutorTillNoll(const std::vector<Kontroll*>& rutor);

// True when every box holds a number the record can store. A number beyond
// the single range counts as no number: the settings modules could not
// convert it, and the user is told the same as for a letter.
bool allaÄrTal(const std::vector<Kontroll*>& rutor);

}  // namespace lönvimra
