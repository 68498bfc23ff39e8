/*
 * Converts job-level salary records to and from a fixed byte layout, and reads or writes all three
 * workplaces' records of Avgrupp.lvi in one go. A record holds eight 20-byte job titles and then
 * eight 4-byte salaries, followed by zero filler up to 585 bytes.
 */
#include "settings/ModulAvGrupp.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Avgrupp.lvi";
// Eight titles of 20 bytes put the salaries at 160, and 160 + 8 × 4 = 192, the data length.
constexpr std::size_t Lönestart = AvNivåer * AvTextbredd;  // 160
}  // namespace

std::vector<std::uint8_t> kodaAvGrupp(const AvGruppPost& post) {
  std::vector<std::uint8_t> b(AvPostlängd, 0);
  // Title n (1..8) goes to offset 20 × (n − 1), so n = 3 lands at 40 and Befattning[0] is never
  // written.
  for (std::size_t n = 1; n <= AvNivåer; ++n) skrivTextfält(&b[AvTextbredd * (n - 1)], AvTextbredd, post.Befattning[n]);
  for (std::size_t j = 0; j < AvNivåer; ++j) skrivSingel(&b[Lönestart + 4 * j], post.Lön[j]);
  return b;
}

AvGruppPost avkodaAvGrupp(const std::vector<std::uint8_t>& b) {
  AvGruppPost post;
  for (std::size_t n = 1; n <= AvNivåer; ++n) post.Befattning[n] = läsFält(&b[AvTextbredd * (n - 1)], AvTextbredd);
  for (std::size_t j = 0; j < AvNivåer; ++j) post.Lön[j] = läsSingel(&b[Lönestart + 4 * j]);
  return post;
}

void ModulAvGrupp::LäsAvGrupp() {
  // One read of the whole file; each record is taken from its own offset.
  auto fil = läsPost(mapp_ / Filnamn, 0, 3 * AvPostlängd);
  // Record r starts at (r − 1) × 585, so record 3 starts at 1170; only its first 192 bytes are
  // decoded, and AvLöner[0] stays unused.
  for (std::size_t r = 1; r <= 3; ++r) {
    auto start = fil.begin() + static_cast<std::ptrdiff_t>((r - 1) * AvPostlängd);
    AvLöner[r] = avkodaAvGrupp(std::vector<std::uint8_t>(start, start + AvDatalängd));
  }
}

void ModulAvGrupp::SparaAvGrupp() {
  std::vector<std::uint8_t> fil;
  // Each encoded record is the full 585 bytes including filler, so the file is 1755 bytes and the
  // offsets match LäsAvGrupp.
  fil.reserve(3 * AvPostlängd);
  for (std::size_t r = 1; r <= 3; ++r) {
    auto post = kodaAvGrupp(AvLöner[r]);
    fil.insert(fil.end(), post.begin(), post.end());
  }
  sparaInställningar(mapp_, Filnamn, fil);
}

}  // namespace lönvimra
