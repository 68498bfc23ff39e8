/*
 * Gives the headless run a platform that writes every message, printed line and program start to
 * one stream, each as a single prefixed line with its texts passed through synlig.
 */
#include "cli/Konsolplattform.h"

#include "cli/Synligtext.h"
#include "cli/Webbläsare.h"

namespace lönvimra {

namespace {
const char* ikonnamn(Ikon ikon) {
  switch (ikon) {
    case Ikon::Kritisk: return "critical";
    case Ikon::Utrop: return "exclamation";
    case Ikon::Information: return "information";
    case Ikon::Ingen: return "none";
  }
  // Reached only for a value outside the named icons.
  return "none";
}
}  // namespace

void Konsolskrivare::skrivRad(const std::string& text) {
  Sidskrivare::skrivRad(text);
  std::fprintf(ut_, "print: %s\n", synlig(text).c_str());
}

bool Konsolskrivare::avsluta() {
  std::fputs("print end\n", ut_);
  Sida sida = taSidan();
  // Without a sidslut the job succeeds; with one, its answer decides the result.
  return !sidslut || sidslut(sida);
}

void Konsolplattform::meddelande(Ikon ikon, const std::string& titel, const std::string& text) {
  std::fprintf(ut_, "message %s %s: %s\n", ikonnamn(ikon), synlig(titel).c_str(), synlig(text).c_str());
}

std::string Konsolplattform::hittaProgram(const std::filesystem::path& fil) { return hittaWebbläsare(fil); }

bool Konsolplattform::startaProgram(const std::string& program, const std::string& adress) {
  std::fprintf(ut_, "browser: %s %s\n", synlig(program).c_str(), synlig(adress).c_str());
  // Reports success although nothing was started.
  return true;
}

}  // namespace lönvimra
