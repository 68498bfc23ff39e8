// The main window: inputs, figures, menus.
#pragma once

#include <array>
#include <vector>

#include "ui/formulär.h"

namespace lönvimra {

class FrmLön4 : public Formulär {
 public:
  explicit FrmLön4(Program& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;  // the start-up sequence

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
};

}  // namespace lönvimra
