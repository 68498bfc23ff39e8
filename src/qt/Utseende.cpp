#include "qt/Utseende.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "qt/Pilpar.h"
#include "qt/Värdeetikett.h"

namespace lönvimra {

namespace {

// The icon of a menu bar's overflow button, which every menu bar makes and
// a fixed window never shows. Reading its image files only when it is first
// drawn keeps a start from loading every image format plugin to read them.
class SenIkon : public QIconEngine {
 public:
  SenIkon(const QStyle* stil, QStyle::StandardPixmap vilken, const QWidget* w) : stil_(stil), vilken_(vilken), w_(w) {}

  void paint(QPainter* m, const QRect& r, QIcon::Mode läge, QIcon::State tillstånd) override {
    ikon().paint(m, r, Qt::AlignCenter, läge, tillstånd);
  }
  QSize actualSize(const QSize& storlek, QIcon::Mode läge, QIcon::State tillstånd) override {
    return ikon().actualSize(storlek, läge, tillstånd);
  }
  QPixmap pixmap(const QSize& storlek, QIcon::Mode läge, QIcon::State tillstånd) override {
    return ikon().pixmap(storlek, läge, tillstånd);
  }
  QPixmap scaledPixmap(const QSize& storlek, QIcon::Mode läge, QIcon::State tillstånd, qreal skala) override {
    return ikon().pixmap(storlek / skala, skala, läge, tillstånd);
  }
  QList<QSize> availableSizes(QIcon::Mode läge, QIcon::State tillstånd) override {
    return ikon().availableSizes(läge, tillstånd);
  }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new SenIkon(*this); }

 private:
  const QIcon& ikon() {
    if (ikon_.isNull()) ikon_ = stil_->standardIcon(vilken_, nullptr, w_);
    return ikon_;
  }

  const QStyle* stil_;
  QStyle::StandardPixmap vilken_;
  QPointer<const QWidget> w_;
  QIcon ikon_;
};

// Fusion draws a group box's frame from an image in Qt's resources, through
// QPixmap's cache. Qt would load every image format plugin to ask whether
// one of them reads it; read here as the PNG it is and put in the cache
// under the name QPixmap looks for, it is there when the first frame asks.
// Should the name not match, Qt reads the image itself, as before.
void läggRamenICachen() {
  static const QString fil = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
  static const QString nyckel = [] {
    const QFileInfo info(fil);
    // Qt writes each number's bytes from the lowest, each byte's low digit first.
    const auto hex = [](quint64 v, int siffror) {
      QString t = QString::number(v, 16).rightJustified(siffror, u'0');
      std::reverse(t.begin(), t.end());
      return t;
    };
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           hex(static_cast<quint32>(info.lastModified().toSecsSinceEpoch()), 8) + hex(info.size(), 16) + hex(0, 8);
  }();
  QPixmap ram;
  if (QPixmapCache::find(nyckel, &ram)) return;
  QImageReader läsare(fil, "png");
  läsare.setAutoDetectImageFormat(false);
  const QImage bild = läsare.read();
  if (!bild.isNull()) QPixmapCache::insert(nyckel, QPixmap::fromImage(bild));
}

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

  QIcon standardIcon(StandardPixmap vilken, const QStyleOption* o, const QWidget* w) const override {
    if (!o && vilken == SP_ToolBarHorizontalExtensionButton) return QIcon(new SenIkon(baseStyle(), vilken, w));
    return QProxyStyle::standardIcon(vilken, o, w);
  }

  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* m, const QWidget* w) const override {
    if (e == PE_FrameGroupBox) läggRamenICachen();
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
