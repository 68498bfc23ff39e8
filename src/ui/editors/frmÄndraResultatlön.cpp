#include "ui/editors/frmÄndraResultatlön.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FrmÄndraResultatlön::deklaration() {
  static const FormulärDekl d{"frmÄndraResultatlön", "Ändra ", 0, 0, {}, {}, ""};
  return d;
}

FrmÄndraResultatlön::FrmÄndraResultatlön(Program& p) : Formulär(p, deklaration()) {}

void FrmÄndraResultatlön::Form_Activate() {}
void FrmÄndraResultatlön::cmdSpara_Click() {}

}  // namespace lönvimra
