#include "qt/Fönster.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "common/tal.h"
#include "qt/Pilpar.h"
#include "qt/Qtplattform.h"
#include "qt/Tangentbord.h"
#include "qt/Värdeetikett.h"
#include "startup/Program.h"
#include "ui/formulär.h"

namespace lönvimra {

namespace {

// The windows were designed in twips; 15 to a pixel at the dialog font's
// 96 dots per inch. Qt's high-DPI scaling takes it from there.
int px(double twips) { return heltalInomGränser(twips / 15.0); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A box's maximum length holds back typing and pasting only; text that the
// program sets may be longer. A paste that would overrun the box keeps as
// much of itself as fits, as the old boxes did. The validator sees the new
// text only, so it keeps the length that the box had before the edit.
class Längdgräns : public QValidator {
 public:
  Längdgräns(QLineEdit* ruta, int max) : QValidator(ruta), max_(max) {
    connect(ruta, &QLineEdit::textChanged, this, [this](const QString& t) { förra_ = static_cast<int>(t.size()); });
  }
  // While the program sets the text, nothing is held back.
  void släpp(bool fritt) { fritt_ = fritt; }

  State validate(QString& text, int& pos) const override {
    if (fritt_) return Acceptable;
    const int gräns = std::max(max_, förra_);
    const int över = static_cast<int>(text.size()) - gräns;
    if (över > 0) {
      const int från = std::max(0, pos - över);
      text.remove(från, pos - från);
      pos = från;
      if (text.size() > gräns) text.truncate(gräns);
    }
    return Acceptable;
  }

 private:
  int max_;
  int förra_ = 0;
  bool fritt_ = false;
};

// A straight line, drawn on its container beneath the controls. Its widget
// covers the line's bounding box and lets the mouse through.
class Linjewidget : public QWidget {
 public:
  Linjewidget(Kontroll& k, QWidget* förälder) : QWidget(förälder), k_(k) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void läge() {
    const int w = std::max(1, k_.dekl().linjebredd);
    const int x1 = px(k_.x1()), y1 = px(k_.y1()), x2 = px(k_.x2()), y2 = px(k_.y2());
    setGeometry(std::min(x1, x2) - w, std::min(y1, y2) - w, std::abs(x2 - x1) + 2 * w + 1,
                std::abs(y2 - y1) + 2 * w + 1);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const int w = std::max(1, k_.dekl().linjebredd);
    const int x1 = px(k_.x1()), y1 = px(k_.y1()), x2 = px(k_.x2()), y2 = px(k_.y2());
    if (x1 == x2 && y1 == y2) return;  // a bar of no height shows nothing
    const auto rgb = k_.dekl().färg;
    const QColor färg =
        rgb == 0 ? palette().color(QPalette::WindowText) : QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    QPainter m(this);
    m.setPen(QPen(färg, w, Qt::SolidLine, Qt::FlatCap));
    const QPoint o(std::min(x1, x2) - w, std::min(y1, y2) - w);
    m.drawLine(QPoint(x1, y1) - o, QPoint(x2, y2) - o);
  }

 private:
  Kontroll& k_;
};

Qt::Alignment justering(const KontrollDekl& d) {
  switch (d.justering) {
    case Justering::Centrerad: return Qt::AlignHCenter;
    case Justering::Höger: return Qt::AlignRight;
    case Justering::Vänster: break;
  }
  return Qt::AlignLeft;
}

bool ärCaption(const Kontroll& k) {
  return (k.slag() == Slag::Etikett && !k.dekl().kant) || k.slag() == Slag::Kryssruta;
}

// A caption names something only when it has a word in it; the tax
// control's "-" and "+" are signs, not names.
bool harBokstav(const std::string& text) {
  const QString t = qs(text);
  return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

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

bool sammaPlats(const KontrollDekl& a, const KontrollDekl& b) { return a.behållare == b.behållare && a.flik == b.flik; }

}  // namespace

Fönster::Fönster(Qtplattform& plattform, Formulär& form, QWidget* förälder)
    : QMainWindow(förälder, förälder ? Qt::Dialog : Qt::Window), plattform_(plattform), form_(form) {
  setObjectName(qs(form.namn()));
  yta_ = new QWidget(this);
  yta_->setObjectName(QStringLiteral("yta"));
  yta_->setFixedSize(px(form.dekl().bredd), px(form.dekl().höjd));
  setCentralWidget(yta_);
  bygg();
  byggMenyer();
  namnGeFörSkärmläsare();
  new Tangentbord(plattform_, *this);
  // Fixed windows: the client area is the declared size, below the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

QWidget* Fönster::widget(const Kontroll& k) const {
  auto it = widgetar_.find(&k);
  return it == widgetar_.end() ? nullptr : it->second;
}

QWidget* Fönster::behållare(const Kontroll& k) const {
  if (k.dekl().behållare.empty()) return yta_;
  if (auto* b = form_.hitta(k.dekl().behållare))
    if (auto* w = widget(*b)) return w;
  return yta_;
}

void Fönster::bygg() {
  for (const auto& kp : form_.kontroller()) {
    Kontroll& k = *kp;
    const KontrollDekl& d = k.dekl();
    if (d.slag == Slag::Meny || d.slag == Slag::Menyavdelare) continue;
    QWidget* i = behållare(k);
    QWidget* w = nullptr;
    // Every user action makes its window the active one first, then goes to
    // the core at once.
    auto användare = [this](auto&& steg) {
      plattform_.kör([&] {
        form_.program().aktivera(form_);
        steg();
      });
    };
    switch (d.slag) {
      case Slag::Ram:
        if (d.text.empty()) {
          auto* f = new QFrame(i);
          f->setFrameStyle(QFrame::HLine | QFrame::Sunken);
          w = f;
        } else {
          w = new QGroupBox(i);
        }
        break;
      case Slag::Etikett: {
        auto* l = d.kant ? new Värdeetikett(i) : new QLabel(i);
        l->setTextFormat(Qt::PlainText);
        if (d.kant) {
          l->setWordWrap(d.radbryt);
          l->setAlignment(justering(d) | (d.radbryt ? Qt::AlignTop : Qt::AlignVCenter));
          l->setIndent(2);
        } else {
          // A caption wraps within its width, as the window was designed.
          l->setWordWrap(true);
          l->setAlignment(justering(d) | Qt::AlignTop);
        }
        w = l;
        break;
      }
      case Slag::Textruta: {
        auto* t = new QLineEdit(i);
        if (d.maxLängd > 0) t->setValidator(new Längdgräns(t, d.maxLängd));
        connect(t, &QLineEdit::textEdited, this,
                [&k, användare](const QString& text) { användare([&] { k.skriv(text.toStdString()); }); });
        // The focus left the box, or the user pressed Return in it. Leaving
        // may be on the way to another window, which must not be made
        // the active one by it.
        connect(t, &QLineEdit::editingFinished, this, [this, &k] { plattform_.kör([&] { k.redigeringKlar(); }); });
        w = t;
        break;
      }
      case Slag::Kombiruta: {
        auto* c = new QComboBox(i);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->setMaxVisibleItems(14);
        connect(c, &QComboBox::activated, this,
                [&k, användare](int index) { användare([&] { k.sättListIndex(index); }); });
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [&k, användare](const QString& text) { användare([&] { k.sättText(text.toStdString()); }); });
        w = c;
        break;
      }
      case Slag::Kryssruta: {
        auto* c = new QCheckBox(i);
        connect(c, &QCheckBox::clicked, this, [this, &k, användare] {
          användare([&] { k.sättVärde(k.värde() == 1 ? 0 : 1); });
          visa(k);  // a click on an unchanged box must not leave it showing otherwise
        });
        w = c;
        break;
      }
      case Slag::Alternativ: {
        auto* r = new QRadioButton(i);
        // The core keeps each group to one choice; Qt's own grouping knows
        // nothing of groups by name.
        r->setAutoExclusive(false);
        connect(r, &QRadioButton::clicked, this, [this, &k, användare] {
          användare([&] { k.sättVärde(1); });
          visa(k);
        });
        w = r;
        break;
      }
      case Slag::Knapp: {
        auto* b = new QPushButton(i);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, &k, användare] { användare([&] { form_.klick(k); }); });
        w = b;
        break;
      }
      case Slag::Flikar: {
        auto* f = new QTabWidget(i);
        for (const auto& sida : d.flikar) f->addTab(new QWidget, qs(sida));
        connect(f, &QTabWidget::currentChanged, this, [this, &k, användare](int sida) {
          användare([&] { k.sättVärde(sida); });
          visa(k);
        });
        w = f;
        break;
      }
      case Slag::Snurra:
        w = new Pilpar(
            k, [&k, användare](int steg) { användare([&] { k.sättVärde(k.värde() + steg); }); }, i);
        break;
      case Slag::Linje: {
        auto* l = new Linjewidget(k, i);
        l->lower();
        w = l;
        break;
      }
      case Slag::Meny:
      case Slag::Menyavdelare: break;
    }
    if (!w) continue;
    w->setObjectName(qs(d.fulltNamn()));
    if (d.slag != Slag::Linje) w->setGeometry(px(d.x), px(d.y), px(d.b), px(d.h));
    if (!d.tips.empty()) w->setToolTip(qs(d.tips));
    if (!d.teckensnitt.namn.empty()) {
      QFont f(qs(d.teckensnitt.namn));
      f.setPointSizeF(d.teckensnitt.storlek);
      f.setBold(d.teckensnitt.fet);
      w->setFont(f);
    }
    widgetar_.emplace(&k, w);
  }

