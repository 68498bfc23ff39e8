/*
 * Draws the year's bars: a title across the top, then twelve month slots along a base line. Each
 * slot has its month name below and, when its share is positive, a bar with its label above. sätt
 * copies the chart, updates the description for screen readers, and repaints.
 */
#include "qt/Stapeldiagram.h"

#include <QPainter>
#include <cmath>

namespace lönvimra {

Stapeldiagram::Stapeldiagram(QWidget* förälder) : QWidget(förälder) {
  setObjectName(QStringLiteral("diagram"));
  setAccessibleName(QString::fromUtf8(Årsdiagram::rubrik));
  setMinimumHeight(120);
}

void Stapeldiagram::sätt(const Årsdiagram& diagram) {
  diagram_ = diagram;
  setAccessibleDescription(QString::fromStdString(diagram_.beskrivning));
  update();
}

void Stapeldiagram::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = fontMetrics();
  const int textHöjd = fm.height();
  // This leaves a line of text at the top for the title and one at the bottom for the month names.
  const QRect yta = rect().adjusted(8, textHöjd + 4, -8, -(textHöjd + 4));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(Årsdiagram::rubrik));

  // For example, a 600-pixel widget gives a 584-pixel area, a step of about 48.7 and bars 42 wide.
  const double steg = yta.width() / 12.0;
  p.drawLine(yta.bottomLeft(), yta.bottomRight());
  for (int m = 0; m < 12; ++m) {
    const int x = yta.left() + static_cast<int>(std::lround(m * steg));
    const int bredd = static_cast<int>(steg) - 6;
    const QRect etikett(x, yta.bottom() + 2, static_cast<int>(steg), textHöjd);
    const Diagramstapel& s = diagram_.staplar[static_cast<std::size_t>(m)];
    p.drawText(etikett, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(s.månad));
    if (s.andel <= 0) continue;
    // Taking one text height off means a bar with share 1 still leaves room for its label inside
    // the area.
    const int höjd = static_cast<int>(std::lround((yta.height() - textHöjd) * s.andel));
    const QRect stapel(x + 3, yta.bottom() - höjd, bredd, höjd);
    p.fillRect(stapel, QColor(0x2E, 0x6D, 0xB4));
    p.drawText(QRect(x, stapel.top() - textHöjd, static_cast<int>(steg), textHöjd), Qt::AlignHCenter | Qt::AlignBottom,
               QString::fromStdString(s.etikett));
  }
}

}  // namespace lönvimra
