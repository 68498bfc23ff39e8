#include "qt/Värdeetikett.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace lönvimra {

namespace {

// Qt names a label without text after the frame around it ("Utgifter");
// an empty figure is no frame's title.
class VärdeFörSkärmläsare : public QAccessibleWidget {
 public:
  explicit VärdeFörSkärmläsare(Värdeetikett* l) : QAccessibleWidget(l, QAccessible::StaticText), l_(l) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return l_->text();
    return QAccessibleWidget::text(t);
  }

 private:
  Värdeetikett* l_;
};

QAccessibleInterface* skärmläsarfabrik(const QString&, QObject* o) {
  if (auto* l = dynamic_cast<Värdeetikett*>(o)) return new VärdeFörSkärmläsare(l);
  return nullptr;
}

}  // namespace

Värdeetikett::Värdeetikett(QWidget* förälder) : QLabel(förälder) {
  setTextFormat(Qt::PlainText);
  // Room for the line that paintEvent draws.
  setContentsMargins(1, 1, 1, 1);
}

void Värdeetikett::installeraTillgänglighet() { QAccessible::installFactory(skärmläsarfabrik); }

void Värdeetikett::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  // A style's sunken panel is drawn half in the light shade, which a tab
  // page's own light background swallows; one dark line shows everywhere.
  QPainter m(this);
  m.setPen(palette().color(QPalette::Dark));
  m.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lönvimra
