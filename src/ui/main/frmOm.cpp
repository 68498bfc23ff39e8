/*
 * Declares the about box's layout once and wires its single button so that a click unloads the box
 * again.
 */
#include "ui/main/frmOm.h"

#include "ui/programyta.h"

namespace lönvimra {

// The declaration is a function-local static, built on first call and shared by every FrmOm
// constructed after.
const FormulärDekl& FrmOm::deklaration() {
  // The spaces push the contact details onto lines of their own in the
  // wrapped label.
  static const FormulärDekl d{
      "frmOm",
      "Om Lön Vimra 4",
      2550,
      3255,
      {
          etikett("Label1",
                  "Lön Vimra 4 Gör det enklare att räkna ut månadslönen. Lön Vimra 4 är gjord för "
                  "metallanslutna på gruppstyrelse 34 avtals område. Har du frågor eller synpunkter om "
                  "programmet?                    Lön Vimra, Vuziv verkstadsklubb",
                  "", 120, 120, 2295, 1935)
              .medKant()
              .medRadbrytning(),
          etikett("Label2", "Vimmerby 1999", "", 240, 1800, 2055, 255).med(Justering::Centrerad),
          etikett("Label3", "Version 4.03", "", 720, 2280, 1095, 255).med(Justering::Centrerad),
          knapp("cmdStäng", "&Stäng", "", 720, 2640, 1095, 375),
      },
      {"cmdStäng"},
      "cmdStäng"};
  return d;
}

FrmOm::FrmOm(Programyta& p) : Formulär(p, deklaration()) {
  // The handler is found by the button's declared name, so the string must match the name given in
  // deklaration().
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

// The box is unloaded rather than hidden; mnuOm_Click shows it again through visa().
void FrmOm::cmdStäng_Click() { laddaUr(); }

}  // namespace lönvimra
