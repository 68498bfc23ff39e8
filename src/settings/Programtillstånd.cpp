#include "settings/Programtillstånd.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <stdexcept>

#include "common/postfil.h"

namespace lönvimra {

namespace {

// More than any version writes; a larger file is not the program's own,
// and is neither read nor replaced.
constexpr std::size_t Störst = 64 * 1024;

bool giltigNyckel(std::string_view n) {
  // Bytes from 0x80 up are the letters of UTF-8 (å, ä, ö).
  return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '.' ||
           c == '_';
  });
}

// Why the file may not be replaced: what the worker reads in the message.
std::string vägran(const std::filesystem::path& fil, Systemfel fel) {
  const std::string namn = fil.filename().string();
  const char* följd = " Valen gäller bara tills programmet avslutas.";
  if (fel == Systemfel(EPERM)) return namn + " tillhör en annan användare och varken läses eller ersätts." + följd;
  if (fel == Systemfel(EFBIG))
    return namn + " är större än " + std::to_string(Störst / 1024) +
           " KiB, mer än programmet skriver, och varken läses eller ersätts." + följd;
  // As a save itself says it (a folder, a FIFO, a file that cannot be read).
  return namn + ": " + fel.text();
}

}  // namespace

void Programtillstånd::läs() {
  värden_.clear();
  std::string text;
  if (läsEgenFil(fil_, Störst, text)) return;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte-order mark an editor may add
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t slut = text.find('\n', start);
    if (slut == std::string::npos) slut = text.size();
    std::string rad = text.substr(start, slut - start);
    start = slut + 1;
    if (!rad.empty() && rad.back() == '\r') rad.pop_back();
    const auto lika = rad.find('=');
    // Any other key is a later version's or the worker's own, kept as it
    // stands so that the next save writes it back.
    if (rad.empty() || rad[0] == '#' || lika == std::string::npos || lika == 0) continue;
    lagra(rad.substr(0, lika), rad.substr(lika + 1));
  }
}

void Programtillstånd::spara() const {
  // Looked at again now: the file may have changed hands since the start.
  std::string förut;
  if (const Systemfel fel = läsEgenFil(fil_, Störst, förut); fel && fel != Systemfel(ENOENT))
    throw Sparfel(vägran(fil_, fel));
  std::string text = "# Lön Vimra 4: fönsterlägen och annat programmet minns mellan körningarna\n";
  for (const auto& [nyckel, värde] : värden_) text += nyckel + "=" + värde + "\n";
  sparaFil(fil_, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::string> Programtillstånd::text(std::string_view nyckel) const {
  for (const auto& [n, v] : värden_)
    if (n == nyckel) return v;
  return std::nullopt;
}

std::optional<int> Programtillstånd::heltal(std::string_view nyckel) const {
  const auto v = text(nyckel);
  if (!v) return std::nullopt;
  int tal = 0;
  const char* slut = v->data() + v->size();
  const auto [p, fel] = std::from_chars(v->data(), slut, tal);
  if (fel != std::errc() || p != slut) return std::nullopt;
  return tal;
}

void Programtillstånd::sätt(std::string_view nyckel, std::string värde) {
  if (!giltigNyckel(nyckel)) throw std::logic_error("no state key: " + std::string(nyckel));
  // One line per key, whatever the value holds.
  std::replace_if(
      värde.begin(), värde.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  lagra(std::string(nyckel), std::move(värde));
}

void Programtillstånd::lagra(std::string nyckel, std::string värde) {
  for (auto& [n, v] : värden_)
    if (n == nyckel) {
      v = std::move(värde);
      return;
    }
  värden_.emplace_back(std::move(nyckel), std::move(värde));
}

void Programtillstånd::sätt(std::string_view nyckel, int värde) { sätt(nyckel, std::to_string(värde)); }

void Programtillstånd::taBort(std::string_view nyckel) {
  std::erase_if(värden_, [&](const auto& nv) { return nv.first == nyckel; });
}

}  // namespace lönvimra
