#include "settings/modulATT.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {
constexpr const char* Filnamn = "Att.lvi";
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
    post.AttText[i] = läsFält(&b[AttTextbredd * i], AttTextbredd);
    post.AttBelopp[i] = läsSingel(&b[Beloppsstart + 4 * i]);
  }
  return post;
}

void ModulATT::LäsAtt() {
  post = avkodaAtt(läsPost(p_.fil(Filnamn), 0, AttPostlängd));
  VisaAtt();
}

void ModulATT::VisaAtt() {
  auto& f = p_.ÄndraATT;
  for (std::size_t i = 0; i < AttAntal; ++i) {
    int n = static_cast<int>(i);
    f.txtBeskrivningAtt[n].sättText(trimma(post.AttText[i]));
    f.txtErsättning[n].sättText(allmäntFormat(post.AttBelopp[i]));
  }
}

void ModulATT::HämtaAtt() {
  auto& f = p_.ÄndraATT;
  for (std::size_t i = 0; i < AttAntal; ++i) {
    int n = static_cast<int>(i);
    post.AttText[i] = fastBredd(f.txtBeskrivningAtt[n].text(), AttTextbredd);
    post.AttBelopp[i] = omvandlaKontrollerad(f.txtErsättning[n].text());
  }
  SparaAtt();
}

void ModulATT::SparaAtt() {
  sparaInställningar(p_, Filnamn, kodaAtt(post));
  FyllAttLista();
}

void ModulATT::FyllAttLista() {
  auto& cbo = *p_.frmLön4.cboAtt;
  cbo.rensa();
  cbo.sättText("Anställningstidstillägg");
  for (std::size_t i = 0; i < AttAntal; ++i) {
    cbo.läggTill(trimma(post.AttText[i]));
    cbo.sättPostdata(static_cast<int>(i), heltalJämnt(post.AttBelopp[i]));
  }
}

}  // namespace lönvimra
