#include "qt/Utseende.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "qt/Pilpar.h"
#include "qt/Värdeetikett.h"

namespace lönvimra {

namespace {

// Fusion, with its tall frames drawn a band at a time. Qt's raster engine
// hands every fill of 96 lines or more to its thread pool and waits for it;
// the frames of the main window's group boxes and tab control made 46 such
// hand-overs in its first paint, each a wake-up of another core that cost
// more than the drawing, and together a good part of the start. Clipped to
// bands lower than that, the frames come out pixel for pixel the same.
class Fusion : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  // A group box's frame is drawn piece by piece, a tab control's outline
  // with its two sides in one fill.
  static int band(PrimitiveElement e) {
    switch (e) {
      case PE_FrameGroupBox: return 90;
      case PE_FrameTabWidget: return 45;
      default: return 0;
    }
  }

  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* m, const QWidget* w) const override {
    const int höjd = band(e);
    if (höjd == 0 || o->rect.height() <= höjd) {
      QProxyStyle::drawPrimitive(e, o, m, w);
      return;
    }
    const QRect r = o->rect.adjusted(-2, -2, 2, 2);
    for (int y = r.top(); y <= r.bottom(); y += höjd) {
      m->save();
      m->setClipRect(QRect(r.left(), y, r.width(), höjd), Qt::IntersectClip);
      QProxyStyle::drawPrimitive(e, o, m, w);
      m->restore();
    }
  }
};

}  // namespace

void tillämpaUtseende() {
  // The windows' captions were fitted to the old 8-point sans-serif dialog
  // font; Liberation Sans has Arial's metrics, which come closest.
  if (auto* stil = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new Fusion(stil));
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setPointSizeF(8);
  QApplication::setFont(font);
  Pilpar::installeraTillgänglighet();
  Värdeetikett::installeraTillgänglighet();
}

}  // namespace lönvimra
