#include "ui/main/frmOm.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FrmOm::deklaration() {
  static const FormulärDekl d{"frmOm", "Om Lön Vimra 4", 0, 0, {}, {}, ""};
  return d;
}

FrmOm::FrmOm(Program& p) : Formulär(p, deklaration()) {}



}  // namespace lönvimra
