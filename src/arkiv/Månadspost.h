// One saved month: the inputs as the worker gave them and the figures as
// the main window showed them when he saved.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/ModulRäkna.h"

namespace lönvimra {

struct Månad {
  int år = 0;
  int månad = 0;  // 1 to 12

  auto operator<=>(const Månad&) const = default;
};

// "2026-03"; nullopt for anything else, a month 00 or 13 included.
std::optional<Månad> läsMånad(std::string_view text);
std::string månadstext(Månad m);
// "mars 2026", as the month is named to the worker.
std::string månadsnamn(Månad m);
// "januari" ... "december".
const char* månadensNamn(int månad);

// The main window's hour and day boxes, kept in the order a worker fills
// them in (FrmLön4::timrutor): the overtime tab, the production-overtime
// tab, then the sick-pay boxes.
inline constexpr std::size_t AntalMånadsrutor = 16;

struct Månadsinmatning {
  int plats = 0;  // workplace 1 to 3; 0 when none is chosen
  int avIndex = -1;
  std::string avText;
  int attIndex = -1;
  std::string attText;
  int resultat = 0, fack = 0, vvk = 0;  // the check boxes
  int skatt = 0;
  std::array<std::string, AntalMånadsrutor> rutor;
  // The tax as it was taken: by the percent above or by a table, and the
  // year whose tables the figures were reckoned with.
  Skatteval skatteval;
  int skatteår = 0;

  bool operator==(const Månadsinmatning&) const = default;
};

// What a figure of the month counts: kronor, kept as whole öre; hours; or
// the tax percent.
enum class Enhet { Öre, Timmar, Procent };

// A figure of the month as the archive keeps it: its column, the value label
// that shows it in the main window, what it counts, and the first version
// of the archive that has it.
struct Figurkolumn {
  const char* kolumn;
  const char* etikett;
  Enhet enhet;
  int version = 2;
};

// Every value label of the main window: the four the choices fill, then the
// calculation's figures.
inline constexpr std::size_t AntalFigurer = 41, AntalValfigurer = 4;
extern const std::array<Figurkolumn, AntalFigurer> Figurkolumner;
std::optional<std::size_t> figurIndex(std::string_view kolumn);

// Each figure as the number its label showed: kronor to the öre, hours to
// the digits shown; none where the label showed no number ("Välj skatt", an
// empty label).
using Månadsfigurer = std::array<std::optional<double>, AntalFigurer>;

// The figures the main window shows for the month the calculation holds.
Månadsfigurer månadensFigurer(const ModulRäkna& r);

// A label's text as the figure it shows; an empty text or "Välj skatt" is
// none, and any other text that is no figure of its kind is nullopt outside.
std::optional<std::optional<double>> figurAvText(Enhet enhet, std::string_view text);

// The same figure as the worker sees it: to the öre, to the hours shown.
bool sammaFigur(Enhet enhet, const std::optional<double>& a, const std::optional<double>& b);

struct Sparadmånad {
  Månad månad;
  Månadsinmatning inmatning;
  Månadsfigurer figurer;
  std::string sparad;  // local time of saving, "2026-03-31 16:05:12"

  std::optional<double> figur(std::string_view kolumn) const;
  // The tax as the year's table shows it: "T33", "T33/3", or the percent
  // the month was saved with, "30%".
  std::string skattesätt() const;
};

}  // namespace lönvimra
