// The headless front-end's platform: everything a user would see happen is
// written to standard output as one line, and every message box is answered
// with OK at once.
#pragma once

#include <cstdio>
#include <string>

#include "ui/plattform.h"

namespace lönvimra {

class Konsolskrivare : public Skrivare {
 public:
  explicit Konsolskrivare(std::FILE* ut) : ut_(ut) {}
  void sättStorlek(double) override {}
  void sättTeckensnitt(const std::string&) override {}
  void sättX(int) override {}
  void sättY(int) override {}
  void skrivRad(const std::string& text) override;
  bool avsluta() override;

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

 private:
  std::FILE* ut_;
  Konsolskrivare skrivaren_;
};

}  // namespace lönvimra
