// The job-level salary editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmÄndraNivå : public Formulär {
 public:
  explicit FrmÄndraNivå(Programyta& p);
  static const FormulärDekl& deklaration();

  void optBef_Click(int index);
  void cmdSpara_Click();
  void cmdStäng_Click();
  // The chosen workplace's levels in the boxes, and the boxes into the
  // table and its file; false when no workplace has been chosen, and a
  // failed write is passed over.
  void VisaAvGrupp();
  bool HämtaAvGrupp();

  Rutgrupp optBef{*this, "optBef"}, txtBefa{*this, "txtBefa"}, txtLön{*this, "txtLön"};

 private:
  bool platsVald();
};

}  // namespace lönvimra
