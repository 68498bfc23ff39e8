#include "ui/main/hjälp.h"

#include "startup/Program.h"

namespace lönvimra {

void cmdI_Click(Program&) {}
void mnuInformationÖvertid_Click(Program&) {}
void mnuBeräkningAvSjuklön_Click(Program&) {}
void mnuTimlön_Click(Program&) {}
void mnuKoppla_Click(Program&) {}
void mnuOm_Click(Program&) {}

}  // namespace lönvimra
