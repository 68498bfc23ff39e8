// The desktop platform: real windows, message boxes, printer and browser
// for the core, which stays the only place where anything is decided.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "sida/Sida.h"
#include "ui/plattform.h"

class QDialog;
class QWidget;

namespace lönvimra {

class Program;
class Fönster;
class Arkivdialoger;

// The printer the core prints on: it keeps the page it was told, sends it to
// the default printer when the document ends, and holds on to a page that
// did not get printed, so that the platform can offer it as a PDF.
class Qtskrivare : public Sidskrivare {
 public:
  // How an ended page is put on paper; true when it was printed.
  std::function<bool(const Sida&)> utskrift;

  Qtskrivare();
  // A new document: nothing told so far, nothing left unprinted.
  void börja() {
    taSidan();
    outskriven_.reset();
  }
  bool avsluta() override;
  // The last page that was not printed, once; nullopt when there is none.
  std::optional<Sida> taOutskriven() { return std::exchange(outskriven_, std::nullopt); }

 private:
  std::optional<Sida> outskriven_;
};

class Qtplattform : public Plattform {
 public:
  Qtplattform();
  ~Qtplattform() override;

  // Binds the platform to its program; must come before the program starts.
  void koppla(Program& p);

  // Runs a step of the core on behalf of the user. When the core ends the
  // program on an error, its message is shown and the event loop is left
  // with status 1; from then on nothing reaches the core any more. A window
  // the core does not keep (the year window) names itself as `fönster`, so
  // that what the step asks stands over it.
  void kör(const std::function<void()>& steg, QWidget* fönster = nullptr);
  bool slut() const { return slut_; }
  int slutstatus() const { return slutstatus_; }

  // The window a form is shown in, or nullptr while it has never been shown.
  Fönster* fönster(const Formulär& f) const;
  // The window that owns dialogs: the one whose step is running, else the
  // program's active window when shown.
  QWidget* ägare() const;
  // Every modal dialog and message goes through here: it stands centred
  // over its owner, and the owner is the active window again when it is
  // answered. Returns what exec() returns.
  int visaModalt(QDialog& d);
  Qtskrivare& qtskrivare() { return skrivaren_; }
  // The month archive's dialogs and year window.
  Arkivdialoger& arkivdialoger() { return *arkivdialoger_; }

  void meddelande(Ikon ikon, const std::string& titel, const std::string& text) override;
  std::optional<std::filesystem::path> väljFil(const std::string& titel) override;
  std::optional<std::filesystem::path> väljSparfil(const std::string& titel, const std::string& förslag) override;
  Skrivare* skrivare() override;
  std::string hittaProgram(const std::filesystem::path& fil) override;
  bool startaProgram(const std::string& program, const std::string& adress) override;

  void formulärÄndrat(Formulär& f) override;
  void formulärFramåt(Formulär& f) override;
  void kontrollÄndrad(Kontroll& k) override;
  void fokusFlyttad(Kontroll& k) override;
  void programmetAvslutas() override;

 private:
  void avsluta(int status);
  // Offers to save a page the printer could not take as a PDF file.
  void erbjudPdf(const Sida& sida);
  // Places a window that is about to open beside the main window.
  void placera(Formulär& f, Fönster& w);
  // The main window, built and placed where it stood last when not yet.
  Fönster& huvudfönster();
  // Keeps where the main window stands for the next start.
  void sparaLäge();
  // Activates the window the core brought forward last, if any.
  void aktiveraFramåt();

  Program* program_ = nullptr;
  std::map<const Formulär*, std::unique_ptr<Fönster>> fönster_;
  bool slut_ = false;
  int slutstatus_ = 0;
  int djup_ = 0;  // how many of kör's steps are running, one inside another
  Qtskrivare skrivaren_;
  std::unique_ptr<Arkivdialoger> arkivdialoger_;
  QMetaObject::Connection fokusbyte_;
  const Formulär* framåt_ = nullptr;  // to be activated when the core's step is over
  QPointer<QWidget> frågande_;        // the window whose step is running, when not one of the core's
};

}  // namespace lönvimra
