// The union fee, VVK and hour-factor editor.
#pragma once

#include "ui/formulär.h"

namespace lönvimra {

class FormÄndraFack : public Formulär {
 public:
  explicit FormÄndraFack(Programyta& p);
  static const FormulärDekl& deklaration();

  void Form_Load() override;
  void cmdSpara_Click();
  void cmdStäng_Click();
  // The fee record in the boxes, and the boxes into the record and its file.
  void VisaFack();
  void HämtaFack();

  Ruta txtÄndraFackavgift{*this, "txtÄndraFackavgift"}, txtÄndraVVK{*this, "txtÄndraVVK"},
      txtTimfaktor{*this, "txtTimfaktor"};

 protected:
  // The close box does what "Stäng" does, so the main window comes back.
  void Form_QueryUnload() override { cmdStäng_Click(); }
};

}  // namespace lönvimra
