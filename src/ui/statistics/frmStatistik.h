// The statistics window: the shares of the pay as bars.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmStatistik : public Formulär {
 public:
  explicit FrmStatistik(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void cmdUppdatera_Click();
  void cmdStäng_Click();

  // Computes the shares from the main window's month, draws them and shows
  // the window; with nothing to show it says so and shows nothing new.
  void RäknaStatistik();

  // Each share's bar and its percentage.
  Ruta LineAv{*this, "LineAv"}, LineAtt{*this, "LineAtt"}, LineResult{*this, "LineResult"},
      LineÖvertid{*this, "LineÖvertid"}, LineFack{*this, "LineFack"}, LineSkatt{*this, "LineSkatt"};
  Ruta lblStaAvgrupp{*this, "lblStaAvgrupp"}, lblStaATT{*this, "lblStaATT"}, lblStaResult{*this, "lblStaResult"},
      lblStaÖvertid{*this, "lblStaÖvertid"}, lblStaFack{*this, "lblStaFack"}, lblStaSkatt{*this, "lblStaSkatt"};

 private:
  bool körs_ = false;
};

}  // namespace lönvimra
