/*
 * Handles the text forms of a month, the table of figure columns in the main window's label order,
 * and the conversions between the calculation's results, label text and stored figures.
 * månadensFigurer fills the figure array in the same order as Figurkolumner, so one index ties
 * together a figure's value, its column and its label.
 */
#include "arkiv/Månadspost.h"

#include <array>
#include <charconv>

#include "arkiv/Årstabell.h"
#include "common/tal.h"

namespace lönvimra {

namespace {

constexpr std::array<const char*, 12> Namn = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                                              "juli",    "augusti",  "september", "oktober", "november", "december"};

// Accepts ASCII digits only, so a sign, a space or an empty text fails; from_chars fails when the
// value overflows int.
bool läsSiffror(std::string_view t, int& v) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc{};
}

}  // namespace

// Needs exactly seven characters with '-' at index 4: "2026-3" fails on length, and "0000-05"
// fails because the year must be at least 1.
std::optional<Månad> läsMånad(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  Månad m;
  if (!läsSiffror(text.substr(0, 4), m.år) || !läsSiffror(text.substr(5, 2), m.månad)) return std::nullopt;
  if (m.år < 1 || m.månad < 1 || m.månad > 12) return std::nullopt;
  return m;
}

// Each field is zero-padded to its width, so {2026, 3} gives "2026-03".
std::string månadstext(Månad m) {
  char buf[16];
  auto skriv = [&](char* p, int v, int siffror) {
    for (int i = siffror - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
  };
  skriv(buf, m.år, 4);
  buf[4] = '-';
  skriv(buf + 5, m.månad, 2);
  return std::string(buf, 7);
}

const char* månadensNamn(int månad) {
  // A month outside 1 to 12 gives an empty name.
  return månad >= 1 && månad <= 12 ? Namn[static_cast<std::size_t>(månad - 1)] : "";
}

std::string månadsnamn(Månad m) { return std::string(månadensNamn(m.månad)) + " " + std::to_string(m.år); }

// The overtime rows' labels and columns, in the order of the calculation's
// rows: the rate for an hour, then the month's amount.
#define LV_ÖVERTID(stam, kolumn) \
  {kolumn "_timpris_ore", "lbl" stam "Tim", Enhet::Öre}, { kolumn "_belopp_ore", "lbl" stam "Mån", Enhet::Öre }

// Each LV_ÖVERTID entry expands to two columns, the rate for an hour and the month's amount: 8 +
// 12 × 2 + 9 = 41 entries, which is AntalFigurer. No entry sets version, so all of them are
// version 2.
const std::array<Figurkolumn, AntalFigurer> Figurkolumner = {{
    {"avgrupp_ore", "lblAv", Enhet::Öre},
    {"att_ore", "lblAtt", Enhet::Öre},
    {"resultat_ore", "lblResult", Enhet::Öre},
    {"skattesats_procent", "lblSkattProcent", Enhet::Procent},
    {"grundlon_brutto_ore", "lblGrundlönBrutto", Enhet::Öre},
    {"timlon_ore", "lblTimlön", Enhet::Öre},
    {"grundlon_netto_ore", "lblGrundlönNetto", Enhet::Öre},
    {"sjukavdrag_ore", "lblSummaFörlustSjukdom", Enhet::Öre},
    LV_ÖVERTID("VardPeng", "vard_peng"),
    LV_ÖVERTID("VardKomp", "vard_komp"),
    LV_ÖVERTID("FriVardPeng", "fri_vard_peng"),
    LV_ÖVERTID("FriVardKomp", "fri_vard_komp"),
    LV_ÖVERTID("SöndagPeng", "sondag_peng"),
    LV_ÖVERTID("SöndagKomp", "sondag_komp"),
    LV_ÖVERTID("VardProdPeng", "vard_prod_peng"),
    LV_ÖVERTID("VardProdKomp", "vard_prod_komp"),
    LV_ÖVERTID("FriVardProdPeng", "fri_vard_prod_peng"),
    LV_ÖVERTID("FriVardProdKomp", "fri_vard_prod_komp"),
    LV_ÖVERTID("SöndagProdPeng", "sondag_prod_peng"),
    LV_ÖVERTID("SöndagProdKomp", "sondag_prod_komp"),
    {"overtid_ore", "lblÖvertidBrutto", Enhet::Öre},
    {"overtid_netto_ore", "lblÖvertidNetto", Enhet::Öre},
    {"overtid_timmar", "lblTimmarÖvertid", Enhet::Timmar},
    {"komp_timmar", "lblTimmarKomp", Enhet::Timmar},
    {"fackavgift_ore", "lblFackavgift", Enhet::Öre},
    {"vvk_ore", "lblVVK", Enhet::Öre},
    {"brutto_ore", "lblBruttoAllt", Enhet::Öre},
    {"netto_ore", "lblNettoAllt", Enhet::Öre},
    {"skatt_ore", "lblSkatt", Enhet::Öre},
}};
#undef LV_ÖVERTID

// An unknown column gives nullopt.
std::optional<std::size_t> figurIndex(std::string_view kolumn) {
  for (std::size_t i = 0; i < Figurkolumner.size(); ++i)
    if (kolumn == Figurkolumner[i].kolumn) return i;
  return std::nullopt;
}

Månadsfigurer månadensFigurer(const ModulRäkna& r) {
  const Månadsresultat& m = r.senaste;
  Månadsfigurer f;
  // The choices' labels show the figures their handlers stored.
  f[0] = tillDubbel(fastFormat(r.AvGruppLön));
  f[1] = tillDubbel(fastFormat(r.AttTillägg));
  f[2] = tillDubbel(fastFormat(r.ResultatTillägg));
  f[3] = r.SkattProcent;
  // The övertid loop writes two slots per row, so the sequence here must keep to the order of
  // Figurkolumner.
  std::size_t i = 4;
  for (const Figur* figur : {&m.grundinkomstBrutto, &m.timlön, &m.grundinkomstNetto, &m.förlustSjukdom})
    f[i++] = figur->tal;
  for (const auto& rad : m.övertid) {
    f[i++] = rad.perTimme.tal;
    f[i++] = rad.perMånad.tal;
  }
  for (const Figur* figur : {&m.övertidBrutto, &m.övertidNetto, &m.timmarÖvertid, &m.timmarKomp, &m.fackavgift,
                             &m.vvkAvgift, &m.bruttoAllt, &m.nettoAllt, &m.skatt})
    f[i++] = figur->tal;
  return f;
}

// There are three outcomes: outer nullopt for text that is no figure, an empty inner value for a
// label that shows none, or the number itself. For example, with Procent, "30%" gives 30 and "30"
// gives nullopt.
std::optional<std::optional<double>> figurAvText(Enhet enhet, std::string_view text) {
  if (text.empty() || text == "Välj skatt") return std::optional<double>();
  if (enhet == Enhet::Procent) {
    if (text.back() != '%') return std::nullopt;
    text.remove_suffix(1);
  }
  if (auto v = tillDubbel(text)) return std::optional<double>(*v);
  return std::nullopt;
}

bool sammaFigur(Enhet enhet, const std::optional<double>& a, const std::optional<double>& b) {
  // Two empty figures are equal and one empty figure never matches; kronor are compared after
  // rounding to whole öre, and other figures exactly.
  if (!a || !b) return !a && !b;
  return enhet == Enhet::Öre ? tillÖre(*a) == tillÖre(*b) : *a == *b;
}

std::optional<double> Sparadmånad::figur(std::string_view kolumn) const {
  auto i = figurIndex(kolumn);
  // An unknown column reads the same as an empty figure.
  return i ? figurer[*i] : std::nullopt;
}

std::string Sparadmånad::skattesätt() const {
  // A table choice is shown through skattevalstext. Otherwise the saved percent figure is used,
  // and the result is empty when there is none.
  if (inmatning.skatteval.skattetabell) return skattevalstext(inmatning.skatteval);
  const auto procent = figur("skattesats_procent");
  return procent ? allmäntFormat(static_cast<float>(*procent)) + "%" : std::string();
}

}  // namespace lönvimra
