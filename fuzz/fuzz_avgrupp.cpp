// Avgrupp.lvi: three records 585 bytes apart, of which the reader needs the
// first 192 each (a file may end right after the third record's data).
#include <array>

#include "inställningsfil.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

using Tabell = std::array<AvGruppPost, 3>;

// For record r the eight 20-byte texts take 585·r to 585·r + 159 and the eight singles 585·r + 160
// to 585·r + 191; the third record's data thus ends at 1170 + 192 = 1362, short of 3 × 585.
std::vector<Fält> layout() {
  std::vector<Fält> f;
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t n = 0; n < 8; ++n) f.push_back({585 * r + 20 * n, Typ::Text, 20});
    for (std::size_t n = 0; n < 8; ++n) f.push_back({585 * r + 160 + 4 * n, Typ::Singel, 4});
  }
  return f;
}

const Filformat<Tabell> Format{
    "Avgrupp.lvi",
    3 * 585,
    layout(),
    [](const Tabell& t) {
      std::vector<std::uint8_t> b;
      for (const auto& post : t) {
        auto r = kodaAvGrupp(post);
        b.insert(b.end(), r.begin(), r.end());
      }
      return b;
    },
    [](const std::vector<std::uint8_t>& b) {
      Tabell t;
      for (std::size_t r = 0; r < 3; ++r) {
        // Each record is cut from r × AvPostlängd, and only AvDatalängd bytes of it go to
        // avkodaAvGrupp, so what follows a record's data is never read.
        auto start = b.begin() + static_cast<std::ptrdiff_t>(r * AvPostlängd);
        t[r] = avkodaAvGrupp(std::vector<std::uint8_t>(start, start + AvDatalängd));
      }
      return t;
    },
    [](const Tabell& t) {
      std::vector<Värde> v;
      for (const auto& post : t) {
        // Befattning is taken from index 1 through 8, the eight texts of a record's layout.
        for (std::size_t n = 1; n <= 8; ++n) v.push_back(Värde::Text(post.Befattning[n], 20));
        for (float lön : post.Lön) v.push_back(Värde::Singel(lön));
      }
      return v;
    },
    [](const Program& p) {
      // AvLöner is indexed from 1, so groups 1 to 3 fill the table's slots 0 to 2.
      return Tabell{p.avGrupp.AvLöner[1], p.avGrupp.AvLöner[2], p.avGrupp.AvLöner[3]};
    },
    [](Program& p) { p.avGrupp.SparaAvGrupp(); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return prövaFil(Format, data, size);
}
