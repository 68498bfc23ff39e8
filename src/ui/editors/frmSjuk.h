// The sick-pay settings editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmSjuk : public Formulär {
 public:
  explicit FrmSjuk(Program& p);
  static const FormulärDekl& deklaration();

  void Form_Activate() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
};

}  // namespace lönvimra
