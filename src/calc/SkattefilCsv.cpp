#include <algorithm>

#include "calc/Skattefil.h"

namespace lönvimra::skattefil {

// The open data's CSV: a header naming the columns, then one record a line,
// fields split on semicolons, a field possibly in double quotes.
std::vector<Rå> läsCsvPoster(std::string_view text) {
  std::vector<Rå> poster;
  const auto alla = rader(text);
  auto dela = [](std::string_view rad) {
    std::vector<std::string_view> f;
    for (std::size_t p; (p = rad.find(';')) != std::string_view::npos; rad.remove_prefix(p + 1))
      f.push_back(trimmad(rad.substr(0, p)));
    f.push_back(trimmad(rad));
    for (auto& v : f)
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return f;
  };
  std::size_t i = 0;
  while (i < alla.size() && alla[i].empty()) ++i;
  if (i == alla.size()) return poster;
  Rå huvud;
  huvud.rad = static_cast<int>(i + 1);
  huvud.text = alla[i];
  std::vector<int> kolumner;
  for (auto namn : dela(alla[i])) {
    int f = fältFörNamn(namn);
    if (f >= 0 && std::find(kolumner.begin(), kolumner.end(), f) != kolumner.end())
      fel(huvud, "rubriken har kolumnen " + citat(namn) + " två gånger");
    kolumner.push_back(f);
  }
  for (int f = 0; f < Kolumn7; ++f)
    if (std::find(kolumner.begin(), kolumner.end(), f) == kolumner.end())
      fel(huvud, std::string("rubriken saknar kolumnen \"") + Fältnamn[f] + "\"");
  for (++i; i < alla.size(); ++i) {
    if (alla[i].empty()) continue;
    Rå rå;
    rå.rad = static_cast<int>(i + 1);
    rå.text = alla[i];
    // Fields the header names beyond the last one given are empty, so a
    // line may leave out an empty seventh column.
    auto f = dela(alla[i]);
    for (std::size_t k = 0; k < std::max(f.size(), kolumner.size()); ++k) {
      if (k >= kolumner.size()) {
        if (!f[k].empty()) fel(rå, "raden har fler fält än rubriken");
      } else if (kolumner[k] >= 0) {
        rå.finns[kolumner[k]] = k < f.size() || kolumner[k] == Kolumn7;
        if (k < f.size()) rå.fält[kolumner[k]] = f[k];
      }
    }
    poster.push_back(std::move(rå));
  }
  return poster;
}

}  // namespace lönvimra::skattefil
