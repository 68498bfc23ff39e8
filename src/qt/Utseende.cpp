#include "qt/Utseende.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "qt/Pilpar.h"
#include "qt/Värdeetikett.h"

namespace lönvimra {

void tillämpaUtseende() {
  // The windows' captions were fitted to the old 8-point sans-serif dialog
  // font; Liberation Sans has Arial's metrics, which come closest.
  if (auto* stil = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(stil);
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setPointSizeF(8);
  QApplication::setFont(font);
  Pilpar::installeraTillgänglighet();
  Värdeetikett::installeraTillgänglighet();
}

}  // namespace lönvimra
