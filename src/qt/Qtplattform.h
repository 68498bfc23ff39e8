// The desktop platform: real windows, message boxes, printer and browser
// for the core, which stays the only place where anything is decided.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "ui/plattform.h"

class QWidget;

namespace lönvimra {

class Program;
class Fönster;

class Qtplattform : public Plattform {
 public:
  Qtplattform();
  ~Qtplattform() override;

  // Binds the platform to its program; must come before the program starts.
  void koppla(Program& p) { program_ = &p; }

  // Runs a step of the core on behalf of the user. When the core ends the
  // program on an error, its message is shown and the event loop is left
  // with status 1; from then on nothing reaches the core any more.
  void kör(const std::function<void()>& steg);
  bool slut() const { return slut_; }
  int slutstatus() const { return slutstatus_; }

  // The window a form is shown in, or nullptr while it has never been shown.
  Fönster* fönster(const Formulär& f) const;
  // The window that owns dialogs: the program's active window when shown.
  QWidget* ägare() const;

  void meddelande(Ikon ikon, const std::string& titel, const std::string& text) override;
  Skrivare* skrivare() override;
  std::string hittaProgram(const std::filesystem::path& fil) override;
  bool startaProgram(const std::string& program, const std::string& adress) override;

  void formulärÄndrat(Formulär& f) override;
  void kontrollÄndrad(Kontroll& k) override;
  void fokusFlyttad(Kontroll& k) override;
  void programmetAvslutas() override;

 private:
  void avsluta(int status);

  Program* program_ = nullptr;
  std::map<const Formulär*, std::unique_ptr<Fönster>> fönster_;
  bool slut_ = false;
  int slutstatus_ = 0;
};

}  // namespace lönvimra
