#include "ui/editors/frmÄndraNivå.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FrmÄndraNivå::deklaration() {
  static const FormulärDekl d{"frmÄndraNivå", "Ändra nivå grundlön", 0, 0, {}, {}, ""};
  return d;
}

FrmÄndraNivå::FrmÄndraNivå(Program& p) : Formulär(p, deklaration()) {}

void FrmÄndraNivå::optBef_Click(int) {}
void FrmÄndraNivå::cmdSpara_Click() {}

}  // namespace lönvimra
