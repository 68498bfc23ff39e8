/*
 * Wires the main window's controls to their handlers and holds the handlers that belong neither to
 * the calculation nor to the archive. Most input handlers store the choice in the program's shared
 * calculation state (program().räkna) and update their own value label. They then call RäknaUtLön,
 * which redoes every figure. Choosing a workplace differs: it only clears the wage and refills the
 * job-level list. Archive items go to the archive module, help items go to free functions taking
 * the program, and editor items open the settings windows. Overtime rates pass between the six
 * rate boxes and the overtime record through one table of member pointers, in both directions.
 */
#include "ui/main/frmLön4.h"

#include <array>
#include <charconv>
#include <exception>

#include "calc/ModulRäkna.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/Inställningsfil.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulÖvertid.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmSkatt.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/hjälp.h"
#include "ui/main/rapport.h"
#include "ui/programyta.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra {

namespace {

// The same sixteen names, in the same order, that timrutor() returns: the twelve overtime stems
// with "txt" in front, then the four sick-pay boxes. The constructor gives each one a change
// handler and an edit-done handler.
constexpr std::array<const char*, 16> Timrutor = {
    "txtVardPeng",        "txtVardKomp",        "txtFriVardPeng",    "txtFriVardKomp",
    "txtSöndagPeng",      "txtSöndagKomp",      "txtVardProdPeng",   "txtVardProdKomp",
    "txtFriVardProdPeng", "txtFriVardProdKomp", "txtSöndagProdPeng", "txtSöndagProdKomp",
    "txtHemTidigare",     "txtKarens",          "txtSjukHemma",      "txtVårdaBarn"};

// Sixteen bytes hold any 32-bit int with its sign (at most eleven characters), so the conversion
// error is not checked. For example, 25 gives "25".
std::string heltal(int v) {
  char buf[16];
  auto [slut, fel] = std::to_chars(buf, buf + sizeof buf, v);
  (void)fel;
  return std::string(buf, slut);
}

// The seniority choice has always gone on past any failure of its own, so a
// broken figure never keeps the worker from choosing. A program-ending
// failure still ends the program.
template <class F>
void förbiFel(F&& steg) {
  // Programslut is caught first and rethrown, so it can never fall to the std::exception handler
  // below. Only the other std::exception failures are dropped, and anything not derived from
  // std::exception passes through.
  try {
    steg();
  } catch (const Programslut&) {
    throw;
  } catch (const std::exception&) {
  }
}

// Builds the twelve rows from Övertidsstammar. The stem "VardPeng" gives the box txtVardPeng and
// the labels lblVardPengTim and lblVardPengMån, the same names läggTillGrid gives these controls.
std::vector<FrmLön4::Övertidsrad> övertidsrader(Formulär& f) {
  std::vector<FrmLön4::Övertidsrad> rader;
  for (std::string stam : FrmLön4::Övertidsstammar)
    rader.push_back({{f, "txt" + stam}, {f, "lbl" + stam + "Tim"}, {f, "lbl" + stam + "Mån"}});
  return rader;
}

}  // namespace

