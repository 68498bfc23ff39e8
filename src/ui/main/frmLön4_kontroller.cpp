#include "ui/main/frmLön4.h"

namespace lönvimra {

const FormulärDekl& FrmLön4::deklaration() {
  static const FormulärDekl d{"frmLön4", "Lön Vimra 4", 9975, 7155, {}, {}, ""};
  return d;
}

}  // namespace lönvimra
