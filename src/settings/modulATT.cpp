/*
 * Keeps the fourteen allowances in the 224-byte Att.lvi record: fourteen 12-byte texts at 0..167,
 * then a 4-byte amount for each from offset 168.
 */
#include "settings/modulATT.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Att.lvi";
// 14 × 12 = 168 puts the amounts after the texts, and 168 + 14 × 4 = 224, exactly the record
// length.
constexpr std::size_t Beloppsstart = AttAntal * AttTextbredd;  // 168
}  // namespace

std::vector<std::uint8_t> kodaAtt(const AttPost& post) {
  std::vector<std::uint8_t> b(AttPostlängd, 0);
  for (std::size_t i = 0; i < AttAntal; ++i) {
    skrivTextfält(&b[AttTextbredd * i], AttTextbredd, post.AttText[i]);
    skrivSingel(&b[Beloppsstart + 4 * i], post.AttBelopp[i]);
  }
  return b;
}

AttPost avkodaAtt(const std::vector<std::uint8_t>& b) {
  AttPost post;
  for (std::size_t i = 0; i < AttAntal; ++i) {
    // Trailing zero bytes are dropped, so a short name reads back without padding.
    post.AttText[i] = läsFält(&b[AttTextbredd * i], AttTextbredd);
    post.AttBelopp[i] = läsSingel(&b[Beloppsstart + 4 * i]);
  }
  return post;
}

void ModulATT::LäsAtt() {
  post = avkodaAtt(läsPost(mapp_ / Filnamn, 0, AttPostlängd));
  VisaAtt();
}

void ModulATT::SparaAtt() {
  sparaInställningar(mapp_, Filnamn, kodaAtt(post));
  // Saving refills the main window's allowance list through listning rather than calling visning.
  FyllAttLista();
}

}  // namespace lönvimra
