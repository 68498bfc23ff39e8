/*
 * Edits the result-pay supplement's amount and name. Form_Activate rereads the record through
 * program().resultat each time the dialog is activated, so unsaved typing is lost. cmdSpara_Click
 * checks the amount box, then HämtaResultat writes both boxes into the record and calls
 * SparaResultat. VisaResultat goes the other way: it fills the boxes, the main window's check box
 * caption and this window's title from the record.
 */
#include "ui/editors/frmÄndraResultatlön.h"

#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/beloppsrutor.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

const FormulärDekl& FrmÄndraResultatlön::deklaration() {
  // The title is completed with the supplement's name whenever it is shown.
  static const FormulärDekl d{"frmÄndraResultatlön",
                              "Ändra ",
                              3510,
                              2070,
                              {
                                  etikett("Label1", "Ändra belopp", "", 240, 240, 1215, 255),
                                  textruta("txtÄndraResultatlön", -1, "", 1920, 240, 1335, 285),
                                  etikett("Label2", "Ändra namn på tillägget", "", 240, 720, 1335, 495),
                                  textruta("txtÄndraNamnResultatlön", -1, "", 1920, 720, 1335, 285),
                                  knapp("cmdStäng", "&Stäng", "", 1320, 1440, 855, 375),
                                  knapp("cmdSpara", "S&para", "", 2400, 1440, 855, 375),
                              },
                              {"txtÄndraResultatlön", "txtÄndraNamnResultatlön", "cmdStäng", "cmdSpara"},
                              "txtÄndraResultatlön"};
  return d;
}

FrmÄndraResultatlön::FrmÄndraResultatlön(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

// Coming back to the dialog shows what Result.lvi holds; unsaved typing is dropped.
void FrmÄndraResultatlön::Form_Activate() { program().resultat.LäsResultat(); }

void FrmÄndraResultatlön::cmdSpara_Click() {
  auto& p = program();
  // &* goes through Ruta, which loads this window if it is not loaded yet, and yields the control
  // that the amount helpers take as a list of pointers.
  const std::vector<Kontroll*> belopp{&*txtÄndraResultatlön};
  tommaRutorTillNoll(belopp);
  // The name is any text; only the amount is checked.
  if (!allaÄrTal(belopp)) {
    p.meddelande(Ikon::Kritisk, "Fel tecken", "Går ej att spara! Endast numeriska värden i översta textrutan.");
    return;
  }
  // Nothing confirms a save, and the dialog stays open.
  HämtaResultat();
}

void FrmÄndraResultatlön::cmdStäng_Click() { laddaUr(); }

void FrmÄndraResultatlön::HämtaResultat() {
  auto& resultat = program().resultat;
  // Converted only after allaÄrTal has passed the text.
  resultat.post.ResultatBelopp = omvandlaKontrollerad(txtÄndraResultatlön->text());
  resultat.post.ResultatNamn = fastBredd(txtÄndraNamnResultatlön->text(), ResultatNamnbredd);
  resultat.SparaResultat();
}

void FrmÄndraResultatlön::VisaResultat() {
  const auto& post = program().resultat.post;
  txtÄndraResultatlön->sättText(allmäntFormat(post.ResultatBelopp));
  txtÄndraNamnResultatlön->sättText(post.ResultatNamn);
  // Touching chkResult loads the main window, hidden, if it is not loaded yet.
  program().frmLön4.chkResult->sättText(post.ResultatNamn);
  // sättTitel tells the platform only when the title really changes.
  sättTitel("Ändra " + post.ResultatNamn);
}

}  // namespace lönvimra
