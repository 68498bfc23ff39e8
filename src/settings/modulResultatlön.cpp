#include "settings/modulResultatlön.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/main/frmLön4.h"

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
  post.ResultatNamn = läsFält(&b[4], ResultatNamnbredd);
  return post;
}

void ModulResultatlön::LäsResultat() {
  post = avkodaResultat(läsPost(p_.fil(Filnamn), 0, ResultatPostlängd));
  VisaResultat();
}

void ModulResultatlön::SparaResultat() {
  sparaInställningar(p_, Filnamn, kodaResultat(post));
  VisaResultat();
}

void ModulResultatlön::HämtaResultat() {
  auto& f = p_.frmÄndraResultatlön;
  post.ResultatBelopp = omvandlaKontrollerad(f.txtÄndraResultatlön->text());
  post.ResultatNamn = fastBredd(f.txtÄndraNamnResultatlön->text(), ResultatNamnbredd);
  SparaResultat();
}

void ModulResultatlön::VisaResultat() {
  auto& f = p_.frmÄndraResultatlön;
  f.txtÄndraResultatlön->sättText(allmäntFormat(post.ResultatBelopp));
  f.txtÄndraNamnResultatlön->sättText(post.ResultatNamn);
  p_.frmLön4.chkResult->sättText(post.ResultatNamn);
  f.sättTitel("Ändra " + post.ResultatNamn);
}

}  // namespace lönvimra
