// The sick-pay settings editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FrmSjuk : public Formulär {
 public:
  explicit FrmSjuk(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void Form_Activate() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
  // The sick-pay record in the boxes, and the boxes into the record and its file.
  void VisaSjuk();
  void HämtaSjuk();

  // The controls the settings module fills and reads.
  Ruta chkAV{*this, "chkAV"}, chkATT{*this, "chkATT"}, chkResult{*this, "chkResult"}, chkÖvertid{*this, "chkÖvertid"};
  Ruta txtProcentSjuklön{*this, "txtProcentSjuklön"}, txtProcentVårdBarn{*this, "txtProcentVårdBarn"},
      txtTimmarHeldag{*this, "txtTimmarHeldag"};
  // Kept with the program's state, not in the settings file.
  Ruta chkKarensavdrag{*this, "chkKarensavdrag"}, txtTimmarVecka{*this, "txtTimmarVecka"};

 private:
  void visaKarensavdrag();
};

}  // namespace lönvimra
