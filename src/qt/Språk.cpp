#include "qt/Språk.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lönvimra {

bool talaSvenska() {
  auto* översättning = new QTranslator(QCoreApplication::instance());
  if (!översättning->load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete översättning;
    return false;
  }
  return QCoreApplication::installTranslator(översättning);
}

}  // namespace lönvimra
