// One declared window drawn with Qt widgets. Every control becomes the
// widget of its kind at its declared place; the user's edits go to the core
// at once, and what the core changes is shown at once.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lönvimra {

class Bindning;
class Formulär;
class Kontroll;
class Qtplattform;

class Fönster : public QMainWindow {
 public:
  Fönster(Qtplattform& plattform, Formulär& form, QWidget* förälder);
  ~Fönster() override;

  Formulär& formulär() const { return form_; }
  // The widget of a control, or nullptr: a menu item has none, and a
  // control on a page behind the one in front has none until the window
  // has been painted or the page first shows. What the core changes on it
  // meanwhile shows when it is built.
  QWidget* widget(const Kontroll& k) const;

  // Shows the control's state as the core holds it, without raising any of
  // the control's events.
  void visa(Kontroll& k);
  // The whole window from the core: title, every control, visibility.
  void visaAllt();
  // The form was unloaded: its next showing starts as a first one does.
  void laddadUr() { nyLaddad_ = true; }
  void sättFokus(Kontroll& k);
  // The user moved the focus to this widget of the window; tells the core.
  void fokusFick(QWidget* w);
  // Shows or hides the controls on the pages of a tab control, as its page
  // in front decides.
  void visaSidornasKontroller(Kontroll& flikar);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void bygg();
  void byggKontroll(Kontroll& k);
  // The widgets put off by bygg(), built from the core's state as it is now.
  void byggDolda();
  void länkaTabbordning();
  bool påDoldSida(const Kontroll& k) const;
  void byggMenyer();
  QWidget* behållare(const Kontroll& k) const;
  bool pålagdSynlig(const Kontroll& k) const;

  Qtplattform& plattform_;
  Formulär& form_;
  QWidget* yta_ = nullptr;
  std::unordered_map<const Kontroll*, std::unique_ptr<Bindning>> bindningar_;
  std::unordered_map<const Kontroll*, QObject*> menyer_;  // QMenu or QAction
  std::vector<Kontroll*> dolda_;                          // not built yet, in declared order
  bool målad_ = false;
  bool nyLaddad_ = true;
};

}  // namespace lönvimra