// The qualified name calls the free function above, not the member being initialized. The base
// Formulär is constructed before any member, so the rows can be built from *this.
FrmLön4::FrmLön4(Programyta& p) : Formulär(p, deklaration()), övertidsrader(lönvimra::övertidsrader(*this)) {
  // The option group passes the index of the button clicked, 1 to 3 as the buttons are declared.
  påKlick("optPlats", [this](Kontroll& k) { optPlats_Click(k.index()); });
  påKlick("cboAV", [this](Kontroll&) { cboAV_Click(); });
  påKlick("cboAtt", [this](Kontroll&) { cboAtt_Click(); });
  påKlick("chkResult", [this](Kontroll&) { chkResult_Click(); });
  påKlick("chkFack", [this](Kontroll&) { chkFack_Click(); });
  påKlick("chkVVK", [this](Kontroll&) { chkVVK_Click(); });
  påÄndring("UpDownSkatt", [this](Kontroll&) { UpDownSkatt_Change(); });
  // Every hour and day box recalculates on each change, and goes to omskrivningKlar when its
  // editing ends.
  for (const char* ruta : Timrutor) {
    påÄndring(ruta, [this](Kontroll&) { timmar_Change(); });
    påRedigeringKlar(ruta, [this](Kontroll& k) { omskrivningKlar(k); });
  }
  påKlick("cmdSparaÖvertid", [this](Kontroll&) { cmdSparaÖvertid_Click(); });

  påKlick("mnuSkrivUt", [this](Kontroll&) { mnuSkrivUt_Click(); });
  påKlick("mnuAvsluta", [this](Kontroll&) { mnuAvsluta_Click(); });
  påKlick("mnuStatistik", [this](Kontroll&) { mnuStatistik_Click(); });
  påKlick("mnuAv", [this](Kontroll&) { mnuAv_Click(); });
  påKlick("mnuAtt", [this](Kontroll&) { mnuAtt_Click(); });
  påKlick("mnuFack", [this](Kontroll&) { mnuFack_Click(); });
  påKlick("mnuResultatlön", [this](Kontroll&) { mnuResultatlön_Click(); });
  påKlick("mnuSjuklön", [this](Kontroll&) { mnuSjuklön_Click(); });
  påKlick("mnuSkatt", [this](Kontroll&) { program().frmSkatt.visa(); });
  påKlick("mnuÖvertid", [this](Kontroll&) { mnuÖvertid_Click(); });

  // The month archive's items; their handling is the archive module's own.
  påKlick("mnuSparaMånad", [this](Kontroll&) { program().arkiv.mnuSparaMånad_Click(); });
  påKlick("mnuÖppnaMånad", [this](Kontroll&) { program().arkiv.mnuÖppnaMånad_Click(); });
  påKlick("mnuÅret", [this](Kontroll&) { program().arkiv.mnuÅret_Click(); });
  påKlick("mnuSparaKopia", [this](Kontroll&) { program().arkiv.mnuSparaKopia_Click(); });
  påKlick("mnuLäsKopia", [this](Kontroll&) { program().arkiv.mnuLäsKopia_Click(); });

  // Help items are free functions that take the whole program.
  påKlick("cmdI", [this](Kontroll&) { cmdI_Click(program()); });
  påKlick("mnuTimlön", [this](Kontroll&) { mnuTimlön_Click(program()); });
  påKlick("mnuInformationÖvertid", [this](Kontroll&) { mnuInformationÖvertid_Click(program()); });
  påKlick("mnuBeräkningAvSjuklön", [this](Kontroll&) { mnuBeräkningAvSjuklön_Click(program()); });
  påKlick("mnuKoppla", [this](Kontroll&) { mnuKoppla_Click(program()); });
  påKlick("mnuOm", [this](Kontroll&) { mnuOm_Click(program()); });
}

// Rows 0 to 11 are the overtime rows in stem order, so slot i matches the Timrutor name i; the
// four sick-pay boxes fill slots 12 to 15.
std::array<const Ruta*, 16> FrmLön4::timrutor() const {
  std::array<const Ruta*, 16> rutor{};
  for (std::size_t i = 0; i < övertidsrader.size(); ++i) rutor[i] = &övertidsrader[i].timmar;
  rutor[12] = &txtHemTidigare;
  rutor[13] = &txtKarens;
  rutor[14] = &txtSjukHemma;
  rutor[15] = &txtVårdaBarn;
  return rutor;
}

// Closing the window (Form_QueryUnload) takes the same path as the Avsluta menu item.
void FrmLön4::Form_Load() { program().startsekvens(); }
void FrmLön4::Form_QueryUnload() { mnuAvsluta_Click(); }

// A new workplace only offers its own job levels; the figures stay until a
// level is chosen.
void FrmLön4::optPlats_Click(int index) {
  auto& p = program();
  lblAv->sättText("");
  // With AvGruppLön at zero, mnuStatistik_Click refuses statistics until a level of the new
  // workplace is chosen.
  p.räkna.AvGruppLön = 0;
  // The index is the option button's, 1 to 3, which is the range FyllAvGruppLista accepts; any
  // other value leaves the list as it was.
  p.avGrupp.ValdPlats = static_cast<std::uint8_t>(index);
  FyllAvGruppLista();
}

void FrmLön4::cboAV_Click() {
  auto& cbo = *cboAV;
  // With no item selected (index -1), nothing changes.
  if (cbo.listIndex() < 0) return;
  auto& r = program().räkna;
  // Each item's data is the level's monthly wage, set as a whole number by FyllAvGruppLista. The
  // item index is the item's position in the list.
  r.AvGruppLön = static_cast<float>(cbo.poster()[static_cast<std::size_t>(cbo.listIndex())].data);
  lblAv->sättText(fastFormat(r.AvGruppLön));
  RäknaUtLön();
}

void FrmLön4::cboAtt_Click() {
  auto& cbo = *cboAtt;
  // With no selection, the combo box's caption is put back.
  if (cbo.listIndex() < 0) {
    cbo.sättText("Anställningstidstillägg");
    return;
  }
  auto& r = program().räkna;
  r.AttTillägg = static_cast<float>(cbo.poster()[static_cast<std::size_t>(cbo.listIndex())].data);
  // The label and the recalculation run separately, so a failure in the label still lets the
  // calculation run.
  förbiFel([&] { lblAtt->sättText(fastFormat(r.AttTillägg)); });
  förbiFel([&] { RäknaUtLön(); });
}

void FrmLön4::chkResult_Click() {
  auto& p = program();
  // Checked takes the amount from the result-pay settings; unchecked counts zero, and the label
  // shows that zero.
  p.räkna.ResultatTillägg = chkResult->värde() != 0 ? p.resultat.post.ResultatBelopp : 0.0f;
  lblResult->sättText(fastFormat(p.räkna.ResultatTillägg));
  RäknaUtLön();
}

