// The month as the main window holds it between its runs of the
// calculation: the choices its handlers stored, and the figures of the last
// run, which the report and the statistics read.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "calc/Månadsberäkning.h"

namespace lönvimra {

class Programtillstånd;

class ModulRäkna {
 public:
  // Selected inputs, stored by the main window's handlers.
  float AvGruppLön = 0;
  float AttTillägg = 0;
  float ResultatTillägg = 0;
  float SkattProcent = 0;

  // The options kept with the program's state: the tax by table, and sick
  // pay with karensavdrag.
  Skatteval skatt;
  bool karensavdrag = false;
  double timmarVecka = 40;
  void läs(const Programtillstånd& t);
  void skriv(Programtillstånd& t) const;

  // The years, and the tables of a year, the worker has been told are
  // missing, once each (the table 0 for the whole year).
  std::set<std::pair<int, int>> meddeladeSkatteår;

  // What the main window shows: empty until the first run, and left as it
  // was by a run that found no hour factor.
  Månadsresultat senaste;
};

// The tax choice as the main window's percent label shows it: "T33", or
// "T33/3" for another column than the first.
std::string skattevalstext(const Skatteval& val);

}  // namespace lönvimra
