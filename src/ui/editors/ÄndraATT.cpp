#include "ui/editors/ÄndraATT.h"

#include "startup/Program.h"

namespace lönvimra {

const FormulärDekl& FormÄndraATT::deklaration() {
  static const FormulärDekl d{"ÄndraATT", "Ändra Anställningstidstillägg", 0, 0, {}, {}, ""};
  return d;
}

FormÄndraATT::FormÄndraATT(Program& p) : Formulär(p, deklaration()) {}

void FormÄndraATT::Form_Load() {}
void FormÄndraATT::cmdSpara_Click() {}

}  // namespace lönvimra
