#include "settings/modulResultatlön.h"

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "startup/Program.h"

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
  static_cast<ResultatPost&>(*this) = avkodaResultat(läsPost(p_.fil(Filnamn), 0, ResultatPostlängd));
  VisaResultat();
}

void ModulResultatlön::SparaResultat() {
  sparaInställningar(p_, Filnamn, kodaResultat(*this));
  VisaResultat();
}

void ModulResultatlön::HämtaResultat() {
  auto& f = p_.frmÄndraResultatlön;
  ResultatBelopp = omvandlaKontrollerad(f.txtÄndraResultatlön->text());
  ResultatNamn = fastBredd(f.txtÄndraNamnResultatlön->text(), ResultatNamnbredd);
  SparaResultat();
}

void ModulResultatlön::VisaResultat() {
  auto& f = p_.frmÄndraResultatlön;
  f.txtÄndraResultatlön->sättText(allmäntFormat(ResultatBelopp));
  f.txtÄndraNamnResultatlön->sättText(ResultatNamn);
  p_.frmLön4.chkResult->sättText(ResultatNamn);
  f.sättTitel("Ändra " + ResultatNamn);
}

}  // namespace lönvimra
