#include "ui/editors/frmÄndraNivå.h"

#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/ModulAvGrupp.h"
#include "ui/editors/beloppsrutor.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

std::vector<KontrollDekl> deklareradeKontroller() {
  std::vector<KontrollDekl> k{
      alternativ("optBef", 1, "Flöde, hytt eller motor", "", 360, 720, 1695, 495),
      alternativ("optBef", 2, "Förarbeten eller material", "", 360, 1440, 1695, 495),
      alternativ("optBef", 3, "Sluss, justering eller provkörning", "", 360, 2160, 1695, 495),
      etikett("Label1", "Befattningstext", "", 2280, 120, 1695, 255),
      etikett("Label2", "Lön", "", 4200, 120, 615, 255),
  };
  // Row n holds the title of level n and, one index lower, its salary.
  for (int n = 1; n <= 8; ++n) k.push_back(textruta("txtBefa", n, "", 2280, 480 * n, 1695, 285));
  for (int j = 0; j < 8; ++j) k.push_back(textruta("txtLön", j, "", 4200, 480 * (j + 1), 1095, 285, 9));
  k.push_back(knapp("cmdSpara", "S&para", "", 4080, 4440, 1215, 495));
  k.push_back(knapp("cmdStäng", "&Stäng", "", 2280, 4440, 1215, 495));
  return k;
}

std::vector<std::string> tabbordning() {
  std::vector<std::string> t{"optBef(1)", "optBef(2)", "optBef(3)"};
  for (int n = 1; n <= 8; ++n) {
    t.push_back("txtBefa(" + std::to_string(n) + ")");
    t.push_back("txtLön(" + std::to_string(n - 1) + ")");
  }
  t.push_back("cmdStäng");
  t.push_back("cmdSpara");
  return t;
}

}  // namespace

const FormulärDekl& FrmÄndraNivå::deklaration() {
  static const FormulärDekl d{"frmÄndraNivå",          "Ändra nivå grundlön", 5745,        5280,
                              deklareradeKontroller(), tabbordning(),         "txtBefa(1)"};
  return d;
}

FrmÄndraNivå::FrmÄndraNivå(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("optBef", [this](Kontroll& k) { optBef_Click(k.index()); });
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

void FrmÄndraNivå::optBef_Click(int index) {
  auto& avGrupp = program().avGrupp;
  avGrupp.RedigeradPlats = static_cast<std::uint8_t>(index);
  avGrupp.VisaAvGrupp();
}

bool FrmÄndraNivå::platsVald() {
  for (int i = 1; i <= 3; ++i)
    if (optBef[i].värde() != 0) return true;
  return false;
}

void FrmÄndraNivå::cmdSpara_Click() {
  auto& p = program();
  // The boxes are empty until a workplace is chosen in this opening; saving
  // them would blank the workplace of an earlier opening, or none at all.
  if (!platsVald()) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara", "Går ej att spara! Välj först en arbetsplats.");
    return;
  }
  std::vector<Kontroll*> löner;
  for (int j = 0; j < 8; ++j) löner.push_back(&txtLön[j]);
  tommaRutorTillNoll(löner);
  if (!allaÄrTal(löner)) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara",
                 "Går ej att spara! Ett icke numeriskt tecken finns i någon textruta där endast belopp ska stå.");
    return;
  }
  if (HämtaAvGrupp()) p.frmLön4.FyllAvGruppLista();
}

void FrmÄndraNivå::cmdStäng_Click() { laddaUr(); }

bool FrmÄndraNivå::HämtaAvGrupp() {
  auto& avGrupp = program().avGrupp;
  if (avGrupp.RedigeradPlats < 1 || avGrupp.RedigeradPlats > 3) return false;
  auto& post = avGrupp.AvLöner[avGrupp.RedigeradPlats];
  for (std::size_t n = 1; n <= AvNivåer; ++n)
    post.Befattning[n] = fastBredd(txtBefa[static_cast<int>(n)].text(), AvTextbredd);
  // A salary that cannot be converted keeps its old value; the editor has
  // already refused any such text, so this is only a safeguard.
  for (std::size_t j = 0; j < AvNivåer; ++j)
    if (auto v = tillSingel(txtLön[static_cast<int>(j)].text())) post.Lön[j] = *v;
  // The job-level take-over has always gone on past a failed write without
  // a word: the table keeps what was typed for this run, the file what it
  // held, and the editor still refreshes the list.
  try {
    avGrupp.SparaAvGrupp();
  } catch (const Programslut&) {
  }
  return true;
}

void FrmÄndraNivå::VisaAvGrupp() {
  const auto& avGrupp = program().avGrupp;
  if (avGrupp.RedigeradPlats < 1 || avGrupp.RedigeradPlats > 3) return;
  const auto& post = avGrupp.AvLöner[avGrupp.RedigeradPlats];
  for (std::size_t n = 1; n <= AvNivåer; ++n) txtBefa[static_cast<int>(n)].sättText(trimma(post.Befattning[n]));
  for (std::size_t j = 0; j < AvNivåer; ++j) txtLön[static_cast<int>(j)].sättText(allmäntFormat(post.Lön[j]));
}

}  // namespace lönvimra
