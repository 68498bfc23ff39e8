/*
 * Turns a year's saved months into the year table. Each saved month's row takes its figures
 * through the column map below: kronor are rounded to whole öre, hours are clamped. Comp time
 * taken out is then added to its month's row. The totals are summed next, kronor as clamped
 * integer öre and hours as doubles, while a comp-time balance runs month by month from the balance
 * brought in. The vector overload chains consecutive years through their closing balances.
 */
#include "arkiv/Årstabell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/tal.h"

namespace lönvimra {

namespace {

// Which figure of a saved month fills each column.
struct Källa {
  Årskolumn kolumn;
  const char* figur;
};
// Seven of the columns come from a month's saved figures; comp taken out comes from kompUttag, the
// balance is computed and the tax text comes from skattesätt().
constexpr std::array<Källa, 7> Källor = {{
    {Bruttolön, "brutto_ore"},
    {Skatt, "skatt_ore"},
    {Nettolön, "netto_ore"},
    {ÖvertidKr, "overtid_ore"},
    {ÖvertidTim, "overtid_timmar"},
    {KompIntjänad, "komp_timmar"},
    {FörlustSjukdom, "sjukavdrag_ore"},
}};

// Not a number becomes 0 and an infinity becomes ±HögstaTimmar, so sums and the balance stay
// finite.
double timmar(double t) { return std::isnan(t) ? 0 : std::clamp(t, -HögstaTimmar, HögstaTimmar); }

}  // namespace

std::int64_t tillÖre(double kronor) {
  const double öre = kronor * 100;
  if (std::isnan(öre)) return 0;
  // Compared before the conversion, which beyond the range of the integer
  // would be undefined.
  if (std::abs(öre) >= static_cast<double>(HögstaÖre)) return öre < 0 ? -HögstaÖre : HögstaÖre;
  return std::llround(öre);
}

bool ärKronor(Årskolumn k) {
  return k != ÖvertidTim && k != KompIntjänad && k != KompUttagen && k != KompSaldo && k != Skattesätt;
}

std::string öreText(std::int64_t öre) {
  const bool minus = öre < 0;
  // The negation is done unsigned, so the lowest int64 does not overflow: -5 gives belopp 5 and
  // the text "-0,05".
  const std::uint64_t belopp = minus ? 0 - static_cast<std::uint64_t>(öre) : static_cast<std::uint64_t>(öre);
  std::string ören = std::to_string(belopp % 100);
  if (ören.size() < 2) ören.insert(0, "0");
  return (minus ? "-" : "") + std::to_string(belopp / 100) + "," + ören;
}

std::string Årstabell::text(Årskolumn k, const std::optional<double>& värde) {
  if (!värde) return {};
  return ärKronor(k) ? öreText(tillÖre(*värde)) : allmäntFormat(singel(timmar(*värde)));
}

Årstabell Årstabell::av(const Årsdata& data) {
  Årstabell t;
  t.år = data.år;
  t.ingående = timmar(data.ingående);
  for (int m = 1; m <= 12; ++m) t.rader[static_cast<std::size_t>(m - 1)].månad = m;

  for (const auto& sparad : data.månader) {
    // A month outside 1 to 12 is skipped. A second save for the same month overwrites only the
    // cells it has, and the first save's other cells remain.
    if (sparad.månad.månad < 1 || sparad.månad.månad > 12) continue;
    auto& rad = t.rader[static_cast<std::size_t>(sparad.månad.månad - 1)];
    rad.sparad = true;
    rad.skattesätt = sparad.skattesätt();
    for (const auto& [kolumn, figur] : Källor) {
      // A figure the window did not show as a number ("Välj skatt", an
      // empty label) leaves its cell empty.
      if (auto v = sparad.figur(figur)) rad.värden[kolumn] = ärKronor(kolumn) ? tillÖre(*v) / 100.0 : timmar(*v);
    }
  }
  for (const auto& [månad, uttag] : data.kompUttag)
    if (månad >= 1 && månad <= 12) t.rader[static_cast<std::size_t>(månad - 1)].värden[KompUttagen] = timmar(uttag);

  std::array<std::int64_t, AntalÅrskolumner> summaÖre{};
  std::array<double, AntalÅrskolumner> summaTimmar{};
  std::array<bool, AntalÅrskolumner> någon{};
  // No more than 26 figures within HögstaTimmar are added up, far inside a
  // double's range; the sums of kronor stop at HögstaÖre.
  double saldo = timmar(data.ingående);
  for (auto& rad : t.rader) {
    for (int k = 0; k < AntalÅrskolumner; ++k) {
      const auto kol = static_cast<Årskolumn>(k);
      // The balance is not summed; the total row takes the closing balance below.
      if (kol == KompSaldo || !rad.värden[kol]) continue;
      någon[kol] = true;
      if (ärKronor(kol))
        summaÖre[kol] = std::clamp(summaÖre[kol] + tillÖre(*rad.värden[kol]), -HögstaÖre, HögstaÖre);
      else
        summaTimmar[kol] += *rad.värden[kol];
    }
    // Every month moves the balance, with a missing figure counting as 0, but only a saved month
    // or one with comp taken out shows it: brought in 8, January earns 4 and February takes out 2
    // gives 12, then 10.
    saldo += rad.värden[KompIntjänad].value_or(0) - rad.värden[KompUttagen].value_or(0);
    if (rad.sparad || rad.värden[KompUttagen]) rad.värden[KompSaldo] = timmar(saldo);
  }
  for (int k = 0; k < AntalÅrskolumner; ++k) {
    const auto kol = static_cast<Årskolumn>(k);
    if (kol == KompSaldo || !någon[kol]) continue;
    t.summa.värden[kol] = ärKronor(kol) ? summaÖre[kol] / 100.0 : timmar(summaTimmar[kol]);
  }
  t.summa.värden[KompSaldo] = timmar(saldo);
  return t;
}

Årstabell Årstabell::av(const std::vector<Årsdata>& år) {
  std::optional<Årstabell> förra;
  for (const auto& data : år) {
    // Only a year directly after the one before it in the vector continues its balance; a gap or
    // an unsorted vector falls back to the typed-in balance.
    if (förra && förra->år == data.år - 1) {
      Årsdata fortsatt = data;
      fortsatt.ingående = förra->summa.värden[KompSaldo].value_or(0);
      Årstabell t = av(fortsatt);
      t.ingåendeFrån = förra->år;
      förra = std::move(t);
    } else {
      förra = av(data);
    }
  }
  // The last year's table; an empty vector gives an empty table with year 0.
  return förra ? std::move(*förra) : Årstabell{};
}

std::string Årstabell::ingåendeKälla() const {
  return ingåendeFrån ? "från " + std::to_string(*ingåendeFrån) : "inskrivet";
}

std::string Årstabell::ingåendeText() const { return allmäntFormat(singel(ingående)) + " (" + ingåendeKälla() + ")"; }

}  // namespace lönvimra
