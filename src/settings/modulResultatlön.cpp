/*
 * Keeps the result-pay supplement in the 20-byte Result.lvi record: the amount as a 4-byte number
 * at offset 0 and the name in 16 bytes from offset 4.
 */
#include "settings/modulResultatlön.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Result.lvi";
}

std::vector<std::uint8_t> kodaResultat(const ResultatPost& post) {
  std::vector<std::uint8_t> b(ResultatPostlängd, 0);
  skrivSingel(&b[0], post.ResultatBelopp);
  skrivTextfält(&b[4], ResultatNamnbredd, post.ResultatNamn);
  return b;
}

ResultatPost avkodaResultat(const std::vector<std::uint8_t>& b) {
  ResultatPost post;
  post.ResultatBelopp = läsSingel(&b[0]);
  // Trailing zeros are dropped, and an inner zero byte becomes a blank so the name keeps its
  // width.
  post.ResultatNamn = läsFält(&b[4], ResultatNamnbredd);
  return post;
}

void ModulResultatlön::LäsResultat() {
  post = avkodaResultat(läsPost(mapp_ / Filnamn, 0, ResultatPostlängd));
  VisaResultat();
}

void ModulResultatlön::SparaResultat() {
  sparaInställningar(mapp_, Filnamn, kodaResultat(post));
  // The windows are shown again, so they display what was just saved.
  VisaResultat();
}

}  // namespace lönvimra
