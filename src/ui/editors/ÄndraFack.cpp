/*
 * Edits three settings held in program().fack: the union fee percentage, the monthly VVK fee and
 * the number of hours a monthly salary is divided by. Form_Load rereads the record on every
 * loading. cmdSpara_Click checks all three boxes before HämtaFack stores them and calls SparaFack,
 * and VisaFack shows the record again. Closing, by the button or by the close box, shows the main
 * window first.
 */
#include "ui/editors/ÄndraFack.h"

#include "common/tal.h"
#include "settings/Inställningsfil.h"
#include "settings/ModulFack.h"
#include "ui/editors/beloppsrutor.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

const FormulärDekl& FormÄndraFack::deklaration() {
  // Every container named here, Frame1 to Frame3, must be a declared control, or the Formulär
  // constructor throws std::logic_error. Label3's text names 175 hours whatever txtTimfaktor
  // holds.
  static const FormulärDekl d{
      "ÄndraFack",
      "Ändra fackföreningsavgift och VVK försäkring",
      5055,
      5895,
      {
          ram("Frame1", "Fackföreningsavgift", "", 240, 120, 4575, 1215),
          etikett("Label1", "Ändra procentsats som drages från lön i fackföreningsavgift", "Frame1", 240, 480, 2295,
                  495),
          textruta("txtÄndraFackavgift", -1, "Frame1", 3240, 480, 975, 285, 8),
          ram("Frame2", "Vuziv verkstadskubbensfritidsförsäkring", "", 240, 1560, 4575, 1215),
          etikett("Label2", "Ändra månadsavgift för VVK försäkring", "Frame2", 240, 480, 2175, 495),
          textruta("txtÄndraVVK", -1, "Frame2", 3240, 480, 975, 285, 8),
          ram("Frame3", "Beräkning av månadslön", "", 240, 3000, 4575, 2055),
          etikett("Label3",
                  "Månadslönen beräknas förnärvarande med 175 timmar. Alltså är timlönen lika med: Månadslön "
                  "dividerat med 175",
                  "Frame3", 240, 360, 4215, 615),
          etikett("Label4", "Skriv antal timmar som månadslönen är beräknad på. Rekommenderar 175", "Frame3", 240, 1200,
                  2655, 735),
          textruta("txtTimfaktor", -1, "Frame3", 3240, 1200, 975, 285, 8),
          knapp("cmdStäng", "&Stäng", "", 2280, 5280, 1215, 375),
          knapp("cmdSpara", "S&para", "", 3600, 5280, 1215, 375),
      },
      {"txtÄndraFackavgift", "txtÄndraVVK", "txtTimfaktor", "cmdStäng", "cmdSpara"},
      "txtÄndraFackavgift"};
  return d;
}

FormÄndraFack::FormÄndraFack(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

void FormÄndraFack::Form_Load() { program().fack.LäsFack(); }

void FormÄndraFack::cmdSpara_Click() {
  auto& p = program();
  // Every box here holds a number, so all three are checked together.
  const std::vector<Kontroll*> rutor{&*txtÄndraFackavgift, &*txtÄndraVVK, &*txtTimfaktor};
  tommaRutorTillNoll(rutor);
  if (!allaÄrTal(rutor)) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara",
                 "Går ej att spara! Endast numeriska tecken eller decimaltecken i textfälten.");
    return;
  }
  // The main window stays as it is: a missing hour factor may have hidden
  // it, and only "Stäng" brings it back.
  HämtaFack();
}

void FormÄndraFack::cmdStäng_Click() {
  // The calculation hides the main window while the hour factor is missing;
  // this dialog is the way back to it.
  program().frmLön4.visa();
  // Unloading last means the next opening starts from the declared controls and a fresh Form_Load.
  laddaUr();
}

void FormÄndraFack::HämtaFack() {
  auto& fack = program().fack;
  fack.post.FackProcent = omvandlaKontrollerad(txtÄndraFackavgift->text());
  fack.post.VVKAvgift = omvandlaKontrollerad(txtÄndraVVK->text());
  // Each text has already passed allaÄrTal before it is converted.
  fack.post.Timfaktor = omvandlaKontrollerad(txtTimfaktor->text());
  fack.SparaFack();
}

void FormÄndraFack::VisaFack() {
  const auto& post = program().fack.post;
  // Numbers are shown with allmäntFormat, as in the other editors.
  txtÄndraFackavgift->sättText(allmäntFormat(post.FackProcent));
  txtÄndraVVK->sättText(allmäntFormat(post.VVKAvgift));
  txtTimfaktor->sättText(allmäntFormat(post.Timfaktor));
}

}  // namespace lönvimra
