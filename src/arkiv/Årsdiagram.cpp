#include "arkiv/Årsdiagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "arkiv/Månadspost.h"

namespace lönvimra {

Årsdiagram Årsdiagram::av(const Årstabell& t) {
  Årsdiagram d;
  double störst = 0;
  for (const auto& r : t.rader)
    if (r.värden[Nettolön]) störst = std::max(störst, *r.värden[Nettolön]);
  for (std::size_t m = 0; m < 12; ++m) {
    Diagramstapel& s = d.staplar[m];
    const std::string namn = månadensNamn(static_cast<int>(m) + 1);
    s.månad = namn.substr(0, 3);  // every month's name begins with three ASCII letters
    s.netto = t.rader[m].värden[Nettolön];
    if (!s.netto) continue;
    d.beskrivning += namn + " " + Årstabell::text(Nettolön, s.netto) + ". ";
    if (*s.netto <= 0 || störst <= 0) continue;
    s.andel = *s.netto / störst;
    // Whole kronor, rounded from the figure the table shows: 22369,73 is 22370.
    const std::int64_t öre = tillÖre(*s.netto);
    s.etikett = std::to_string((öre + 50) / 100);
  }
  if (d.beskrivning.empty()) d.beskrivning = "Inga sparade månader";
  return d;
}

}  // namespace lönvimra
