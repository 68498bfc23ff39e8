#include "calc/Skattefil.h"
#include "calc/Skattetabell.h"
#include "common/text.h"

namespace lönvimra::skattefil {

namespace {

constexpr std::size_t Postlängd = 49;

}  // namespace

// Skatteverket's records, read by position: a five-digit tax fills its field
// with no blank before the next one, so splitting on blanks would misread it.
// Fields are right-aligned; only the leading blanks are dropped, so that a
// blank inside or after the digits is refused as no number.
std::vector<Rå> läsFastPoster(std::string_view text) {
  std::vector<Rå> poster;
  const auto alla = rader(text);
  for (std::size_t i = 0; i < alla.size(); ++i) {
    std::string_view rad = alla[i];
    if (rad.empty()) continue;
    Rå rå;
    rå.rad = static_cast<int>(i + 1);
    rå.text = rad;
    if (rad.size() != Postlängd)
      fel(rå, "raden har " + tal(static_cast<std::int64_t>(antalTecken(rad))) + " tecken, inte 49");
    auto fält = [&](int f, std::size_t början, std::size_t längd) {
      auto v = rad.substr(början, längd);
      while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
      rå.fält[f] = v;
      rå.finns[f] = true;
    };
    rå.fält[Slag] = rad.substr(0, 3);
    rå.finns[Slag] = true;
    fält(Tabell, 3, 2);
    fält(Från, 5, 7);
    fält(Till, 12, 7);
    for (int k = 0; k < AntalSkattekolumner; ++k) fält(Kolumn1 + k, 19 + 5 * k, 5);
    poster.push_back(std::move(rå));
  }
  return poster;
}

}  // namespace lönvimra::skattefil
