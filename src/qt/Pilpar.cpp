/*
 * Builds the horizontal up-down control from two auto-repeating arrow buttons that fill the widget
 * inside a two-pixel frame. Buttons, keys and the wheel all call the step function given to the
 * constructor. Screen readers read the value and limits from the Kontroll through a value
 * interface, and värdeÄndrat tells them when the value changes. The frame stays empty except for
 * the focus mark that paintEvent draws.
 */
#include "qt/Pilpar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdlib>

#include "ui/kontroll.h"

namespace lönvimra {

namespace {

constexpr int Sidsteg = 10;  // PageUp and PageDown
constexpr int Fokusram = 2;  // pixels around the arrows

// What a screen reader asks of a spin control: its value and limits.
class PilparFörSkärmläsare : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // Reports itself as a spin box, so screen readers announce it as one.
  explicit PilparFörSkärmläsare(Pilpar* p) : QAccessibleWidget(p, QAccessible::SpinBox), p_(p) {}

  // Handing out the value interface lets a screen reader call currentValue and the limits below.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(p_->kontroll().värde());
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return p_->kontroll().värde(); }
  void setCurrentValue(const QVariant&) override {}  // only the arrows move it, as for a user
  QVariant maximumValue() const override { return p_->kontroll().dekl().max; }
  QVariant minimumValue() const override { return p_->kontroll().dekl().min; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  Pilpar* p_;
};

// Answers nullptr for anything that is not a Pilpar, so Qt falls back to its usual interfaces for
// every other widget.
QAccessibleInterface* skärmläsarfabrik(const QString&, QObject* o) {
  if (auto* p = dynamic_cast<Pilpar*>(o)) return new PilparFörSkärmläsare(p);
  return nullptr;
}

// NoFocus keeps the focus on the Pilpar when an arrow is clicked, so the focus mark and the keys
// stay with the control.
QToolButton* pil(Qt::ArrowType riktning, const QString& namn, QWidget* förälder) {
  auto* b = new QToolButton(förälder);
  b->setArrowType(riktning);
  b->setAutoRepeat(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setObjectName(namn);
  b->setAccessibleName(namn);
  return b;
}

}  // namespace

Pilpar::Pilpar(Kontroll& k, std::function<void(int)> steg, QWidget* förälder)
    : QWidget(förälder), k_(k), steg_(std::move(steg)) {
  setFocusPolicy(Qt::StrongFocus);
  vänster_ = pil(Qt::LeftArrow, QStringLiteral("ner"), this);
  höger_ = pil(Qt::RightArrow, QStringLiteral("upp"), this);
  connect(vänster_, &QToolButton::clicked, this, [this] { steg_(-1); });
  connect(höger_, &QToolButton::clicked, this, [this] { steg_(+1); });
}

// Registers the factory for the whole application, so it affects every Pilpar.
void Pilpar::installeraTillgänglighet() { QAccessible::installFactory(skärmläsarfabrik); }

void Pilpar::värdeÄndrat() {
  QAccessibleValueChangeEvent händelse(this, k_.värde());
  QAccessible::updateAccessibility(&händelse);
}

void Pilpar::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: steg_(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Up: steg_(+1); break;
    case Qt::Key_PageDown: steg_(-Sidsteg); break;
    case Qt::Key_PageUp: steg_(+Sidsteg); break;
    // Unhandled keys go to QWidget, so Tab still moves the focus on.
    default: QWidget::keyPressEvent(e);
  }
}

void Pilpar::wheelEvent(QWheelEvent* e) {
  // A horizontal control turns with either wheel; a notch is 120.
  const QPoint vinkel = e->angleDelta();
  // The stronger axis counts, and any remainder carries over. For example, three deltas of 40
  // reach 120 on the third and step once, leaving 0. A delta of -150 steps down once and keeps
  // -30.
  hjul_ += std::abs(vinkel.y()) >= std::abs(vinkel.x()) ? vinkel.y() : vinkel.x();
  for (; hjul_ >= 120; hjul_ -= 120) steg_(+1);
  for (; hjul_ <= -120; hjul_ += 120) steg_(-1);
  // Accepting keeps the wheel from scrolling a parent as well.
  e->accept();
}

void Pilpar::resizeEvent(QResizeEvent*) {
  // A frame's width around the arrows for the focus mark.
  const QRect inne = rect().adjusted(Fokusram, Fokusram, -Fokusram, -Fokusram);
  // For example, width 101 gives an inner width of 97, so the left arrow is 48 wide and the right
  // one 49.
  const int halv = inne.width() / 2;
  vänster_->setGeometry(inne.left(), inne.top(), halv, inne.height());
  höger_->setGeometry(inne.left() + halv, inne.top(), inne.width() - halv, inne.height());
}

void Pilpar::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  // A plain line in the selection colour: the style's own focus frame is
  // too faint around two small buttons.
  QPainter m(this);
  m.setPen(QPen(palette().color(QPalette::Highlight), Fokusram));
  // A pen two pixels wide is centred on its path, so insetting by half a pixel-width keeps the
  // whole line inside the free frame.
  m.drawRect(QRectF(rect()).adjusted(Fokusram / 2.0, Fokusram / 2.0, -Fokusram / 2.0, -Fokusram / 2.0));
}

void Pilpar::focusInEvent(QFocusEvent* e) {
  // The mark depends on focus, so a focus change needs a repaint.
  update();
  QWidget::focusInEvent(e);
}

void Pilpar::focusOutEvent(QFocusEvent* e) {
  update();
  QWidget::focusOutEvent(e);
}

}  // namespace lönvimra
