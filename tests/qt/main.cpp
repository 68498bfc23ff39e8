// The GUI tests share one application object, offscreen unless the caller
// asks for a real display. The offscreen screen is a common desktop's
// 1280 × 1024, where the windows have room to stand side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "qt/Språk.h"
#include "qt/Utseende.h"

int main(int argc, char** argv) {
  const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
  // One file per process: the cases run side by side. Qt reads it once, as
  // the application object is made.
  const QString fil = QDir::temp().filePath(QStringLiteral("lonvimra-gui-skarm-%1.json").arg(::getpid()));
  if (plattform.isEmpty() || plattform == "offscreen") {
    QFile ut(fil);
    if (ut.open(QIODevice::WriteOnly | QIODevice::Truncate))
      ut.write(R"({"screens": [{"name": "skarm", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    ut.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + fil).toUtf8());
  }
  QApplication app(argc, argv);
  QFile::remove(fil);
  lönvimra::tillämpaUtseende();
  lönvimra::talaSvenska();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
