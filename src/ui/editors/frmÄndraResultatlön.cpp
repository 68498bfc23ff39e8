#include "ui/editors/frmÄndraResultatlön.h"

#include "settings/modulResultatlön.h"
#include "startup/Program.h"
#include "ui/editors/beloppsrutor.h"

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

FrmÄndraResultatlön::FrmÄndraResultatlön(Program& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

// Coming back to the dialog shows what Result.lvi holds; unsaved typing is dropped.
void FrmÄndraResultatlön::Form_Activate() { program().resultat.LäsResultat(); }

void FrmÄndraResultatlön::cmdSpara_Click() {
  auto& p = program();
  const std::vector<Kontroll*> belopp{&*txtÄndraResultatlön};
  tommaRutorTillNoll(belopp);
  // The name is any text; only the amount is checked.
  if (!allaÄrTal(belopp)) {
    p.meddelande(Ikon::Kritisk, "Fel tecken", "Går ej att spara! Endast numeriska värden i översta textrutan.");
    return;
  }
  p.resultat.HämtaResultat();
}

void FrmÄndraResultatlön::cmdStäng_Click() { laddaUr(); }

}  // namespace lönvimra
