// The main window: inputs, figures, menus.
#pragma once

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

 protected:
  void Form_QueryUnload() override;  // closing the main window ends the program
};

}  // namespace lönvimra
