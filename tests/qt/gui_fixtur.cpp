#include "gui_fixtur.h"

#include <QAbstractButton>
#include <fstream>
#include <random>

#include "common/binär.h"

namespace lönvimra::guitest {

void GuiFixtur::SetUp() {
  std::random_device slump;
  mapp = std::filesystem::temp_directory_path() / ("lonvimra-gui-" + std::to_string(slump()));
  std::filesystem::create_directories(mapp);
  // The watchdog: a modal box is answered at once; one the test did not
  // expect is a failure, reported with its text.
  vakt_.setInterval(20);
  QObject::connect(&vakt_, &QTimer::timeout, [this] {
    auto* ruta = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!ruta) return;
    meddelanden.push_back({ruta->icon(), ruta->windowTitle().toStdString(), ruta->text().toStdString(),
                           ruta->parentWidget() ? ruta->parentWidget()->objectName().toStdString() : ""});
    if (väntadeMeddelanden > 0)
      --väntadeMeddelanden;
    else
      ADD_FAILURE() << "unexpected message box: " << meddelanden.back().titel << ": " << meddelanden.back().text;
    ruta->button(QMessageBox::Ok)->click();
  });
  vakt_.start();
}

void GuiFixtur::TearDown() {
  vakt_.stop();
  program.reset();
  plattform.reset();
  std::error_code fel;
  std::filesystem::remove_all(mapp, fel);
}

void GuiFixtur::starta() {
  plattform = std::make_unique<Qtplattform>();
  program = std::make_unique<Program>(*plattform, mapp);
  plattform->koppla(*program);
  plattform->kör([&] { program->starta(); });
  QApplication::processEvents();
}

void GuiFixtur::skrivFack(float procent, float vvk, float timfaktor) {
  std::ofstream ut(mapp / "Fack.lvi", std::ios::binary);
  for (float v : {procent, vvk, timfaktor}) {
    std::uint8_t b[4];
    skrivSingel(b, v);
    ut.write(reinterpret_cast<const char*>(b), 4);
  }
}

QString GuiFixtur::etikett(const char* namn) const {
  auto* l = w<QLabel>(program->frmLön4, namn);
  return l ? l->text() : QStringLiteral("<no label %1>").arg(QString::fromUtf8(namn));
}

}  // namespace lönvimra::guitest
