#include "qt/Tangentbord.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "qt/Fönster.h"
#include "qt/Qtplattform.h"
#include "startup/Program.h"
#include "ui/formulär.h"

namespace lönvimra {

namespace {

// Ctrl+Tab and Ctrl+PgDn go one tab on, Ctrl+Shift+Tab and Ctrl+PgUp one
// back; 0 for any other key.
int flikSteg(const QKeyEvent& e) {
  const auto mod = e.modifiers() & ~Qt::KeypadModifier;
  if (!(mod & Qt::ControlModifier) || (mod & (Qt::AltModifier | Qt::MetaModifier))) return 0;
  switch (e.key()) {
    case Qt::Key_Tab: return mod & Qt::ShiftModifier ? -1 : 1;
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return mod == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_PageUp: return mod == Qt::ControlModifier ? -1 : 0;
    default: return 0;
  }
}

}  // namespace

Tangentbord::Tangentbord(Qtplattform& plattform, Fönster& fönster)
    : QObject(&fönster), plattform_(plattform), fönster_(fönster) {
  // A key goes to the focused widget and on up its parents; only a filter
  // on the application hears it before any of them does.
  qApp->installEventFilter(this);
}

bool Tangentbord::eventFilter(QObject* mottagare, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !mottagare->isWidgetType() || plattform_.slut()) return false;
  auto* w = static_cast<QWidget*>(mottagare);
  // Popups (a combo box's list, a menu) and message boxes are windows of
  // their own and keep their keys.
  if (w->window() != &fönster_) return false;
  const auto& tangent = static_cast<const QKeyEvent&>(*e);
  Formulär& form = fönster_.formulär();
  bool använd = false;
  auto kör = [&](auto&& steg) {
    plattform_.kör([&] {
      form.program().aktivera(form);
      använd = steg();
    });
  };

  if (const int steg = flikSteg(tangent)) {
    kör([&] { return form.stegaFlik(steg); });
    return använd;
  }
  const auto mod = tangent.modifiers() & ~Qt::KeypadModifier;
  if ((tangent.key() == Qt::Key_Return || tangent.key() == Qt::Key_Enter) && mod == Qt::NoModifier) {
    // A button pressed with Enter acts as one pressed with the space bar.
    auto* knapp = qobject_cast<QPushButton*>(w);
    if (!knapp || !knapp->hasFocus() || !knapp->isEnabled()) return false;
    knapp->click();
    return true;
  }
  if (tangent.key() == Qt::Key_Escape && mod == Qt::NoModifier) {
    kör([&] { return form.Escape(); });
    return använd || plattform_.slut();
  }
  return false;
}

}  // namespace lönvimra
