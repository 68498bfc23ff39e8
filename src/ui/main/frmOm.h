// The about box.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmOm : public Formulär {
 public:
  explicit FrmOm(Programyta& p);
  static const FormulärDekl& deklaration();

  void cmdStäng_Click();
};

}  // namespace lönvimra
