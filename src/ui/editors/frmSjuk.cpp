#include "ui/editors/frmSjuk.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FrmSjuk::deklaration() {
  static const FormulärDekl d{"frmSjuk", "Inställningar sjuklön", 0, 0, {}, {}, ""};
  return d;
}

FrmSjuk::FrmSjuk(Program& p) : Formulär(p, deklaration()) {}

void FrmSjuk::Form_Activate() {}
void FrmSjuk::cmdSpara_Click() {}

}  // namespace lönvimra
