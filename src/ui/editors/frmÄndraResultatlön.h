// The result-pay editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmÄndraResultatlön : public Formulär {
 public:
  explicit FrmÄndraResultatlön(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Activate() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
  // The result-pay record in the boxes (and its name on the main window),
  // and the boxes into the record and its file.
  void VisaResultat();
  void HämtaResultat();

  Ruta txtÄndraResultatlön{*this, "txtÄndraResultatlön"}, txtÄndraNamnResultatlön{*this, "txtÄndraNamnResultatlön"};
};

}  // namespace lönvimra
