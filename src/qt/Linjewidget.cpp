/*
 * Draws a declared line: läge sizes the widget to the line's box widened by the pen width, and
 * paintEvent draws the same ends shifted by that box's corner.
 */
#include "qt/Linjewidget.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/Bindning.h"
#include "ui/kontroll.h"

namespace lönvimra {

Linjewidget::Linjewidget(Kontroll& k, QWidget* förälder) : QWidget(förälder), k_(k) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Linjewidget::läge() {
  const int w = std::max(1, k_.dekl().linjebredd);
  const int x1 = px(k_.x1()), y1 = px(k_.y1()), x2 = px(k_.x2()), y2 = px(k_.y2());
  // Example: ends (10,20) and (110,20) at width 2 give a box at (8,18), 105 by 5 pixels, room for
  // the whole pen.
  setGeometry(std::min(x1, x2) - w, std::min(y1, y2) - w, std::abs(x2 - x1) + 2 * w + 1, std::abs(y2 - y1) + 2 * w + 1);
  update();
}

void Linjewidget::paintEvent(QPaintEvent*) {
  const int w = std::max(1, k_.dekl().linjebredd);
  const int x1 = px(k_.x1()), y1 = px(k_.y1()), x2 = px(k_.x2()), y2 = px(k_.y2());
  if (x1 == x2 && y1 == y2) return;  // a bar of no height shows nothing
  const auto rgb = k_.dekl().färg;
  // A colour of 0 takes the palette's text colour; any other is read as 0xRRGGBB.
  const QColor färg =
      rgb == 0 ? palette().color(QPalette::WindowText) : QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  QPainter m(this);
  m.setPen(QPen(färg, w, Qt::SolidLine, Qt::FlatCap));
  // The same corner that läge uses, so the drawn ends land inside the geometry set there.
  const QPoint o(std::min(x1, x2) - w, std::min(y1, y2) - w);
  m.drawLine(QPoint(x1, y1) - o, QPoint(x2, y2) - o);
}

}  // namespace lönvimra
