// The seniority supplement editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FormÄndraATT : public Formulär {
 public:
  explicit FormÄndraATT(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
  // The allowance record in the boxes, and the boxes into the record and its file.
  void VisaAtt();
  void HämtaAtt();

  Rutgrupp txtBeskrivningAtt{*this, "txtBeskrivningAtt"}, txtErsättning{*this, "txtErsättning"};
};

}  // namespace lönvimra