  // The declared order in which the controls take the focus.
  const auto& ordning = form_.dekl().tabbordning;
  for (std::size_t n = 1; n < ordning.size(); ++n) {
    auto* a = form_.hitta(ordning[n - 1]);
    auto* b = form_.hitta(ordning[n]);
    if (a && b && widget(*a) && widget(*b)) QWidget::setTabOrder(widget(*a), widget(*b));
  }
}

void Fönster::byggMenyer() {
  for (const auto& kp : form_.kontroller()) {
    Kontroll& k = *kp;
    const KontrollDekl& d = k.dekl();
    if (d.slag != Slag::Meny && d.slag != Slag::Menyavdelare) continue;
    const bool harUndermeny = std::any_of(form_.kontroller().begin(), form_.kontroller().end(),
                                          [&](const auto& b) { return b->dekl().behållare == d.namn; });
    QMenu* förälder = nullptr;
    if (!d.behållare.empty()) {
      auto* f = form_.hitta(d.behållare);
      auto it = f ? menyer_.find(f) : menyer_.end();
      if (it == menyer_.end()) continue;
      förälder = qobject_cast<QMenu*>(it->second);
    }
    if (d.slag == Slag::Menyavdelare) {
      if (förälder) menyer_.emplace(&k, förälder->addSeparator());
      continue;
    }
    if (harUndermeny) {
      QMenu* m = förälder ? förälder->addMenu(qs(d.text)) : menuBar()->addMenu(qs(d.text));
      m->setObjectName(qs(d.fulltNamn()));
      menyer_.emplace(&k, m);
    } else {
      QAction* a = förälder ? förälder->addAction(qs(d.text)) : menuBar()->addAction(qs(d.text));
      a->setObjectName(qs(d.fulltNamn()));
      connect(a, &QAction::triggered, this, [this, &k] {
        plattform_.kör([&] {
          form_.program().aktivera(form_);
          form_.klick(k);
        });
      });
      menyer_.emplace(&k, a);
    }
  }
}

// A box, list or spin control is named by the caption beside it, or else by
// its tooltip; a value label keeps its shown text as its name and is
// described by the caption beside it and the heading above it.
void Fönster::namnGeFörSkärmläsare() {
  auto bredvid = [this](const KontrollDekl& d) -> const Kontroll* {
    const Kontroll* bäst = nullptr;
    for (const auto& kp : form_.kontroller()) {
      const auto& a = kp->dekl();
      if (!ärCaption(*kp) || !harBokstav(kp->text()) || !sammaPlats(a, d) || &a == &d) continue;
      // On the same row: the middle of one lies within the other's height.
      const int mittA = a.y + a.h / 2, mittD = d.y + d.h / 2;
      const bool sammaRad = (mittD >= a.y && mittD < a.y + a.h) || (mittA >= d.y && mittA < d.y + d.h);
      if (sammaRad && a.x + a.b <= d.x + 30 && (!bäst || a.x > bäst->dekl().x)) bäst = kp.get();
    }
    return bäst;
  };
  auto ovanför = [this](const KontrollDekl& d) -> const Kontroll* {
    const Kontroll* bäst = nullptr;
    for (const auto& kp : form_.kontroller()) {
      const auto& a = kp->dekl();
      if (kp->slag() != Slag::Etikett || a.kant || a.text.empty() || !sammaPlats(a, d)) continue;
      const bool sammaKolumn = a.x < d.x + d.b && d.x < a.x + a.b;
      if (sammaKolumn && a.y + a.h <= d.y + 30 && (!bäst || a.y > bäst->dekl().y)) bäst = kp.get();
    }
    return bäst;
  };
  auto ren = [](const std::string& s) { return qs(s).remove(QLatin1Char('&')); };
  for (auto& [k, w] : widgetar_) {
    const auto& d = k->dekl();
    if (d.slag == Slag::Textruta || d.slag == Slag::Kombiruta || d.slag == Slag::Snurra) {
      const Kontroll* c = bredvid(d);
      if (c && c->slag() == Slag::Etikett)
        w->setAccessibleName(ren(c->text()));
      else if (!d.tips.empty())
        w->setAccessibleName(qs(d.tips));
      else if (!d.text.empty())
        w->setAccessibleName(qs(d.text));
    } else if (d.slag == Slag::Etikett && d.kant) {
      QStringList delar;
      if (const Kontroll* c = bredvid(d)) delar << ren(c->text());
      if (const Kontroll* c = ovanför(d)) delar << ren(c->text());
      if (delar.isEmpty() && !d.tips.empty()) delar << qs(d.tips);
      w->setAccessibleDescription(delar.join(QStringLiteral(", ")));
    }
  }
}

bool Fönster::pålagdSynlig(const Kontroll& k) const {
  if (!k.synlig()) return false;
  // A control on a page of a tab control shows only while its page is in front.
  if (k.dekl().flik >= 0)
    if (auto* f = form_.hitta(k.dekl().behållare); f && f->slag() == Slag::Flikar) return f->värde() == k.dekl().flik;
  return true;
}

void Fönster::visaSidornasKontroller(Kontroll& flikar) {
  for (const auto& kp : form_.kontroller())
    if (kp->dekl().behållare == flikar.namn() && kp->dekl().flik >= 0)
      if (auto* w = widget(*kp)) {
        w->setVisible(pålagdSynlig(*kp));
        if (w->isVisibleTo(this)) w->raise();
      }
}

void Fönster::visa(Kontroll& k) {
  if (auto it = menyer_.find(&k); it != menyer_.end()) {
    if (auto* a = qobject_cast<QAction*>(it->second)) {
      // A separator is a plain line; a text would stand beside it.
      if (k.slag() != Slag::Menyavdelare) a->setText(qs(k.text()));
      a->setVisible(k.synlig());
    } else if (auto* m = qobject_cast<QMenu*>(it->second)) {
      m->setTitle(qs(k.text()));
      m->menuAction()->setVisible(k.synlig());
    }
    return;
  }
  QWidget* w = widget(k);
  if (!w) return;
  const QSignalBlocker tyst(w);
  const QString text = qs(k.text());
  switch (k.slag()) {
    case Slag::Ram:
      if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
      break;
    case Slag::Etikett: static_cast<QLabel*>(w)->setText(text); break;
    case Slag::Textruta: {
      auto* t = static_cast<QLineEdit*>(w);
      if (t->text() != text) {
        auto* gräns = const_cast<Längdgräns*>(dynamic_cast<const Längdgräns*>(t->validator()));
        if (gräns) gräns->släpp(true);
        t->setText(text);
        if (gräns) gräns->släpp(false);
      }
      break;
    }
    case Slag::Kombiruta: {
      auto* c = static_cast<QComboBox*>(w);
      const QSignalBlocker tystRuta(c->lineEdit());
      const auto& poster = k.poster();
      bool lika = c->count() == static_cast<int>(poster.size());
      for (int i = 0; lika && i < c->count(); ++i)
        lika = c->itemText(i) == qs(poster[static_cast<std::size_t>(i)].text) &&
               c->itemData(i).toInt() == poster[static_cast<std::size_t>(i)].data;
      if (!lika) {
        c->clear();
        for (const auto& p : poster) c->addItem(qs(p.text), p.data);
      }
      c->setCurrentIndex(k.listIndex());
      if (c->currentText() != text) c->setEditText(text);
      break;
    }
    case Slag::Kryssruta: {
      auto* c = static_cast<QCheckBox*>(w);
      c->setText(radbruten(c, text, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing));
      c->setAccessibleName(QString(text).remove(QLatin1Char('&')));
      c->setCheckState(k.värde() == 0 ? Qt::Unchecked : k.värde() == 2 ? Qt::PartiallyChecked : Qt::Checked);
      break;
    }
    case Slag::Alternativ: {
      auto* r = static_cast<QRadioButton*>(w);
      r->setText(radbruten(r, text, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing));
      r->setAccessibleName(QString(text).remove(QLatin1Char('&')));
      r->setChecked(k.värde() != 0);
      break;
    }
    case Slag::Knapp: static_cast<QPushButton*>(w)->setText(text); break;
    case Slag::Flikar:
      static_cast<QTabWidget*>(w)->setCurrentIndex(k.värde());
      visaSidornasKontroller(k);
      break;
    case Slag::Snurra: static_cast<Pilpar*>(w)->värdeÄndrat(); break;
    case Slag::Linje: static_cast<Linjewidget*>(w)->läge(); break;
    case Slag::Meny:
    case Slag::Menyavdelare: break;
  }
  w->setVisible(pålagdSynlig(k));
}

void Fönster::visaAllt() {
  setWindowTitle(qs(form_.titel()));
  for (const auto& kp : form_.kontroller()) visa(*kp);
  if (!fokusSatt_ && !form_.dekl().förstaFokus.empty()) {
    fokusSatt_ = true;
    if (auto* k = form_.hitta(form_.dekl().förstaFokus))
      if (auto* w = widget(*k)) w->setFocus();
  }
}

void Fönster::sättFokus(Kontroll& k) {
  auto* w = widget(k);
  if (!w) return;
  w->setFocus();
  // What the user types next replaces what the box holds, as when he tabs
  // into it: a rate of 45 typed into a box holding 50 must not read 5045.
  if (auto* t = qobject_cast<QLineEdit*>(w)) t->selectAll();
}

void Fönster::fokusFick(QWidget* w) {
  // A combo box's text field or a tab control's strip is part of its control.
  for (; w && w != this; w = w->parentWidget())
    for (auto& [k, kw] : widgetar_)
      if (kw == w) {
        form_.fokusFick(*const_cast<Kontroll*>(k));
        return;
      }
}

void Fönster::closeEvent(QCloseEvent* e) {
  // The core decides what closing does; it hides or unloads the window
  // through the platform, or ends the program.
  e->ignore();
  if (!plattform_.slut()) plattform_.kör([this] { form_.stängViaTitelrad(); });
  if (plattform_.slut()) e->accept();
}

bool Fönster::event(QEvent* e) {
  // Moving between the program's own windows activates the one moved to.
  // Coming back from another program activates the window that was active,
  // which the core already counts as active, so nothing runs twice.
  if (e->type() == QEvent::WindowActivate && !plattform_.slut() && form_.synlig())
    plattform_.kör([this] { form_.program().aktivera(form_); });
  return QMainWindow::event(e);
}

}  // namespace lönvimra
