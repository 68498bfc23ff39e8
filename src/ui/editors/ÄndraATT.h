// The seniority supplement editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FormÄndraATT : public Formulär {
 public:
  explicit FormÄndraATT(Program& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void cmdSpara_Click();
  void cmdStäng_Click();

  Rutgrupp txtBeskrivningAtt{*this, "txtBeskrivningAtt"}, txtErsättning{*this, "txtErsättning"};
};

}  // namespace lönvimra
