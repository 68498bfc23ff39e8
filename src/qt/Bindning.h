// What ties one control of a declared window to its Qt widget. Each kind of
// control has its binding in one place: the binding creates the widget,
// sends the user's edits to the core and shows the core's state on it. A new
// kind of control means one new binding and one line in the factory.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace lönvimra {

class Fönster;
class Formulär;
class Kontroll;
class Qtplattform;

// What a binding may ask of its window.
struct Bindningsstöd {
  Fönster* fönster;
  Qtplattform* plattform;
  Formulär* form;

  // A user action makes its window the active one first, then goes to the
  // core at once.
  void användare(const std::function<void()>& steg) const;
  // Runs in the core without activating the window.
  void kör(const std::function<void()>& steg) const;
  // Shows the control again as the core holds it.
  void visa(Kontroll& k) const;
};

// The windows were designed in twips; 15 to a pixel at the dialog font's
// 96 dots per inch. Qt's high-DPI scaling takes it from there.
int px(double twips);
QString qs(const std::string& s);

class Bindning {
 public:
  virtual ~Bindning() = default;
  virtual QWidget* widget() const = 0;
  // Shows the core's state, with the widget's signals already blocked.
  virtual void visa(Kontroll& k, const QString& text) = 0;
};

// The binding of the control's kind, its widget made inside `i`; nullptr for
// the kinds that have no widget of their own (menus).
std::unique_ptr<Bindning> bind(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);

// One per family of kinds, each in its own file.
std::unique_ptr<Bindning> bindRam(Kontroll& k, QWidget* i);
std::unique_ptr<Bindning> bindEtikett(Kontroll& k, QWidget* i);
std::unique_ptr<Bindning> bindLinje(Kontroll& k, QWidget* i);
std::unique_ptr<Bindning> bindTextruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindKombiruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindKryssruta(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindAlternativ(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindKnapp(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindFlikar(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);
std::unique_ptr<Bindning> bindSnurra(Kontroll& k, QWidget* i, const Bindningsstöd& stöd);

}  // namespace lönvimra
