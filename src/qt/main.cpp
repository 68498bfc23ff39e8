// lonvimra: the desktop program. The core does everything; this file only
// gives it a screen.
#include <QApplication>
#include <QFont>

#include "qt/Qtplattform.h"
#include "qt/Språk.h"
#include "qt/Utseende.h"
#include "startup/Program.h"
#include "startup/Start.h"

using namespace lönvimra;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lonvimra"));
  tillämpaUtseende();
  talaSvenska();

  Qtplattform plattform;
  Program program(plattform, inställningsmapp(programmapp()));
  plattform.koppla(program);
  plattform.kör([&] { program.starta(); });
  if (plattform.slut()) return plattform.slutstatus();
  const int status = QApplication::exec();
  return plattform.slut() ? plattform.slutstatus() : status;
}
