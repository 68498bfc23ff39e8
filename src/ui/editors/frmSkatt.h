// The tax window: the percent of the main window's spin control, or
// Skatteverket's monthly table by number and column, and the import of a
// year's tables.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmSkatt : public Formulär {
 public:
  explicit FrmSkatt(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Activate() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
  void cmdImportera_Click();
  void cmdTaBort_Click();

  Ruta optSkatt0{*this, "optSkatt(0)"}, optSkatt1{*this, "optSkatt(1)"};
  Ruta cboTabell{*this, "cboTabell"}, cboKolumn{*this, "cboKolumn"};
  Ruta txtÅr{*this, "txtÅr"}, lblÅren{*this, "lblÅren"};

 private:
  void visaÅren();
};

}  // namespace lönvimra
