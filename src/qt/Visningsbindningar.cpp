// The controls that only show: frames, labels and lines. The user cannot
// change them, so nothing goes back to the core.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include "qt/Bindning.h"
#include "qt/Linjewidget.h"
#include "qt/Värdeetikett.h"
#include "ui/kontroll.h"

namespace lönvimra {

namespace {

Qt::Alignment justering(const KontrollDekl& d) {
  switch (d.justering) {
    case Justering::Centrerad: return Qt::AlignHCenter;
    case Justering::Höger: return Qt::AlignRight;
    case Justering::Vänster: break;
  }
  return Qt::AlignLeft;
}

// A frame without a caption is drawn as a sunken line.
class Rambindning : public Bindning {
 public:
  Rambindning(Kontroll& k, QWidget* i) {
    if (k.dekl().text.empty()) {
      auto* f = new QFrame(i);
      f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      w_ = f;
    } else {
      w_ = grupp_ = new QGroupBox(i);
    }
  }
  QWidget* widget() const override { return w_; }
  void visa(Kontroll&, const QString& text) override {
    if (grupp_) grupp_->setTitle(text);
  }

 private:
  QWidget* w_ = nullptr;
  QGroupBox* grupp_ = nullptr;
};

class Etikettbindning : public Bindning {
 public:
  Etikettbindning(Kontroll& k, QWidget* i) {
    const KontrollDekl& d = k.dekl();
    l_ = d.kant ? new Värdeetikett(i) : new QLabel(i);
    l_->setTextFormat(Qt::PlainText);
    if (d.kant) {
      l_->setWordWrap(d.radbryt);
      l_->setAlignment(justering(d) | (d.radbryt ? Qt::AlignTop : Qt::AlignVCenter));
      l_->setIndent(2);
    } else {
      // A caption wraps within its width, as the window was designed.
      l_->setWordWrap(true);
      l_->setAlignment(justering(d) | Qt::AlignTop);
    }
  }
  QWidget* widget() const override { return l_; }
  void visa(Kontroll&, const QString& text) override { l_->setText(text); }

 private:
  QLabel* l_;
};

class Linjebindning : public Bindning {
 public:
  Linjebindning(Kontroll& k, QWidget* i) : l_(new Linjewidget(k, i)) { l_->lower(); }
  QWidget* widget() const override { return l_; }
  void visa(Kontroll&, const QString&) override { l_->läge(); }

 private:
  Linjewidget* l_;
};

}  // namespace

std::unique_ptr<Bindning> bindRam(Kontroll& k, QWidget* i) { return std::make_unique<Rambindning>(k, i); }
std::unique_ptr<Bindning> bindEtikett(Kontroll& k, QWidget* i) { return std::make_unique<Etikettbindning>(k, i); }
std::unique_ptr<Bindning> bindLinje(Kontroll& k, QWidget* i) { return std::make_unique<Linjebindning>(k, i); }

}  // namespace lönvimra
