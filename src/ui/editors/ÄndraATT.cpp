/*
 * Edits the seniority supplement table of fourteen rows, each a description box and an amount box.
 * Form_Load rereads the record through program().att on every loading. cmdSpara_Click checks only
 * the amount boxes before HämtaAtt copies every row into the record and calls SparaAtt. VisaAtt
 * copies the record back into the boxes.
 */
#include "ui/editors/ÄndraATT.h"

#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "settings/modulATT.h"
#include "ui/editors/beloppsrutor.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

// Sets both the layout and the tab order. Rows lie 360 apart from y 480, so row 13 sits at 480 +
// 360 × 13 = 5160, above the buttons at 5760.
constexpr int Rader = 14;

std::vector<KontrollDekl> deklareradeKontroller() {
  std::vector<KontrollDekl> k{
      etikett("Label1", "Text", "", 480, 120, 1095, 255),
      etikett("Label2", "Tilläggsbelopp", "", 2040, 120, 1215, 255),
  };
  // A description takes at most 12 characters and an amount 8.
  for (int i = 0; i < Rader; ++i) k.push_back(textruta("txtBeskrivningAtt", i, "", 480, 480 + 360 * i, 1095, 285, 12));
  for (int i = 0; i < Rader; ++i) k.push_back(textruta("txtErsättning", i, "", 2040, 480 + 360 * i, 1095, 285, 8));
  k.push_back(knapp("cmdStäng", "&Stäng", "", 480, 5760, 1095, 375));
  k.push_back(knapp("cmdSpara", "S&para", "", 2040, 5760, 1095, 375));
  return k;
}

std::vector<std::string> tabbordning() {
  std::vector<std::string> t;
  for (int i = 0; i < Rader; ++i) {
    t.push_back("txtBeskrivningAtt(" + std::to_string(i) + ")");
    // Focus runs across each row, description then amount, before the two buttons.
    t.push_back("txtErsättning(" + std::to_string(i) + ")");
  }
  t.push_back("cmdStäng");
  t.push_back("cmdSpara");
  return t;
}

}  // namespace

const FormulärDekl& FormÄndraATT::deklaration() {
  static const FormulärDekl d{
      "ÄndraATT",        "Ändra Anställningstidstillägg", 3645, 6330, deklareradeKontroller(), tabbordning(),
      "txtErsättning(0)"};
  return d;
}

FormÄndraATT::FormÄndraATT(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

// Every opening after a close shows what Att.lvi holds, not what was last typed.
void FormÄndraATT::Form_Load() { program().att.LäsAtt(); }

void FormÄndraATT::cmdSpara_Click() {
  auto& p = program();
  std::vector<Kontroll*> belopp;
  for (int i = 0; i < Rader; ++i) belopp.push_back(&txtErsättning[i]);
  tommaRutorTillNoll(belopp);
  if (!allaÄrTal(belopp)) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara",
                 "Går ej att spara! Ett icke numeriskt tecken finns i någon textruta där endast belopp ska stå.");
    return;
  }
  HämtaAtt();  // saves and refills the main window's list
}

void FormÄndraATT::cmdStäng_Click() { laddaUr(); }

void FormÄndraATT::HämtaAtt() {
  auto& att = program().att;
  // Rows go by AttAntal; an index the declaration does not hold makes the group lookup throw
  // std::logic_error.
  for (std::size_t i = 0; i < AttAntal; ++i) {
    int n = static_cast<int>(i);
    // Descriptions are kept to AttTextbredd by fastBredd and trimmed again by VisaAtt for display.
    att.post.AttText[i] = fastBredd(txtBeskrivningAtt[n].text(), AttTextbredd);
    att.post.AttBelopp[i] = omvandlaKontrollerad(txtErsättning[n].text());
  }
  att.SparaAtt();
}

void FormÄndraATT::VisaAtt() {
  const auto& post = program().att.post;
  for (std::size_t i = 0; i < AttAntal; ++i) {
    int n = static_cast<int>(i);
    txtBeskrivningAtt[n].sättText(trimma(post.AttText[i]));
    txtErsättning[n].sättText(allmäntFormat(post.AttBelopp[i]));
  }
}

}  // namespace lönvimra
