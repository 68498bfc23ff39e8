// The year at a glance: one row per calendar month with the figures of the
// month saved for it, a total row, and the comp-time bank month by month.
// Both front-ends and the export show this model; none of them adds to it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "arkiv/Månadsarkiv.h"

namespace lönvimra {

enum Årskolumn : int {
  Bruttolön,
  Skatt,
  Nettolön,
  ÖvertidKr,
  ÖvertidTim,
  KompIntjänad,
  KompUttagen,
  KompSaldo,
  FörlustSjukdom,
  Skattesätt,  // a text, the tax as each month was saved with it
  AntalÅrskolumner
};

inline constexpr std::array<const char*, AntalÅrskolumner> Årsrubriker = {
    "Bruttolön",     "Skatt",        "Nettolön",   "Övertid kr",      "Övertid tim",
    "Komp intjänad", "Komp uttagen", "Komp saldo", "Förlust sjukdom", "Skattetabell"};

// True for the columns in kronor, false for those in hours and the text.
bool ärKronor(Årskolumn k);

// The largest figures the table holds. A month's figure or a sum beyond them
// is shown as the largest of its sign, never wrapped round: kronor to the
// öre, every öre exact in a double, and hours as far as single precision,
// in which they are shown, goes.
inline constexpr std::int64_t HögstaÖre = 999'999'999'999'999;
inline constexpr double HögstaTimmar = 3.4028234663852886e38;

struct Årsrad {
  int månad = 0;        // 1 to 12; 0 on the total row
  bool sparad = false;  // a month is saved for this row
  // Kronor are exact to the öre; an empty value is an empty cell.
  std::array<std::optional<double>, AntalÅrskolumner> värden;
  std::string skattesätt;  // "T33", "T33/3" or "30%"; empty on the total row
};

struct Årstabell {
  int år = 0;
  double ingående = 0;  // comp-time balance brought in from last year
  // The year it was brought from, when the archive holds that year; else
  // the balance is the one typed in for this year.
  std::optional<int> ingåendeFrån;
  std::array<Årsrad, 12> rader;
  Årsrad summa;

  // The figures are those shown when each month was saved; the comp-time balance runs from the balance brought in, plus
  // each month's comp earned, minus the hours taken out.
  static Årstabell av(const Årsdata& data);
  // The last of the years, each year's closing balance brought into the
  // year after it where the two follow each other.
  static Årstabell av(const std::vector<Årsdata>& år);

  // "från 2025" or "inskrivet", as the worker is told where the balance
  // brought in comes from; and the balance with it, "8 (från 2025)".
  std::string ingåendeKälla() const;
  std::string ingåendeText() const;

  // The cell as the worker reads it: kronor in the fixed format, hours in
  // the general one, nothing for an empty cell.
  static std::string text(Årskolumn k, const std::optional<double>& värde);
  std::string cell(const Årsrad& r, Årskolumn k) const { return k == Skattesätt ? r.skattesätt : text(k, r.värden[k]); }
};

// Kronor held as whole öre, so that a year's sum is exact: "-1234,50".
std::string öreText(std::int64_t öre);

// Kronor to whole öre, halves away from zero, held within HögstaÖre; not a
// number is 0.
std::int64_t tillÖre(double kronor);

}  // namespace lönvimra
