// The shares of the month's pay that the statistics window draws.
#pragma once

#include <string>

#include "calc/Månadsberäkning.h"

namespace lönvimra {

struct Statistikunderlag {
  // The choices as they stand now; a change of workplace clears the salary
  // without a new run.
  float AvGruppLön = 0, AttTillägg = 0, ResultatTillägg = 0, SkattProcent = 0;
  // The settings' union-fee percent and result pay.
  float FackProcent = 0, ResultatBelopp = 0;
  bool resultatIkryssad = false;  // the main window's result-pay box
};

struct Andel {
  float kronor = 0;     // after tax and union fee; the fee and the tax as they are
  bool stapel = false;  // its bar is drawn
  double procent = 0;   // of the whole, unrounded: where its bar ends
  std::string text;     // the percentage as shown: "23,57%"
};

struct Statistikandelar {
  float brutto = 0;  // the four income parts together
  float summa = 0;   // the six shares together, the chart's 100 %; 0 leaves nothing to show
  // In the order the window fills them; the percentages only when the
  // whole is not 0.
  Andel skatt, avGrupp, att, resultat, övertid, fack;
};

// From the choices now and the last run's overtime and union-fee percent.
Statistikandelar räknaAndelar(const Statistikunderlag& u, const Månadsresultat& senaste);

}  // namespace lönvimra
