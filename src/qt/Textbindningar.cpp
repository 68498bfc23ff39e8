// The controls the user types into: text boxes and combo boxes.
#include <QComboBox>
#include <QLineEdit>

#include "qt/Bindning.h"
#include "qt/Längdgräns.h"
#include "ui/kontroll.h"

namespace lönvimra {

namespace {

class Textrutebindning : public Bindning {
 public:
  Textrutebindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : t_(new QLineEdit(i)) {
    if (k.dekl().maxLängd > 0) {
      gräns_ = new Längdgräns(t_, k.dekl().maxLängd);
      t_->setValidator(gräns_);
    }
    QObject::connect(t_, &QLineEdit::textEdited, t_,
                     [&k, stöd](const QString& text) { stöd.användare([&] { k.skriv(text.toStdString()); }); });
    // The focus left the box, or the user pressed Return in it. Leaving
    // may be on the way to another window, which must not be made
    // the active one by it.
    QObject::connect(t_, &QLineEdit::editingFinished, t_, [&k, stöd] { stöd.kör([&] { k.redigeringKlar(); }); });
  }
  QWidget* widget() const override { return t_; }
  void visa(Kontroll&, const QString& text) override {
    if (t_->text() == text) return;
    if (gräns_) gräns_->släpp(true);
    t_->setText(text);
    if (gräns_) gräns_->släpp(false);
  }

 private:
  QLineEdit* t_;
  Längdgräns* gräns_ = nullptr;
};

class Kombirutebindning : public Bindning {
 public:
  Kombirutebindning(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) : c_(new QComboBox(i)) {
    // The line edit setEditable would make; given this way, the drop-down
    // list is built when it first opens instead of with the window.
    auto* rad = new QLineEdit(c_);
    rad->setPalette(c_->palette());
    c_->setLineEdit(rad);
    c_->setInsertPolicy(QComboBox::NoInsert);
    c_->setCompleter(nullptr);
    c_->setMaxVisibleItems(14);
    QObject::connect(c_, &QComboBox::activated, c_,
                     [&k, stöd](int index) { stöd.användare([&] { k.sättListIndex(index); }); });
    QObject::connect(c_->lineEdit(), &QLineEdit::textEdited, c_,
                     [&k, stöd](const QString& text) { stöd.användare([&] { k.sättText(text.toStdString()); }); });
  }
  QWidget* widget() const override { return c_; }
  void visa(Kontroll& k, const QString& text) override {
    const QSignalBlocker tystRuta(c_->lineEdit());
    const auto& poster = k.poster();
    bool lika = c_->count() == static_cast<int>(poster.size());
    for (int i = 0; lika && i < c_->count(); ++i)
      lika = c_->itemText(i) == qs(poster[static_cast<std::size_t>(i)].text) &&
             c_->itemData(i).toInt() == poster[static_cast<std::size_t>(i)].data;
    if (!lika) {
      c_->clear();
      for (const auto& p : poster) c_->addItem(qs(p.text), p.data);
    }
    c_->setCurrentIndex(k.listIndex());
    if (c_->currentText() != text) c_->setEditText(text);
  }

 private:
  QComboBox* c_;
};

}  // namespace

std::unique_ptr<Bindning> bindTextruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Textrutebindning>(k, i, stöd);
}
std::unique_ptr<Bindning> bindKombiruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd) {
  return std::make_unique<Kombirutebindning>(k, i, stöd);
}

}  // namespace lönvimra
