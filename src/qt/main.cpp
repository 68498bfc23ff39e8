// lonvimra: the desktop program. The core does everything; this file only
// gives it a screen.
#include <QApplication>
#include <QFont>

#include "common/postfil.h"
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
  std::filesystem::path mapp;
  try {
    mapp = inställningsmapp(programmapp());
  } catch (const Programslut& fel) {
    // Nowhere to keep the settings: say so, rather than keep them somewhere
    // the user would never look.
    plattform.meddelande(Ikon::Kritisk, Programtitel, fel.what());
    return 1;
  }
  Program program(plattform, mapp);
  plattform.koppla(program);
  plattform.kör([&] { program.starta(); });
  if (plattform.slut()) return plattform.slutstatus();
  const int status = QApplication::exec();
  return plattform.slut() ? plattform.slutstatus() : status;
}
