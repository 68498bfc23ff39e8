#include "ui/statistics/frmStatistik.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FrmStatistik::deklaration() {
  static const FormulärDekl d{"frmStatistik", "Statistik", 0, 0, {}, {}, ""};
  return d;
}

FrmStatistik::FrmStatistik(Program& p) : Formulär(p, deklaration()) {}

void FrmStatistik::Form_Load() {}

}  // namespace lönvimra
