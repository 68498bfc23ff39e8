// The statistics window: the shares of the pay as bars.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmStatistik : public Formulär {
 public:
  explicit FrmStatistik(Program& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void cmdUppdatera_Click();
  void cmdStäng_Click();
};

}  // namespace lönvimra
