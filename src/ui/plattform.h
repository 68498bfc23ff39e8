// What the core asks of the front-end it runs under: modal message boxes,
// the printer, the browser, and notice of everything that changes on screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lönvimra {

class Formulär;
class Kontroll;

// The title a backup copy is asked for under, by which a front-end's file
// dialog offers copies rather than tax tables. Copies end in ".lvk".
inline constexpr const char* LäsKopiaTitel = "Läs in säkerhetskopia";
inline constexpr const char* Kopiaändelse = ".lvk";

enum class Ikon { Kritisk, Utrop, Information, Ingen };

// The default printer, in twips and points.
class Skrivare {
 public:
  virtual ~Skrivare() = default;
  // The document's name, which a file made of it is offered under.
  virtual void sättNamn(const std::string& namn) { (void)namn; }
  virtual void sättStorlek(double punkter) = 0;
  virtual void sättTeckensnitt(const std::string& namn) = 0;
  virtual void sättX(int twips) = 0;
  virtual void sättY(int twips) = 0;
  // Prints the text and moves to the start of the next line.
  virtual void skrivRad(const std::string& text) = 0;
  // Ends the document and sends the page; false when the job failed.
  virtual bool avsluta() = 0;
};

class Plattform {
 public:
  virtual ~Plattform() = default;

  // A modal message box with one OK button; returns when it is answered.
  virtual void meddelande(Ikon ikon, const std::string& titel, const std::string& text) = 0;

  // The default printer, or nullptr when there is none.
  virtual Skrivare* skrivare() = 0;

  // The program that opens files of this file's type; empty when none.
  virtual std::string hittaProgram(const std::filesystem::path& fil) = 0;
  // Starts the program with the address as its argument; false on failure.
  virtual bool startaProgram(const std::string& program, const std::string& adress) = 0;

  // A file the user picks to read; none when he cancels or the front-end
  // has no way to ask (the command line names files in its options).
  virtual std::optional<std::filesystem::path> väljFil(const std::string& titel) {
    (void)titel;
    return std::nullopt;
  }

  // A file the user names to write, starting from the name `förslag`;
  // none when he cancels or the front-end has no way to ask.
  virtual std::optional<std::filesystem::path> väljSparfil(const std::string& titel, const std::string& förslag) {
    (void)titel;
    (void)förslag;
    return std::nullopt;
  }

  // The front-end keeps its widgets in step with the core through these.
  virtual void formulärÄndrat(Formulär&) {}  // loaded, shown, hidden, unloaded or retitled
  virtual void formulärFramåt(Formulär&) {}  // a shown window is brought to the front and activated
  virtual void kontrollÄndrad(Kontroll&) {}
  virtual void fokusFlyttad(Kontroll&) {}
  virtual void programmetAvslutas() {}
};

}  // namespace lönvimra
