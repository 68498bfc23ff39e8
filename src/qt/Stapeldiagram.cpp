#include "qt/Stapeldiagram.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "arkiv/Månadspost.h"
#include "arkiv/Årstabell.h"

namespace lönvimra {

Stapeldiagram::Stapeldiagram(QWidget* förälder) : QWidget(förälder) {
  setObjectName(QStringLiteral("diagram"));
  setAccessibleName(QStringLiteral("Nettolön per månad"));
  setMinimumHeight(120);
}

void Stapeldiagram::sätt(const std::array<std::optional<double>, 12>& värden) {
  värden_ = värden;
  // What the bars show, for a screen reader.
  QString beskrivning;
  for (int m = 0; m < 12; ++m)
    if (värden_[static_cast<std::size_t>(m)])
      beskrivning += QStringLiteral("%1 %2. ").arg(
          QString::fromUtf8(månadensNamn(m + 1)),
          QString::fromStdString(Årstabell::text(Nettolön, värden_[static_cast<std::size_t>(m)])));
  setAccessibleDescription(beskrivning.isEmpty() ? QStringLiteral("Inga sparade månader") : beskrivning);
  update();
}

void Stapeldiagram::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = fontMetrics();
  const int textHöjd = fm.height();
  const QRect yta = rect().adjusted(8, textHöjd + 4, -8, -(textHöjd + 4));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Nettolön per månad"));

  double störst = 0;
  for (const auto& v : värden_)
    if (v) störst = std::max(störst, *v);
  const double steg = yta.width() / 12.0;
  p.drawLine(yta.bottomLeft(), yta.bottomRight());
  for (int m = 0; m < 12; ++m) {
    const int x = yta.left() + static_cast<int>(std::lround(m * steg));
    const int bredd = static_cast<int>(steg) - 6;
    const QRect etikett(x, yta.bottom() + 2, static_cast<int>(steg), textHöjd);
    QString namn = QString::fromUtf8(månadensNamn(m + 1)).left(3);
    p.drawText(etikett, Qt::AlignHCenter | Qt::AlignTop, namn);
    const auto& v = värden_[static_cast<std::size_t>(m)];
    if (!v || *v <= 0 || störst <= 0) continue;
    const int höjd = static_cast<int>(std::lround((yta.height() - textHöjd) * (*v / störst)));
    const QRect stapel(x + 3, yta.bottom() - höjd, bredd, höjd);
    p.fillRect(stapel, QColor(0x2E, 0x6D, 0xB4));
    // Whole kronor, rounded from the figure the table shows: 22369,73 is 22370.
    const std::int64_t öre = std::llround(*v * 100);
    p.drawText(QRect(x, stapel.top() - textHöjd, static_cast<int>(steg), textHöjd), Qt::AlignHCenter | Qt::AlignBottom,
               QString::number((öre + 50) / 100));
  }
}

}  // namespace lönvimra
