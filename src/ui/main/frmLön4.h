// The main window: inputs, figures, menus.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "arkiv/Månadspost.h"
#include "calc/Månadsberäkning.h"
#include "ui/formulär.h"

namespace lönvimra {

class FrmLön4 : public Formulär {
 public:
  explicit FrmLön4(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;  // the start-up sequence
  // The settings the main window shows: the allowance and job-level lists,
  // and the overtime rates (read back into the record and its file).
  void FyllAttLista();
  void FyllAvGruppLista();
  void VisaÖvertid();
  void HämtaÖvertid();

  void optPlats_Click(int index);
  void cboAV_Click();
  void cboAtt_Click();
  void chkResult_Click();
  void chkFack_Click();
  void chkVVK_Click();
  void UpDownSkatt_Change();
  void timmar_Change();  // any of the sixteen hour and day boxes
  void cmdSparaÖvertid_Click();
  void mnuAv_Click();
  void mnuAtt_Click();
  void mnuFack_Click();
  void mnuResultatlön_Click();
  void mnuSjuklön_Click();
  void mnuÖvertid_Click();
  void mnuStatistik_Click();
  void mnuSkrivUt_Click();
  void mnuAvsluta_Click();

  bool Escape() override;

  // The month's calculation, run by every input: gathers what the month on
  // screen needs (the choices and the boxes, the settings, the tax tables of
  // its year), computes every figure from that once and shows it. Putting a
  // qualifying-day or sick-day box back in the general format changes the
  // box, and its change runs the calculation once more, inside this run,
  // before this one goes on.
  void RäknaUtLön();

  // The month the figures are for: the one saved or opened last, else the
  // month of today's date. Its year's tables tax it, the save offers it, and
  // it names the month's PDF and the year the year window opens on.
  Månad visadMånad() const { return sparadEllerÖppnad_.value_or(dennaMånad()); }
  // The month saved or opened last, if any.
  const std::optional<Månad>& sparadEllerÖppnad() const { return sparadEllerÖppnad_; }
  // From now on the figures are for `m` (none: for today's month); they
  // follow from the next run, as an opened month's inputs give them.
  void sättVisadMånad(std::optional<Månad> m) { sparadEllerÖppnad_ = m; }
  // The figures for `m` at once, by the settings in force, as a save keeps
  // them.
  void räknaFör(std::optional<Månad> m);
  static Månad dennaMånad();
  // Shows the tax and sick-pay options as they are now chosen (the percent
  // label, the qualifying-day caption) and runs the calculation again;
  // at start-up the captions only, and only where an option is on.
  void visaRäkneval(bool vidStart = false);
  // Runs started so far, nested ones included.
  long antalKörningar() const { return antalKörningar_; }

  // The controls the calculation, the settings modules and the report reach.
  Rutgrupp optPlats{*this, "optPlats"};
  Ruta cboAV{*this, "cboAV"}, lblAv{*this, "lblAv"}, cboAtt{*this, "cboAtt"}, lblAtt{*this, "lblAtt"};
  Ruta chkResult{*this, "chkResult"}, lblResult{*this, "lblResult"};
  Ruta lblTimlön{*this, "lblTimlön"}, lblGrundlönBrutto{*this, "lblGrundlönBrutto"},
      lblGrundlönNetto{*this, "lblGrundlönNetto"};
  Ruta SSTab1{*this, "SSTab1"};
  Ruta txtÄndraÖvMån{*this, "txtÄndraÖvMån"}, txtÄndraÖvMånProd{*this, "txtÄndraÖvMånProd"},
      txtÄndraÖvFria{*this, "txtÄndraÖvFria"}, txtÄndraÖvFriaProd{*this, "txtÄndraÖvFriaProd"},
      txtÄndraÖvSön{*this, "txtÄndraÖvSön"}, txtÄndraÖvSönProd{*this, "txtÄndraÖvSönProd"};
  // The six rate boxes in the order of the overtime record.
  const std::array<const Ruta*, 6> satsrutor{&txtÄndraÖvMån,      &txtÄndraÖvMånProd, &txtÄndraÖvFria,
                                             &txtÄndraÖvFriaProd, &txtÄndraÖvSön,     &txtÄndraÖvSönProd};
  Ruta chkFack{*this, "chkFack"}, lblFackavgift{*this, "lblFackavgift"}, chkVVK{*this, "chkVVK"},
      lblVVK{*this, "lblVVK"};
  Ruta UpDownSkatt{*this, "UpDownSkatt"}, lblSkattProcent{*this, "lblSkattProcent"}, lblSkatt{*this, "lblSkatt"};
  Ruta Label55{*this, "Label55"};  // the qualifying-day box's caption
  Ruta lblBruttoAllt{*this, "lblBruttoAllt"}, lblNettoAllt{*this, "lblNettoAllt"},
      lblSummaFörlustSjukdom{*this, "lblSummaFörlustSjukdom"};
  Ruta lblÖvertidBrutto{*this, "lblÖvertidBrutto"}, lblÖvertidNetto{*this, "lblÖvertidNetto"},
      lblTimmarÖvertid{*this, "lblTimmarÖvertid"}, lblTimmarKomp{*this, "lblTimmarKomp"};
  Ruta txtHemTidigare{*this, "txtHemTidigare"}, txtKarens{*this, "txtKarens"}, txtSjukHemma{*this, "txtSjukHemma"},
      txtVårdaBarn{*this, "txtVårdaBarn"};
  // The sixteen hour and day boxes in the order a worker fills them in: the
  // overtime tab, the production-overtime tab, then the sick-pay boxes.
  std::array<const Ruta*, 16> timrutor() const;

  // One row of the two overtime tabs: its hours box txt…, and the labels
  // lbl…Tim and lbl…Mån with the rate and the month's amount.
  struct Övertidsrad {
    Ruta timmar, perTimme, perMånad;
  };
  // The stems of the twelve rows, the "Övertid" tab's six first.
  static constexpr std::array<const char*, 12> Övertidsstammar = {
      "VardPeng",     "VardKomp",     "FriVardPeng",     "FriVardKomp",     "SöndagPeng",     "SöndagKomp",
      "VardProdPeng", "VardProdKomp", "FriVardProdPeng", "FriVardProdKomp", "SöndagProdPeng", "SöndagProdKomp"};
  const std::vector<Övertidsrad> övertidsrader;

 protected:
  void Form_QueryUnload() override;  // closing the main window ends the program

 private:
  Månadsindata indata() const;
  Räkneinställningar räkneinställningar();
  const Skattetabeller* månadensTabeller();
  void skrivOm(const Ruta& ruta);
  void omskrivningKlar(Kontroll& ruta);
  void visaResultat(const Månadsresultat& r);

  long antalKörningar_ = 0;
  std::optional<Månad> sparadEllerÖppnad_;
  std::set<const Kontroll*> väntarOmskrivning_;
};

// The year whose tax tables the month's tax is taken from: that of the
// month on screen.
int månadensÅr(Programyta& p);
// Why a year's tables cannot tax the month: the table chosen is not among them.
std::string saknadTabell(int år, int tabell);

// Keeps the tax and sick-pay options in the program's state file; tells the
// user and returns false when the file cannot be saved.
bool sparaRäkneval(Programyta& p);

}  // namespace lönvimra
