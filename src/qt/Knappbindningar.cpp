// The controls the user clicks: check boxes, option buttons and buttons.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <vector>

#include "qt/Bindning.h"
#include "qt/Fönster.h"
#include "ui/formulär.h"

namespace lönvimra {

namespace {

// Option buttons and check boxes wrap their captions over the lines their
// height holds, as the window was designed; Qt's buttons never wrap by
// themselves, so the breaks are put in here.
QString radbruten(QAbstractButton* b, const QString& text, QStyle::PixelMetric indikator,
                  QStyle::PixelMetric mellanrum) {
  const QFontMetrics fm(b->font());
  const int bredd =
      b->width() - b->style()->pixelMetric(indikator, nullptr, b) - b->style()->pixelMetric(mellanrum, nullptr, b) - 4;
  QString utan = text;
  utan.remove(QLatin1Char('&'));
  if (fm.horizontalAdvance(utan) <= bredd || b->height() < 2 * fm.lineSpacing()) return text;
  QStringList rader;
  QString rad;
  for (const QString& ord : text.split(QLatin1Char(' '))) {
    const QString längre = rad.isEmpty() ? ord : rad + QLatin1Char(' ') + ord;
    if (!rad.isEmpty() && fm.horizontalAdvance(QString(längre).remove(QLatin1Char('&'))) > bredd) {
      rader << rad;
      rad = ord;
    } else {
      rad = längre;
    }
  }
  rader << rad;
  return rader.join(QLatin1Char('\n'));
}

class Kryssrutebindning : public Bindning {
 public:
  Kryssrutebindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : c_(new QCheckBox(i)) {
    QObject::connect(c_, &QCheckBox::clicked, c_, [&k, stöd] {
      stöd.användare([&] { k.sättVärde(k.värde() == 1 ? 0 : 1); });
      stöd.visa(k);  // a click on an unchanged box must not leave it showing otherwise
    });
  }
  QWidget* widget() const override { return c_; }
  void visa(Kontroll& k, const QString& text) override {
    c_->setText(radbruten(c_, text, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
    c_->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    c_->setCheckState(k.värde() == 0 ? Qt::Unchecked : k.värde() == 2 ? Qt::PartiallyChecked : Qt::Checked);
  }

 private:
  QCheckBox* c_;
};

// The option buttons of the control's group, in the order declared: the
// same name in the same container.
std::vector<Kontroll*> gruppen(const Kontroll& k) {
  std::vector<Kontroll*> g;
  for (const auto& a : k.formulär().kontroller())
    if (a->slag() == Slag::Alternativ && a->namn() == k.namn() && a->dekl().behållare == k.dekl().behållare)
      g.push_back(a.get());
  return g;
}

// An option button whose arrow keys go to its group's neighbours.
class Alternativknapp : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void(int steg)> pil;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const auto mod = e->modifiers() & ~Qt::KeypadModifier;
    int steg = 0;
    if (mod == Qt::NoModifier) {
      if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Left) steg = -1;
      if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Right) steg = 1;
    }
    if (steg == 0 || !pil) return QRadioButton::keyPressEvent(e);
    pil(steg);
  }
};

class Alternativbindning : public Bindning {
 public:
  Alternativbindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : r_(new Alternativknapp(i)), stöd_(stöd) {
    // The core keeps each group to one choice; Qt's own grouping knows
    // nothing of groups by name.
    r_->setAutoExclusive(false);
    QObject::connect(r_, &QRadioButton::clicked, r_, [&k, stöd] {
      stöd.användare([&] { k.sättVärde(1); });
      stöd.visa(k);
    });
    // The arrows move within the group, wrapping round, and choose the
    // button they come to as a click on it does.
    r_->pil = [&k, stöd](int steg) {
      const auto g = gruppen(k);
      const auto här = static_cast<int>(std::find(g.begin(), g.end(), &k) - g.begin());
      const auto n = static_cast<int>(g.size());
      for (int i = 1; i < n; ++i) {
        auto* b = qobject_cast<QAbstractButton*>(
            stöd.fönster->widget(*g[static_cast<std::size_t>(((här + i * steg) % n + n) % n)]));
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        b->setFocus(Qt::TabFocusReason);
        b->click();
        return;
      }
    };
  }
  QWidget* widget() const override { return r_; }
  void visa(Kontroll& k, const QString& text) override {
    r_->setText(radbruten(r_, text, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
    r_->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    r_->setChecked(k.värde() != 0);
    tabbstopp(k);
  }

 private:
  // One Tab stop per group: the chosen button, or the first while none is.
  // The rest still take the focus from a click or an arrow.
  void tabbstopp(const Kontroll& k) const {
    const auto g = gruppen(k);
    const auto vald = std::find_if(g.begin(), g.end(), [](const Kontroll* b) { return b->värde() != 0; });
    const Kontroll* stopp = vald != g.end() ? *vald : g.front();
    for (const Kontroll* b : g)
      if (auto* w = stöd_.fönster->widget(*b)) w->setFocusPolicy(b == stopp ? Qt::StrongFocus : Qt::ClickFocus);
  }

  Alternativknapp* r_;
  Bindningsstöd stöd_;
};

class Knappbindning : public Bindning {
 public:
  Knappbindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : b_(new QPushButton(i)) {
    b_->setAutoDefault(false);
    QObject::connect(b_, &QPushButton::clicked, b_, [&k, stöd] { stöd.användare([&] { stöd.form->klick(k); }); });
  }
  QWidget* widget() const override { return b_; }
  void visa(Kontroll&, const QString& text) override { b_->setText(text); }

 private:
  QPushButton* b_;
};

}  // namespace

std::unique_ptr<Bindning> bindKryssruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Kryssrutebindning>(k, i, stöd);
}
std::unique_ptr<Bindning> bindAlternativ(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Alternativbindning>(k, i, stöd);
}
std::unique_ptr<Bindning> bindKnapp(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Knappbindning>(k, i, stöd);
}

}  // namespace lönvimra