void FrmLön4::chkFack_Click() { RäknaUtLön(); }
void FrmLön4::chkVVK_Click() { RäknaUtLön(); }

void FrmLön4::UpDownSkatt_Change() {
  // The spinner runs from 0 to 60 as declared. A value of 32 shows "32%" and sets SkattProcent to
  // 32.0.
  const int procent = UpDownSkatt->värde();
  lblSkattProcent->sättText(heltal(procent) + "%");
  program().räkna.SkattProcent = static_cast<float>(procent);
  RäknaUtLön();
}

void FrmLön4::timmar_Change() { RäknaUtLön(); }

// The rates take effect from the next input; saving them recalculates nothing.
void FrmLön4::cmdSparaÖvertid_Click() {
  // All six boxes are checked before any is stored. The first box that tillSingel rejects stops
  // the save with a message, leaving both the record and its file unchanged.
  for (const Ruta* ruta : satsrutor) {
    if (!tillSingel((*ruta)->text())) {
      program().meddelande(Ikon::Utrop, "Fel tecken",
                           "Se till att det bara finns siffror och högst ett decimaltecken innan du sparar");
      return;
    }
  }
  HämtaÖvertid();
}

void FrmLön4::mnuAv_Click() { program().frmÄndraNivå.visa(); }
void FrmLön4::mnuAtt_Click() { program().ÄndraATT.visa(); }
void FrmLön4::mnuFack_Click() { program().ÄndraFack.visa(); }
void FrmLön4::mnuResultatlön_Click() { program().frmÄndraResultatlön.visa(); }
void FrmLön4::mnuSjuklön_Click() { program().frmSjuk.visa(); }
// The worker chose the rates to change them: the first rate box takes the
// keys he types next, wherever the focus was.
void FrmLön4::mnuÖvertid_Click() {
  // Tab 2 is the third tab, "Inställningar övertid", where the rate boxes sit.
  SSTab1->sättVärde(2);
  sättFokus(*txtÄndraÖvMån);
}

// Escape closes no main window: the program would end on a stray key.
bool FrmLön4::Escape() { return false; }

void FrmLön4::mnuStatistik_Click() {
  auto& p = program();
  // AvGruppLön is above zero only after a job level has been chosen and no new workplace has
  // cleared it since.
  if (p.räkna.AvGruppLön > 0) {
    p.frmStatistik.RäknaStatistik();
  } else {
    p.meddelande(Ikon::Utrop, "Går ej att välja statistik", "Räkna ut lönen innan du väljer statistik");
  }
}

void FrmLön4::mnuSkrivUt_Click() { skrivUtRapport(program()); }
void FrmLön4::mnuAvsluta_Click() { program().avsluta(); }

void FrmLön4::FyllAttLista() {
  const auto& post = program().att.post;
  auto& cbo = *cboAtt;
  // The list is rebuilt from scratch, and the caption text shows until an item is chosen. The data
  // of item i is the allowance as heltalJämnt gives it, which cboAtt_Click reads back.
  cbo.rensa();
  cbo.sättText("Anställningstidstillägg");
  for (std::size_t i = 0; i < AttAntal; ++i) {
    cbo.läggTill(trimma(post.AttText[i]));
    cbo.sättPostdata(static_cast<int>(i), heltalJämnt(post.AttBelopp[i]));
  }
}

void FrmLön4::FyllAvGruppLista() {
  const auto& avGrupp = program().avGrupp;
  // AvLöner is read at ValdPlats directly, so this check keeps the index within 1 to 3.
  if (avGrupp.ValdPlats < 1 || avGrupp.ValdPlats > 3) return;
  const auto& post = avGrupp.AvLöner[avGrupp.ValdPlats];
  auto& cbo = *cboAV;
  cbo.rensa();
  cbo.sättText("Välj AV-grupp");
  for (std::size_t n = 1; n <= AvNivåer; ++n) {
    cbo.läggTill(trimma(post.Befattning[n]));
    cbo.sättPostdata(static_cast<int>(n - 1), heltalJämnt(post.Lön[n - 1]));
  }
}

void FrmLön4::HämtaÖvertid() {
  auto& övertid = program().övertid;
  auto f = övertidsfält();
  // övertidsfält() gives member pointers in the record's order, which is the order of satsrutor,
  // so box i fills field i. The record is then written to its file.
  for (std::size_t i = 0; i < f.size(); ++i) övertid.post.*f[i] = omvandlaKontrollerad((*satsrutor[i])->text());
  övertid.SparaÖvertid();
}

void FrmLön4::VisaÖvertid() {
  const auto& post = program().övertid.post;
  auto f = övertidsfält();
  // The reverse of HämtaÖvertid: each field goes to its box in the general number format.
  for (std::size_t i = 0; i < f.size(); ++i) (*satsrutor[i])->sättText(allmäntFormat(post.*f[i]));
}

}  // namespace lönvimra
