#include "sida/Utskrift.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <cstdio>

#include "sida/Sidritning.h"

namespace lönvimra {

bool skrivUtPåStandardskrivaren(const Sida& sida) {
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  if (standard.isNull()) return false;
  QPrinter skrivare(standard, QPrinter::HighResolution);
  skrivare.setDocName(sida.namn.empty() ? QStringLiteral("Lön Vimra 4") : QString::fromStdString(sida.namn));
  return skrivUt(sida, skrivare) && skrivare.printerState() != QPrinter::Error &&
         skrivare.printerState() != QPrinter::Aborted;
}

namespace {

// Draws the page as a PDF into a device that is open for writing; false when
// the painter refused it.
bool ritaPdf(const Sida& sida, QIODevice& ut) {
  QPdfWriter pdf(&ut);
  // A PDF has no unprintable edge: its printable area is the whole page,
  // which is the paper size the user's country uses.
  const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
  pdf.setPageLayout(
      QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  pdf.setTitle(QStringLiteral("Lön Vimra 4"));
  pdf.setCreator(QStringLiteral("Lön Vimra 4"));
  return skrivUt(sida, pdf);
}

const char* const Ritfel = "Det gick inte att rita sidan.";

}  // namespace

std::string sparaPdf(const Sida& sida, const std::filesystem::path& fil) {
  const QString namn = QString::fromStdString(fil.string());
  std::error_code fel;
  const auto status = std::filesystem::status(fil, fel);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A device or a pipe is written to, not replaced by a new file.
    QFile ut(namn);
    if (!ut.open(QIODevice::WriteOnly)) return ut.errorString().toStdString();
    if (!ritaPdf(sida, ut)) return Ritfel;
    if (!ut.flush() || ut.error() != QFileDevice::NoError) return ut.errorString().toStdString();
    return {};
  }
  // A file is replaced only once the whole document is written, so that a
  // failure leaves the old one as it was.
  QSaveFile ut(namn);
  if (!ut.open(QIODevice::WriteOnly)) return ut.errorString().toStdString();
  if (!ritaPdf(sida, ut)) {
    ut.cancelWriting();
    return Ritfel;
  }
  if (!ut.commit()) return ut.errorString().toStdString();
  return {};
}

struct Pdfmiljö::Inre {
  int argc = 1;
  char namn[16] = "lonvimra-calc";
  char* argv[2] = {namn, nullptr};
  std::unique_ptr<QGuiApplication> app;
};

Pdfmiljö::Pdfmiljö() {
  if (QCoreApplication::instance()) return;
  // A script reads standard error for its own failures; the offscreen
  // platform's notes about the desktop it does not have are none of them.
  qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ == QtCriticalMsg || typ == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  inre_ = std::make_unique<Inre>();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  inre_->app = std::make_unique<QGuiApplication>(inre_->argc, inre_->argv);
}

Pdfmiljö::~Pdfmiljö() = default;

}  // namespace lönvimra
