#include "ui/editors/ÄndraFack.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FormÄndraFack::deklaration() {
  static const FormulärDekl d{"ÄndraFack", "Ändra fackföreningsavgift och VVK försäkring", 0, 0, {}, {}, ""};
  return d;
}

FormÄndraFack::FormÄndraFack(Program& p) : Formulär(p, deklaration()) {}

void FormÄndraFack::Form_Load() {}
void FormÄndraFack::cmdSpara_Click() {}
void FormÄndraFack::cmdStäng_Click() {}

}  // namespace lönvimra
