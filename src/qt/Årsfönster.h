// The year window: the core's year table in a table view, the comp-time
// balance brought in, a bar chart of net pay, and the year's buttons. It
// only draws what the archive module gives it and hands every action back.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace lönvimra {

class ModulArkiv;
class Qtplattform;
class Stapeldiagram;
class Årsmodell;

class Årsfönster : public QWidget {
 public:
  Årsfönster(Qtplattform& plattform, ModulArkiv& arkiv, QWidget* förälder);

  int år() const { return år_; }
  // Shows the year, read again from the archive.
  void visaÅr(int år);
  void läsOm() { visaÅr(år_); }

  QTableView* tabell() const { return tabell_; }
  // Makes the month's row the current and selected one.
  void väljMånad(int månad);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* mottagare, QEvent* e) override;

 private:
  // Runs a step of the core as this window's, so that what it asks stands
  // over this window.
  void kör(const std::function<void()>& steg);
  bool tabellensTangent(QKeyEvent& e);
  void minstaStorlek();
  int valdMånad() const;  // 0 when no month row is selected
  void öppna();
  void taBort();
  void exportera();
  void skrivUt();
  void sättIngående();
  void knappar();

  Qtplattform& plattform_;
  ModulArkiv& arkiv_;
  int år_ = 0;
  Årsmodell* modell_;
  QTableView* tabell_;
  QLineEdit* ingående_;
  QLabel* ingåendeKälla_;
  Stapeldiagram* diagram_;
  QLabel* årtal_;
  QPushButton *öppna_, *taBort_;
};

}  // namespace lönvimra
