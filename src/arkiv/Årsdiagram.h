// The year's net pay as a bar chart under the year's table: twelve bars,
// an empty place for a month with nothing saved. The desktop's chart and
// the page's draw this; neither works a figure out of its own.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "arkiv/Årstabell.h"

namespace lönvimra {

struct Diagramstapel {
  std::string månad;  // the month's first three letters, under its bar
  std::optional<double> netto;
  // The bar's height as a share of the tallest; 0 draws no bar, as for a
  // month lost to sick leave with no net pay.
  double andel = 0;
  std::string etikett;  // whole kronor above the bar; empty without one
};

struct Årsdiagram {
  static constexpr const char* rubrik = "Nettolön per månad";
  std::array<Diagramstapel, 12> staplar;
  // What the bars show, for a screen reader: "januari 22369,73. ".
  std::string beskrivning;

  static Årsdiagram av(const Årstabell& t);
};

}  // namespace lönvimra
