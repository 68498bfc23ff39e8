// The main window's run of the month's calculation: its choices and boxes
// in, every figure out into its labels.
#include <ctime>
#include <tuple>
#include <type_traits>
#include <utility>

#include "arkiv/Skatteår.h"
#include "calc/ModulRäkna.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/Programtillstånd.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

static_assert(FrmLön4::Övertidsstammar.size() == AntalÖvertidsrader);
static_assert(std::tuple_size_v<std::invoke_result_t<decltype(&FrmLön4::timrutor), const FrmLön4&>> ==
                  std::tuple_size_v<decltype(Månadsindata::rutor)>,
              "every hour and day box of the window enters the calculation");

void FrmLön4::RäknaUtLön() {
  ++antalKörningar_;
  auto& p = program();

  if (p.fack.post.Timfaktor == 0) {
    p.ÄndraFack.visa();
    p.ÄndraFack.sättFokus(*p.ÄndraFack.txtTimfaktor);
    p.meddelande(Ikon::Kritisk, "Viktigt värde saknas",
                 "Viktigt värde saknas! Skriv ett värde under rubriken Beräkning av månadslön.");
    dölj();
    return;
  }

  skrivOm(txtKarens);
  skrivOm(txtSjukHemma);
  const Räkneinställningar s = räkneinställningar();
  auto& r = p.räkna;
  r.senaste = beräknaMånad(indata(), s);
  visaResultat(r.senaste);
  if (r.skatt.skattetabell) lblSkattProcent->sättText(skattevalstext(r.skatt));
}

void FrmLön4::räknaFör(std::optional<Månad> m) {
  sättVisadMånad(m);
  RäknaUtLön();
}

Månad FrmLön4::dennaMånad() {
  const std::time_t t = std::time(nullptr);
  std::tm tid{};
  localtime_r(&t, &tid);
  return {tid.tm_year + 1900, tid.tm_mon + 1};
}

Räkneinställningar FrmLön4::räkneinställningar() {
  const auto& p = program();
  Räkneinställningar s{p.fack.post, p.övertid.post, p.sjuk.post};
  s.karensavdrag = p.räkna.karensavdrag;
  s.timmarVecka = p.räkna.timmarVecka;
  if (p.räkna.skatt.skattetabell) s.skattetabeller = månadensTabeller();
  return s;
}

// The tables of the month's year; the worker is told once of a year, or of
// a table, that is missing.
const Skattetabeller* FrmLön4::månadensTabeller() {
  auto& p = program();
  auto& r = p.räkna;
  const int år = visadMånad().år;
  const Skattetabeller* tabeller = p.skatteår.tabeller(år);
  const std::string varför = p.skatteår.varförSaknas(år);
  if (!tabeller && r.meddeladeSkatteår.insert({år, 0}).second)
    p.meddelande(Ikon::Utrop, "Skattetabell saknas",
                 (varför.empty() ? "" : varför + " ") + "Programmet har inga skattetabeller för " + std::to_string(år) +
                     ". Importera årets tabeller eller välj Procent under Inställningar, Skatt.");
  // A year imported a table at a time may lack the one chosen.
  else if (tabeller && !tabeller->harTabell(r.skatt.tabell) && r.meddeladeSkatteår.insert({år, r.skatt.tabell}).second)
    p.meddelande(Ikon::Utrop, "Skattetabell saknas", saknadTabell(år, r.skatt.tabell));
  return tabeller;
}

void FrmLön4::visaRäkneval(bool vidStart) {
  auto& r = program().räkna;
  if (!vidStart || r.karensavdrag) Label55->sättText(r.karensavdrag ? "Antal karensavdrag" : "Antalet karensdagar");
  if (r.skatt.skattetabell)
    lblSkattProcent->sättText(skattevalstext(r.skatt));
  else if (lblSkattProcent->text().starts_with('T'))  // back from a table
    lblSkattProcent->sättText(std::to_string(UpDownSkatt->värde()) + "%");
  if (vidStart) return;
  // A new choice may name a year that was missing before: read and told
  // again.
  r.meddeladeSkatteår.clear();
  program().skatteår.glömSaknade();
  RäknaUtLön();
}

bool sparaRäkneval(Programyta& p) {
  p.räkna.skriv(p.tillstånd);
  try {
    p.tillstånd.spara();
    return true;
  } catch (const Sparfel& fel) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara", fel.what());
    return false;
  }
}

std::string saknadTabell(int år, int tabell) {
  return "Skattetabellerna för " + std::to_string(år) + " saknar tabell " + std::to_string(tabell) +
         ". Importera årets fil med den tabellen eller välj en annan tabell under Inställningar, Skatt.";
}

int månadensÅr(Programyta& p) { return p.frmLön4.visadMånad().år; }

Månadsindata FrmLön4::indata() const {
  const auto& r = program().räkna;
  Månadsindata in;
  in.AvGruppLön = r.AvGruppLön;
  in.AttTillägg = r.AttTillägg;
  in.ResultatTillägg = r.ResultatTillägg;
  in.SkattProcent = r.SkattProcent;
  in.fack = chkFack->värde() != 0;
  in.vvk = chkVVK->värde() != 0;
  in.skatt = program().räkna.skatt;
  const auto rutor = timrutor();
  for (std::size_t i = 0; i < rutor.size(); ++i) in.rutor[i] = (*rutor[i])->text();
  return in;
}

// Puts a day box's number back in the general format. A real change runs the
// whole calculation again from the box's change event, with the rewritten
// text. While the user is still typing in the box, its text stays as typed
// ("0," on the way to "0,5" must not become "0"), and the rewrite waits until
// the edit is finished.
void FrmLön4::skrivOm(const Ruta& ruta) {
  auto& box = *ruta;
  väntarOmskrivning_.erase(&box);
  auto text = dagtext(box.text());
  if (!text) return;
  if (box.redigeras()) {
    väntarOmskrivning_.insert(&box);
    return;
  }
  box.sättText(std::move(*text));
}

void FrmLön4::omskrivningKlar(Kontroll& box) {
  if (!väntarOmskrivning_.erase(&box)) return;
  if (auto text = dagtext(box.text())) box.sättText(std::move(*text));
}

void FrmLön4::visaResultat(const Månadsresultat& r) {
  auto visa = [](const Ruta& ruta, const Figur& figur) { ruta->sättText(figur.text); };
  visa(lblGrundlönBrutto, r.grundinkomstBrutto);
  visa(lblTimlön, r.timlön);
  visa(lblGrundlönNetto, r.grundinkomstNetto);
  visa(lblSummaFörlustSjukdom, r.förlustSjukdom);
  for (std::size_t i = 0; i < övertidsrader.size(); ++i) {
    visa(övertidsrader[i].perTimme, r.övertid[i].perTimme);
    visa(övertidsrader[i].perMånad, r.övertid[i].perMånad);
  }
  visa(lblÖvertidBrutto, r.övertidBrutto);
  visa(lblÖvertidNetto, r.övertidNetto);
  visa(lblTimmarÖvertid, r.timmarÖvertid);
  visa(lblTimmarKomp, r.timmarKomp);
  visa(lblFackavgift, r.fackavgift);
  visa(lblVVK, r.vvkAvgift);
  visa(lblBruttoAllt, r.bruttoAllt);
  visa(lblNettoAllt, r.nettoAllt);
  visa(lblSkatt, r.skatt);
}

}  // namespace lönvimra
