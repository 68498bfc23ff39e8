#include "startup/Program.h"

#include "startup/Start.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/ModulArkiv.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

Program::Program(Plattform& plattform, std::filesystem::path mapp) : Programyta(plattform, std::move(mapp)) {}

Program::~Program() = default;

void Program::starta() {
  frmLön4.ladda();
  if (avslutat()) return;
  // What start-up chose is no month the worker typed.
  arkiv.räknaSomSparad();
  frmLön4.visa();
  // The fee editor that start-up opened for the missing hour factor stays
  // the window the worker types in; the main window opening beside it must
  // not take that over.
  if (ÄndraFack.synlig()) ÄndraFack.visa();
}

void Program::startsekvens() { Startsekvens(*this); }

}  // namespace lönvimra
