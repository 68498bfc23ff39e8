// The headless front-end's platform: everything a user would see happen is
// written to standard output as one line, and every message box is answered
// with OK at once.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "sida/Sida.h"
#include "ui/plattform.h"

namespace lönvimra {

// Prints each line as it comes and keeps the page, which a run may also
// want on paper-like form (--pdf).
class Konsolskrivare : public Sidskrivare {
 public:
  explicit Konsolskrivare(std::FILE* ut) : ut_(ut) {}
  void skrivRad(const std::string& text) override;
  bool avsluta() override;

  // Given the page when a document ends; false fails the print job.
  std::function<bool(const Sida&)> sidslut;

 private:
  std::FILE* ut_;
};

class Konsolplattform : public Plattform {
 public:
  explicit Konsolplattform(std::FILE* ut) : ut_(ut), skrivaren_(ut) {}
  void meddelande(Ikon ikon, const std::string& titel, const std::string& text) override;
  Skrivare* skrivare() override { return &skrivaren_; }
  std::string hittaProgram(const std::filesystem::path& fil) override;
  // Reports the start instead of starting anything: a script must not open
  // windows on the desktop it runs under.
  bool startaProgram(const std::string& program, const std::string& adress) override;

  Konsolskrivare& konsolskrivare() { return skrivaren_; }

 private:
  std::FILE* ut_;
  Konsolskrivare skrivaren_;
};

}  // namespace lönvimra
