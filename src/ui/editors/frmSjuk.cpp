#include "ui/editors/frmSjuk.h"

#include "calc/ModulRäkna.h"
#include "common/tal.h"
#include "settings/Inställningsfil.h"
#include "settings/ModulSjuklön.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/beloppsrutor.h"
#include "ui/main/frmLön4.h"
#include "ui/programyta.h"

namespace lönvimra {

const FormulärDekl& FrmSjuk::deklaration() {
  static const FormulärDekl d{
      "frmSjuk",
      "Inställningar sjuklön",
      4500,
      7620,
      {
          etikett("Label1", "Välj vilka du ska ha med i uträkning av sjuklön", "", 360, 360, 3735, 255),
          kryssruta("chkAV", "Av grupp", "", 480, 840, 1215, 255),
          kryssruta("chkATT", "Anställningstidstillägg", "", 480, 1320, 2175, 255),
          // Named after the result-pay supplement, whatever it is called now.
          kryssruta("chkResult", "", "", 480, 1800, 2295, 255).medTextVidKörning(),
          kryssruta("chkÖvertid", "Övertid", "", 480, 2280, 1695, 255),
          textruta("txtProcentSjuklön", -1, "", 480, 3000, 975, 285, 6),
          etikett("Label2", "Antal procent av lönen som är sjukersättning", "", 1800, 3000, 2415, 495),
          textruta("txtProcentVårdBarn", -1, "", 480, 3840, 975, 285, 6),
          etikett("Label3", "Antal procent av lönen som är ersättning för vård av sjukt barn", "", 1800, 3840, 2415,
                  495),
          textruta("txtTimmarHeldag", -1, "", 480, 4680, 975, 285, 6),
          etikett("Label4",
                  "Antal timmar av en hel arbetsdag (Oftast 8,2). Värdet används för uträkning av karensdag, "
                  "vård av sjukt barn och sjukersättning.",
                  "", 1800, 4680, 2415, 855),
          kryssruta("chkKarensavdrag", "Karensavdrag (sjuklönelagen från 2019)", "", 480, 5760, 3735, 255),
          textruta("txtTimmarVecka", -1, "", 480, 6240, 975, 285, 6),
          etikett("Label5", "Timmar en genomsnittlig vecka, för karensavdraget", "", 1800, 6240, 2415, 495),
          knapp("cmdStäng", "&Stäng", "", 1800, 6960, 1095, 375),
          knapp("cmdSpara", "S&para", "", 3120, 6960, 1095, 375),
      },
      {"chkAV", "chkATT", "chkResult", "chkÖvertid", "txtProcentSjuklön", "txtProcentVårdBarn", "txtTimmarHeldag",
       "chkKarensavdrag", "txtTimmarVecka", "cmdStäng", "cmdSpara"},
      "txtProcentSjuklön"};
  return d;
}

FrmSjuk::FrmSjuk(Programyta& p) : Formulär(p, deklaration()) {
  påKlick("cmdSpara", [this](Kontroll&) { cmdSpara_Click(); });
  påKlick("cmdStäng", [this](Kontroll&) { cmdStäng_Click(); });
}

// Coming back to the dialog shows the stored rules and the result pay's
// current name; unsaved ticks and typing are dropped.
void FrmSjuk::Form_Activate() {
  auto& p = program();
  chkResult->sättText(p.resultat.post.ResultatNamn);
  p.sjuk.LäsSjuk();
  visaKarensavdrag();
}

// Loaded by the settings module before it is ever shown, the window holds
// the option as it stands from the start.
void FrmSjuk::Form_Load() { visaKarensavdrag(); }

void FrmSjuk::visaKarensavdrag() {
  const auto& r = program().räkna;
  chkKarensavdrag->sättVärde(r.karensavdrag ? 1 : 0);
  txtTimmarVecka->sättText(allmäntFormat(static_cast<float>(r.timmarVecka)));
}

void FrmSjuk::cmdSpara_Click() {
  auto& p = program();
  const std::vector<Kontroll*> rutor{&*txtProcentSjuklön, &*txtProcentVårdBarn, &*txtTimmarHeldag};
  tommaRutorTillNoll(rutor);
  if (!allaÄrTal(rutor)) {
    p.meddelande(Ikon::Kritisk, "Fel tecken", "Går ej att spara! Skriv endast numeriska värden i textrutan");
    return;
  }
  // The karensavdrag rests on a week of some hours, at most every hour of it.
  const auto timmarVecka = tillDubbel(txtTimmarVecka->text());
  if (!timmarVecka || *timmarVecka <= 0 || *timmarVecka > 168) {
    p.meddelande(Ikon::Kritisk, "Fel tecken", "Går ej att spara! Skriv antal timmar i veckan, mer än 0 och högst 168.");
    return;
  }
  HämtaSjuk();
  // The state file is written only for a real change, so that a worker who
  // never uses the option finds his folder as before.
  const bool avdrag = chkKarensavdrag->värde() != 0;
  if (avdrag == p.räkna.karensavdrag && *timmarVecka == p.räkna.timmarVecka) return;
  p.räkna.karensavdrag = avdrag;
  p.räkna.timmarVecka = *timmarVecka;
  if (sparaRäkneval(p)) p.frmLön4.visaRäkneval();
}

void FrmSjuk::cmdStäng_Click() { laddaUr(); }

namespace {
std::array<const Ruta*, 4> kryssrutor(const FrmSjuk& f) { return {&f.chkAV, &f.chkATT, &f.chkResult, &f.chkÖvertid}; }
std::array<const Ruta*, 3> rutor(const FrmSjuk& f) {
  return {&f.txtProcentSjuklön, &f.txtProcentVårdBarn, &f.txtTimmarHeldag};
}
}  // namespace

void FrmSjuk::HämtaSjuk() {
  auto& sjuk = program().sjuk;
  const auto kryss = kryssrutor(*this);
  auto fl = sjukflaggor();
  for (std::size_t i = 0; i < fl.size(); ++i) sjuk.post.*fl[i] = static_cast<std::uint8_t>((*kryss[i])->värde());
  const auto text = rutor(*this);
  auto t = sjuktal();
  for (std::size_t i = 0; i < t.size(); ++i) sjuk.post.*t[i] = omvandlaKontrollerad((*text[i])->text());
  sjuk.SparaSjuk();
}

void FrmSjuk::VisaSjuk() {
  const auto& post = program().sjuk.post;
  const auto kryss = kryssrutor(*this);
  auto fl = sjukflaggor();
  // A damaged file may hold any byte; anything above the greyed state shows
  // as ticked rather than as a state the check box does not have.
  for (std::size_t i = 0; i < fl.size(); ++i) {
    int flagga = post.*fl[i];
    (*kryss[i])->sättVärde(flagga > 2 ? 1 : flagga);
  }
  const auto text = rutor(*this);
  auto t = sjuktal();
  for (std::size_t i = 0; i < t.size(); ++i) (*text[i])->sättText(allmäntFormat(post.*t[i]));
}

}  // namespace lönvimra
