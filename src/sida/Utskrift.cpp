#include "sida/Utskrift.h"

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
  skrivare.setDocName(QStringLiteral("Lön Vimra 4"));
  return skrivUt(sida, skrivare) && skrivare.printerState() != QPrinter::Error &&
         skrivare.printerState() != QPrinter::Aborted;
}

std::string sparaPdf(const Sida& sida, const std::filesystem::path& fil) {
  QSaveFile ut(QString::fromStdString(fil.string()));
  if (!ut.open(QIODevice::WriteOnly)) return ut.errorString().toStdString();
  {
    QPdfWriter pdf(&ut);
    // A PDF has no unprintable edge: its printable area is the whole page,
    // which is the paper size the user's country uses.
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    pdf.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    pdf.setTitle(QStringLiteral("Lön Vimra 4"));
    pdf.setCreator(QStringLiteral("Lön Vimra 4"));
    if (!skrivUt(sida, pdf)) {
      ut.cancelWriting();
      return "Det gick inte att rita sidan.";
    }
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
