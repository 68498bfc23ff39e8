#include "calc/Skattetabell.h"

#include <algorithm>
#include <cmath>

namespace lönvimra {

namespace inbyggt {
// Generated at build time from data/allmanna-tabeller-manad-2026.txt.
extern const unsigned char skattetabeller2026[];
extern const std::size_t skattetabeller2026Storlek;
}  // namespace inbyggt

bool Skattetabeller::harTabell(int tabell) const { return !rader(tabell).empty(); }

std::vector<int> Skattetabeller::tabeller() const {
  std::vector<int> ut;
  for (int t = FörstaSkattetabell; t <= SistaSkattetabell; ++t)
    if (harTabell(t)) ut.push_back(t);
  return ut;
}

std::span<const Skatterad> Skattetabeller::rader(int tabell) const {
  if (tabell < FörstaSkattetabell || tabell > SistaSkattetabell) return {};
  return tabeller_[static_cast<std::size_t>(tabell - FörstaSkattetabell)];
}

std::size_t Skattetabeller::antalRader() const {
  std::size_t n = 0;
  for (const auto& t : tabeller_) n += t.size();
  return n;
}

Skattetabeller kompletterade(Skattetabeller egna, const Skattetabeller& grund) {
  for (std::size_t t = 0; t < AntalSkattetabeller; ++t)
    if (egna.tabeller_[t].empty()) egna.tabeller_[t] = grund.tabeller_[t];
  return egna;
}

std::string tabellnamn(const std::vector<int>& tabeller) {
  std::vector<std::string> delar;
  for (std::size_t i = 0; i < tabeller.size();) {
    std::size_t j = i;
    while (j + 1 < tabeller.size() && tabeller[j + 1] == tabeller[j] + 1) ++j;
    delar.push_back(j == i ? std::to_string(tabeller[i])
                           : std::to_string(tabeller[i]) + "–" + std::to_string(tabeller[j]));
    i = j + 1;
  }
  if (delar.empty()) return {};
  std::string ut = tabeller.size() == 1 ? "tabell " : "tabellerna ";
  for (std::size_t i = 0; i < delar.size(); ++i)
    ut += (i == 0 ? "" : i + 1 == delar.size() ? " och " : ", ") + delar[i];
  return ut;
}

std::int64_t skatt(const Skattetabeller& tabeller, int tabell, int kolumn, double inkomst) {
  if (kolumn < 1 || kolumn > AntalSkattekolumner)
    throw std::logic_error("kolumn " + std::to_string(kolumn) + " finns inte (1–6)");
  const auto rader = tabeller.rader(tabell);
  if (rader.empty())
    throw std::logic_error("tabell " + std::to_string(tabell) + " saknas för år " + std::to_string(tabeller.år()));
  if (!(inkomst >= 1)) return 0;
  // Far beyond any month's pay the percent of it still fits the result.
  const auto kronor = static_cast<std::int64_t>(std::floor(std::min(inkomst, 1e15)));
  // The rows' limits rise and the last is open, so the search always ends on a row.
  const auto rad = std::partition_point(rader.begin(), rader.end(),
                                        [&](const Skatterad& r) { return !r.öppen() && r.till < kronor; });
  const std::int64_t värde = rad->kolumn[static_cast<std::size_t>(kolumn - 1)];
  return rad->procent ? kronor * värde / 100 : värde;
}

std::string skattekolumnensInnebörd(int år, int kolumn) {
  // Skatteverket's meanings, which have changed over the years.
  static constexpr const char* Från2025[AntalSkattekolumner] = {
      "Lön, under 66 år vid årets början", "Pension, 66 år eller äldre",         "Lön, 66 år eller äldre",
      "Sjuk- eller aktivitetsersättning",  "Annan pensionsgrundande ersättning", "Pension, under 66 år",
  };
  if ((år == 2025 || år == 2026) && kolumn >= 1 && kolumn <= AntalSkattekolumner) return Från2025[kolumn - 1];
  return "Kolumn " + std::to_string(kolumn);
}

std::string_view standardfil2026() {
  return {reinterpret_cast<const char*>(inbyggt::skattetabeller2026), inbyggt::skattetabeller2026Storlek};
}

const Skattetabeller& standardtabeller2026() {
  // Read on first use, not at start-up; the built-in file passes the same
  // checks as an imported one, and its tests keep it so.
  static const Skattetabeller tabeller = läsSkattetabeller(standardfil2026(), 2026);
  return tabeller;
}

}  // namespace lönvimra
