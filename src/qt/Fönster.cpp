#include "qt/Fönster.h"

#include <QCloseEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>

#include "qt/Bindning.h"
#include "qt/Qtplattform.h"
#include "qt/Skärmläsarnamn.h"
#include "qt/Tangentbord.h"
#include "sida/Sidritning.h"
#include "startup/Program.h"
#include "ui/formulär.h"

namespace lönvimra {

Fönster::Fönster(Qtplattform& plattform, Formulär& form, QWidget* förälder)
    : QMainWindow(förälder, förälder ? Qt::Dialog : Qt::Window), plattform_(plattform), form_(form) {
  setObjectName(qs(form.namn()));
  yta_ = new QWidget(this);
  yta_->setObjectName(QStringLiteral("yta"));
  yta_->setFixedSize(px(form.dekl().bredd), px(form.dekl().höjd));
  setCentralWidget(yta_);
  bygg();
  byggMenyer();
  namnGeFörSkärmläsare(form_, [this](const Kontroll& k) { return widget(k); });
  new Tangentbord(plattform_, *this);
  // Fixed windows: the client area is the declared size, below the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

Fönster::~Fönster() = default;

QWidget* Fönster::widget(const Kontroll& k) const {
  auto it = bindningar_.find(&k);
  return it == bindningar_.end() ? nullptr : it->second->widget();
}

QWidget* Fönster::behållare(const Kontroll& k) const {
  if (k.dekl().behållare.empty()) return yta_;
  if (auto* b = form_.hitta(k.dekl().behållare))
    if (auto* w = widget(*b)) return w;
  return yta_;
}

bool Fönster::påDoldSida(const Kontroll& k) const {
  for (const Kontroll* c = &k; c; c = form_.hitta(c->dekl().behållare))
    if (c->dekl().flik >= 0)
      if (auto* f = form_.hitta(c->dekl().behållare); f && f->slag() == Slag::Flikar && f->värde() != c->dekl().flik)
        return true;
  return false;
}

void Fönster::bygg() {
  // The pages behind the one in front are not drawn in the first paint;
  // their widgets wait until the window stands on the screen.
  for (const auto& kp : form_.kontroller())
    if (påDoldSida(*kp))
      dolda_.push_back(kp.get());
    else
      byggKontroll(*kp);
  länkaTabbordning();
}

void Fönster::byggKontroll(Kontroll& k) {
  const KontrollDekl& d = k.dekl();
  auto b = bind(k, behållare(k), Bindningsstöd{this, &plattform_, &form_});
  if (!b) return;
  QWidget* w = b->widget();
  w->setObjectName(qs(d.fulltNamn()));
  if (d.slag != Slag::Linje) w->setGeometry(px(d.x), px(d.y), px(d.b), px(d.h));
  if (!d.tips.empty()) w->setToolTip(qs(d.tips));
  if (!d.teckensnitt.namn.empty()) {
    // The twin by name: asked for a Windows font it does not have, Qt
    // would have fontconfig sort every installed font to find the same.
    QFont f(tillgängligFamilj(d.teckensnitt.namn));
    f.setPointSizeF(d.teckensnitt.storlek);
    f.setBold(d.teckensnitt.fet);
    w->setFont(f);
  }
  bindningar_.emplace(&k, std::move(b));
}

void Fönster::byggDolda() {
  if (dolda_.empty()) return;
  const auto dolda = std::exchange(dolda_, {});
  for (Kontroll* k : dolda) byggKontroll(*k);
  // Their places in the focus order and their names, as if built with the rest.
  länkaTabbordning();
  namnGeFörSkärmläsare(form_, [&](const Kontroll& k) {
    return std::find(dolda.begin(), dolda.end(), &k) != dolda.end() ? widget(k) : nullptr;
  });
  for (Kontroll* k : dolda) visa(*k);
}

void Fönster::länkaTabbordning() {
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

bool Fönster::pålagdSynlig(const Kontroll& k) const {
  if (!k.synlig()) return false;
  // A control on a page of a tab control shows only while its page is in front.
  if (k.dekl().flik >= 0)
    if (auto* f = form_.hitta(k.dekl().behållare); f && f->slag() == Slag::Flikar) return f->värde() == k.dekl().flik;
  return true;
}

void Fönster::visaSidornasKontroller(Kontroll& flikar) {
  if (std::any_of(dolda_.begin(), dolda_.end(), [this](const Kontroll* k) { return !påDoldSida(*k); })) byggDolda();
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
  bindningar_.at(&k)->visa(k, qs(k.text()));
  w->setVisible(pålagdSynlig(k));
}

void Fönster::visaAllt() {
  setWindowTitle(qs(form_.titel()));
  for (const auto& kp : form_.kontroller()) visa(*kp);
  if (nyLaddad_) {
    nyLaddad_ = false;
    // The widgets outlive the form's loadings; what the user left in them
    // (a selection, the cursor, the focus) must not greet him the next time.
    for (auto* t : findChildren<QLineEdit*>()) {
      t->deselect();
      t->end(false);
    }
    if (auto* k = form_.fokus()) {
      if (!widget(*k)) byggDolda();
      if (auto* w = widget(*k)) w->setFocus();
    }
  }
}

void Fönster::sättFokus(Kontroll& k) {
  if (!widget(k)) byggDolda();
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
    for (auto& [k, b] : bindningar_)
      if (b->widget() == w) {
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
  // Once the first paint is on its way to the screen, the hidden pages are
  // built before the event loop waits for the user.
  if (e->type() == QEvent::Paint && !målad_) {
    målad_ = true;
    if (!dolda_.empty()) QTimer::singleShot(0, this, [this] { byggDolda(); });
  }
  return QMainWindow::event(e);
}

}  // namespace lönvimra
