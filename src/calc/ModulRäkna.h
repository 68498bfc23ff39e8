// The month as the main window holds it between its runs of the
// calculation: the choices its handlers stored, and the figures of the last
// run, which the report and the statistics read.
#pragma once

#include "calc/Månadsberäkning.h"

namespace lönvimra {

class ModulRäkna {
 public:
  // Selected inputs, stored by the main window's handlers.
  float AvGruppLön = 0;
  float AttTillägg = 0;
  float ResultatTillägg = 0;
  float SkattProcent = 0;

  // What the main window shows: empty until the first run, and left as it
  // was by a run that found no hour factor.
  Månadsresultat senaste;
};

}  // namespace lönvimra
