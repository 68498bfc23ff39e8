#include "arkiv/Årstabell.h"

#include <cmath>
#include <cstdlib>

#include "common/tal.h"

namespace lönvimra {

namespace {

// Which label of the main window fills each saved column.
struct Källa {
  Årskolumn kolumn;
  const char* etikett;
};
constexpr std::array<Källa, 7> Källor = {{
    {Bruttolön, "lblBruttoAllt"},
    {Skatt, "lblSkatt"},
    {Nettolön, "lblNettoAllt"},
    {ÖvertidKr, "lblÖvertidBrutto"},
    {ÖvertidTim, "lblTimmarÖvertid"},
    {KompIntjänad, "lblTimmarKomp"},
    {FörlustSjukdom, "lblSummaFörlustSjukdom"},
}};

std::int64_t öre(double kronor) { return std::llround(kronor * 100); }

}  // namespace

bool ärKronor(Årskolumn k) { return k != ÖvertidTim && k != KompIntjänad && k != KompUttagen && k != KompSaldo; }

std::string öreText(std::int64_t öre) {
  const bool minus = öre < 0;
  const std::uint64_t belopp = minus ? 0 - static_cast<std::uint64_t>(öre) : static_cast<std::uint64_t>(öre);
  std::string ören = std::to_string(belopp % 100);
  if (ören.size() < 2) ören.insert(0, "0");
  return (minus ? "-" : "") + std::to_string(belopp / 100) + "," + ören;
}

std::string Årstabell::text(Årskolumn k, const std::optional<double>& värde) {
  if (!värde) return {};
  return ärKronor(k) ? öreText(öre(*värde)) : allmäntFormat(singel(*värde));
}

Årstabell Årstabell::av(const Årsdata& data) {
  Årstabell t;
  t.år = data.år;
  t.ingående = data.ingående;
  for (int m = 1; m <= 12; ++m) t.rader[static_cast<std::size_t>(m - 1)].månad = m;

  for (const auto& sparad : data.månader) {
    if (sparad.månad.månad < 1 || sparad.månad.månad > 12) continue;
    auto& rad = t.rader[static_cast<std::size_t>(sparad.månad.månad - 1)];
    rad.sparad = true;
    for (const auto& [kolumn, etikett] : Källor) {
      // A figure the window did not show as a number ("Välj skatt", an
      // empty label) leaves its cell empty.
      const std::string* text = sparad.etikett(etikett);
      if (!text) continue;
      if (auto v = tillDubbel(*text)) rad.värden[kolumn] = ärKronor(kolumn) ? öre(*v) / 100.0 : *v;
    }
  }
  for (const auto& [månad, timmar] : data.kompUttag)
    if (månad >= 1 && månad <= 12) t.rader[static_cast<std::size_t>(månad - 1)].värden[KompUttagen] = timmar;

  std::array<std::int64_t, AntalÅrskolumner> summaÖre{};
  std::array<double, AntalÅrskolumner> summaTimmar{};
  std::array<bool, AntalÅrskolumner> någon{};
  double saldo = data.ingående;
  for (auto& rad : t.rader) {
    for (int k = 0; k < AntalÅrskolumner; ++k) {
      const auto kol = static_cast<Årskolumn>(k);
      if (kol == KompSaldo || !rad.värden[kol]) continue;
      någon[kol] = true;
      if (ärKronor(kol))
        summaÖre[kol] += öre(*rad.värden[kol]);
      else
        summaTimmar[kol] += *rad.värden[kol];
    }
    saldo += rad.värden[KompIntjänad].value_or(0) - rad.värden[KompUttagen].value_or(0);
    if (rad.sparad || rad.värden[KompUttagen]) rad.värden[KompSaldo] = saldo;
  }
  for (int k = 0; k < AntalÅrskolumner; ++k) {
    const auto kol = static_cast<Årskolumn>(k);
    if (kol == KompSaldo || !någon[kol]) continue;
    t.summa.värden[kol] = ärKronor(kol) ? summaÖre[kol] / 100.0 : summaTimmar[kol];
  }
  t.summa.värden[KompSaldo] = saldo;
  return t;
}

Årstabell Årstabell::av(const std::vector<Årsdata>& år) {
  std::optional<Årstabell> förra;
  for (const auto& data : år) {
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
  return förra ? std::move(*förra) : Årstabell{};
}

std::string Årstabell::ingåendeKälla() const {
  return ingåendeFrån ? "från " + std::to_string(*ingåendeFrån) : "inskrivet";
}

std::string Årstabell::ingåendeText() const { return allmäntFormat(singel(ingående)) + " (" + ingåendeKälla() + ")"; }

}  // namespace lönvimra
