#include "settings/Inställningsfil.h"

#include <algorithm>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "startup/Program.h"

namespace lönvimra {

bool sparaInställningar(Program& p, std::string_view namn, const std::vector<std::uint8_t>& bytes) {
  try {
    sparaFil(p.fil(namn), bytes);
    return true;
  } catch (const Sparfel& fel) {
    p.meddelande(Ikon::Kritisk, "Går ej att spara", fel.what());
    return false;
  }
}

float omvandlaKontrollerad(const std::string& text) {
  auto v = tillSingel(text);
  if (!v) throw Programslut("Typerna stämmer inte överens: \"" + text + "\" är inget tal");
  return *v;
}

std::string läsFält(const std::uint8_t* p, std::size_t n) {
  std::string text = läsTextfält(p, n);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

}  // namespace lönvimra
