// The job-level salary editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmÄndraNivå : public Formulär {
 public:
  explicit FrmÄndraNivå(Program& p);
  static const FormulärDekl& deklaration();

  void optBef_Click(int index);
  void cmdSpara_Click();
  void cmdStäng_Click();

  Rutgrupp optBef{*this, "optBef"}, txtBefa{*this, "txtBefa"}, txtLön{*this, "txtLön"};

 private:
  bool platsVald();
};

}  // namespace lönvimra
