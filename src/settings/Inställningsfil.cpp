#include "settings/Inställningsfil.h"

#include <algorithm>

#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"

namespace lönvimra {

void sparaInställningar(const std::filesystem::path& mapp, std::string_view namn,
                        const std::vector<std::uint8_t>& bytes) {
  try {
    sparaFil(mapp / std::filesystem::path(std::string(namn)), bytes);
  } catch (const Sparfel& fel) {
    throw Programslut(fel.what());
  }
}

float omvandlaKontrollerad(const std::string& text) {
  auto v = tillSingel(text);
  if (!v) throw Programslut("Typerna stämmer inte överens: \"" + text + "\" är inget tal");
  return *v;
}

std::string läsFält(const std::uint8_t* p, std::size_t n) {
  while (n > 0 && p[n - 1] == 0) --n;
  // Windows-1252 keeps the zero byte as the character 0, so it can be
  // replaced after the conversion.
  std::string text = läsTextfält(p, n);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

}  // namespace lönvimra
