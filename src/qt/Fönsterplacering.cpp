#include "qt/Fönsterplacering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>

namespace lönvimra {

namespace {

constexpr int Mellanrum = 8;  // pixels between the two frames

// The frame the window manager puts around a window that is not shown yet
// is not known before it is; a shown window of the program's own tells it.
QMargins ramFör(const QWidget& w, const QWidget& granne) {
  for (const QWidget* känd : {&w, &granne})
    if (känd->isVisible() && känd->windowHandle()) {
      const QMargins m = känd->windowHandle()->frameMargins();
      if (!m.isNull()) return m;
    }
  return {4, 26, 4, 4};  // a usual title bar and border
}

QRect yttre(const QWidget& w, const QMargins& ram) {
  const QSize storlek = w.isVisible() ? w.size() : w.sizeHint().expandedTo(w.minimumSize());
  return QRect(w.pos(), storlek + QSize(ram.left() + ram.right(), ram.top() + ram.bottom()));
}

int överlapp(const QRect& a, const QRect& b) {
  const QRect s = a.intersected(b);
  return s.isEmpty() ? 0 : s.width() * s.height();
}

}  // namespace

void placeraBredvid(QWidget& fönster, const QWidget& granne, bool föredraVänster) {
  QScreen* skärm = granne.screen() ? granne.screen() : QGuiApplication::primaryScreen();
  if (!skärm) return;
  const QRect yta = skärm->availableGeometry();
  const QMargins ram = ramFör(fönster, granne);
  QRect egen = yttre(fönster, ram);
  // A neighbour not shown yet has been put where it will open.
  const QRect g = granne.isVisible() ? granne.frameGeometry() : yttre(granne, ram);

  const int y = std::clamp(g.top(), yta.top(), std::max(yta.top(), yta.bottom() + 1 - egen.height()));
  const int x = std::clamp(g.left(), yta.left(), std::max(yta.left(), yta.right() + 1 - egen.width()));
  const QPoint vänsterOm(g.left() - Mellanrum - egen.width(), y);
  const QPoint högerOm(g.right() + 1 + Mellanrum, y);
  const std::array<QPoint, 4> förslag = {föredraVänster ? vänsterOm : högerOm, föredraVänster ? högerOm : vänsterOm,
                                         QPoint(x, g.bottom() + 1 + Mellanrum),
                                         QPoint(x, g.top() - Mellanrum - egen.height())};
  QPoint bäst = förslag[0];
  int minst = -1;
  for (const QPoint& p : förslag) {
    QRect r = egen;
    r.moveTopLeft(p);
    if (yta.contains(r)) {
      bäst = p;
      break;
    }
    // No room: pushed onto the screen, and of those the one that hides
    // the least of the neighbour.
    r.moveLeft(std::clamp(r.left(), yta.left(), std::max(yta.left(), yta.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), yta.top(), std::max(yta.top(), yta.bottom() + 1 - r.height())));
    const int ö = överlapp(r, g);
    if (minst < 0 || ö < minst) {
      minst = ö;
      bäst = r.topLeft();
    }
  }
  // move() places the frame's corner, as the window manager reads it.
  fönster.move(bäst);
}

void placeraFörst(QWidget& fönster, const std::optional<QPoint>& sparat) {
  const QMargins ram = ramFör(fönster, fönster);
  const QSize storlek = fönster.sizeHint().expandedTo(fönster.minimumSize());
  if (sparat) {
    // The title bar must stay within reach of the mouse: a screen that was
    // there the last time may be gone.
    const QRect list(sparat->x(), sparat->y() - ram.top(), storlek.width(), ram.top());
    for (QScreen* s : QGuiApplication::screens())
      if (s->availableGeometry().intersected(list).width() >= 100 && s->availableGeometry().contains(list.topLeft())) {
        fönster.setGeometry(QRect(*sparat, storlek));
        return;
      }
  }
  QScreen* skärm = QGuiApplication::primaryScreen();
  if (!skärm) return;
  const QRect yta = skärm->availableGeometry();
  const int yttreHöjd = storlek.height() + ram.top() + ram.bottom();
  fönster.setGeometry(QRect(
      QPoint(yta.left() + ram.left(), yta.top() + std::max(0, (yta.height() - yttreHöjd) / 2) + ram.top()), storlek));
}

}  // namespace lönvimra
