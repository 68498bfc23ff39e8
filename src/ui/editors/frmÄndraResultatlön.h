// The result-pay editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmÄndraResultatlön : public Formulär {
 public:
  explicit FrmÄndraResultatlön(Program& p);
  static const FormulärDekl& deklaration();

  void Form_Activate() override;
  void cmdSpara_Click();
  void cmdStäng_Click();

  Ruta txtÄndraResultatlön{*this, "txtÄndraResultatlön"}, txtÄndraNamnResultatlön{*this, "txtÄndraNamnResultatlön"};
};

}  // namespace lönvimra
