// The controls that hold a number the user steps: tab controls (the page in
// front) and up-down controls.
#include <QTabWidget>

#include "qt/Bindning.h"
#include "qt/Fönster.h"
#include "qt/Pilpar.h"
#include "ui/kontroll.h"

namespace lönvimra {

namespace {

// Keeps a tab control's front page and the control's value in step. A click on a tab sets the
// value, and showing the value brings its page to the front.
class Flikbindning : public Bindning {
 public:
  Flikbindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : f_(new QTabWidget(i)), fönster_(*stöd.fönster) {
    for (const auto& sida : k.dekl().flikar) f_->addTab(new QWidget, qs(sida));
    // After the user's change, the control is shown again, so the window's controls follow the
    // page now in front.
    QObject::connect(f_, &QTabWidget::currentChanged, f_, [&k, stöd](int sida) {
      stöd.användare([&] { k.sättVärde(sida); });
      stöd.visa(k);
    });
  }
  QWidget* widget() const override { return f_; }
  void visa(Kontroll& k, const QString&) override {
    // The value is the index of the page in front; the window then shows the controls that belong
    // to that page.
    f_->setCurrentIndex(k.värde());
    fönster_.visaSidornasKontroller(k);
  }

 private:
  QTabWidget* f_;
  Fönster& fönster_;
};

class Snurrbindning : public Bindning {
 public:
  // The up-down control reports a step, which is added to the current value: a step of 1 on a
  // value of 4 sets 5.
  Snurrbindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd)
      : p_(new Pilpar(
            k, [&k, stöd](int steg) { stöd.användare([&] { k.sättVärde(k.värde() + steg); }); }, i)) {}
  QWidget* widget() const override { return p_; }
  // The text is unused; the up-down control is only told that its value changed.
  void visa(Kontroll&, const QString&) override { p_->värdeÄndrat(); }

 private:
  Pilpar* p_;
};

}  // namespace

std::unique_ptr<Bindning> bindFlikar(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Flikbindning>(k, i, stöd);
}
std::unique_ptr<Bindning> bindSnurra(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Snurrbindning>(k, i, stöd);
}

}  // namespace lönvimra
