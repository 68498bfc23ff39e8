/*
 * Builds the 32 lines of the printed report from the main window's controls and the last
 * calculated month kept in the calculation module, then sends them one by one to the platform's
 * printer. rapportRader only reads that state, so the report reflects whatever the last run and
 * the labels hold now. skrivUtRapport sets name, size, font and start position before the first
 * line.
 */
#include "ui/main/rapport.h"

#include "calc/ModulRäkna.h"
#include "common/tal.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

namespace {

// The 56-dash rule that separates the report's sections.
const std::string Streck(56, '-');

}  // namespace

std::array<Rapportrad, Rapportrader> rapportRader(Programyta& p) {
  auto& f = p.frmLön4;
  auto& r = p.räkna;
  const Månadsresultat& m = r.senaste;

  // With no entry chosen the combo shows its prompt, which is no supplement's
  // name; the line then names nothing.
  auto& cboAtt = *f.cboAtt;
  std::string attPost;
  // Both ends are checked, so an index past the end of the list also leaves the name empty instead
  // of reading out of range.
  if (cboAtt.listIndex() >= 0 && cboAtt.listIndex() < static_cast<int>(cboAtt.poster().size()))
    attPost = cboAtt.poster()[static_cast<std::size_t>(cboAtt.listIndex())].text;

  // In table mode the percent is the month's effective rate.
  const Skatteval& skatteval = r.skatt;
  // Outside table mode the label's text is printed as it stands, the percent text visaRäkneval
  // writes there.
  std::string procent = f.lblSkattProcent->text();
  if (skatteval.skattetabell)
    procent = m.värden.EffektivSkattProcent ? fastFormat(singel(*m.värden.EffektivSkattProcent)) + "%" : "";

  // Blank lines hold a single space and have marginal false, so the printer does not return to the
  // margin before them.
  const Rapportrad tom{" ", false};
  // The braces must list exactly Rapportrader entries; fewer would leave empty lines at the end,
  // more would not compile.
  return {{
      {"AV-grupp " + allmäntFormat(r.AvGruppLön)},
      {"Anställningstidstillägg " + attPost + ", " + allmäntFormat(r.AttTillägg)},
      {f.chkResult->text() + allmäntFormat(r.ResultatTillägg)},
      tom,
      {"Grundinkomst brutto " + m.grundinkomstBrutto.text},
      {"Grundinkomst netto " + m.grundinkomstNetto.text},
      {"Timlön " + m.timlön.text},
      tom,
      {Streck},
      {"Utgiftsposter"},
      tom,
      {"Fackföreningsavgift " + m.fackavgift.text},
      {"Vuziv verkstadsklubbens fritidsförsäkring " + m.vvkAvgift.text},
      tom,
      {skatteval.skattetabell ? "Skatt enligt skattetabell " + std::to_string(skatteval.tabell) + ", kolumn " +
                                    std::to_string(skatteval.kolumn) + " (" + std::to_string(månadensÅr(p)) + ")"
                              : std::string("Skatt ")},
      {"Procent " + procent},
      {"Betald skatt " + m.skatt.text},
      tom,
      {Streck},
      {"Övertid"},
      tom,
      {"Övertidslön (brutto) " + m.övertidBrutto.text},
      {"Övertidslön (netto) " + m.övertidNetto.text},
      {"Timmar övertid " + m.timmarÖvertid.text},
      {"Innarbetad komp." + m.timmarKomp.text},
      tom,
      {Streck},
      {"Summering "},
      tom,
      {"Bruttolön med allt inräknat " + m.bruttoAllt.text},
      {"Nettolön med allt inräknat " + m.nettoAllt.text},
      {"Förlust sjukdom netto " + m.förlustSjukdom.text},
  }};
}

void skrivUtRapport(Programyta& p) {
  auto& plattform = p.plattform();
  Skrivare* s = plattform.skrivare();
  if (s) {
    // Named for the month on screen: the one saved or opened last.
    s->sättNamn("Lön " + månadstext(p.frmLön4.visadMånad()));
    // Size is in points and position in twips; 1000 twips serves as both the left margin and the
    // top.
    s->sättStorlek(12);
    s->sättTeckensnitt("Courier New");
    s->sättX(1000);
    s->sättY(1000);
    for (const auto& rad : rapportRader(p)) {
      // Only lines with marginal set move back to X 1000 before printing.
      if (rad.marginal) s->sättX(1000);
      s->skrivRad(rad.text);
    }
    // A finished job returns here; a missing printer and a failed avsluta both fall through to the
    // same message.
    if (s->avsluta()) return;
  }
  plattform.meddelande(Ikon::Utrop, "Går ej att skriva ut",
                       "Rapporten kunde inte skrivas ut. Kontrollera att en skrivare är installerad och påslagen.");
}

}  // namespace lönvimra
