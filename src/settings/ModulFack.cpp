/*
 * Stores the union fee, the VVK fee and the hour factor as three 4-byte numbers at offsets 0, 4
 * and 8 of the 12-byte Fack.lvi record, and shows the record after reading it.
 */
#include "settings/ModulFack.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Fack.lvi";
}

std::vector<std::uint8_t> kodaFack(const FackPost& post) {
  std::vector<std::uint8_t> b(FackPostlängd, 0);
  skrivSingel(&b[0], post.FackProcent);
  skrivSingel(&b[4], post.VVKAvgift);
  skrivSingel(&b[8], post.Timfaktor);
  return b;
}

FackPost avkodaFack(const std::vector<std::uint8_t>& b) {
  FackPost post;
  post.FackProcent = läsSingel(&b[0]);
  post.VVKAvgift = läsSingel(&b[4]);
  post.Timfaktor = läsSingel(&b[8]);
  return post;
}

void ModulFack::LäsFack() {
  post = avkodaFack(läsPost(mapp_ / Filnamn, 0, FackPostlängd));
  VisaFack();
}

// The whole 12-byte file is written from post; a failed write becomes Programslut inside
// sparaInställningar.
void ModulFack::SparaFack() { sparaInställningar(mapp_, Filnamn, kodaFack(post)); }

}  // namespace lönvimra
