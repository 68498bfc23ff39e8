#include "settings/Programtillstånd.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/mappregler.h"
#include "common/postfil.h"

namespace lönvimra {

namespace {

// More than any version writes; a larger file is not the program's own.
constexpr std::size_t Störst = 64 * 1024;

bool giltigNyckel(std::string_view n) {
  // Bytes from 0x80 up are the letters of UTF-8 (å, ä, ö).
  return !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == '.' ||
           c == '_';
  });
}

}  // namespace

void Programtillstånd::läs() {
  värden_.clear();
  Filmål mål;
  if (säkertMål(fil_, mål) != 0 || !mål.finns) return;
  std::ifstream in(mål.väg, std::ios::binary);
  std::string text;
  text.resize(Störst + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > Störst) return;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte-order mark an editor may add
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t slut = text.find('\n', start);
    if (slut == std::string::npos) slut = text.size();
    std::string rad = text.substr(start, slut - start);
    start = slut + 1;
    if (!rad.empty() && rad.back() == '\r') rad.pop_back();
    const auto lika = rad.find('=');
    if (rad.empty() || rad[0] == '#' || lika == std::string::npos) continue;
    const std::string nyckel = rad.substr(0, lika);
    if (giltigNyckel(nyckel)) sätt(nyckel, rad.substr(lika + 1));
  }
}

void Programtillstånd::spara() const {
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
  for (auto& [n, v] : värden_)
    if (n == nyckel) {
      v = std::move(värde);
      return;
    }
  värden_.emplace_back(std::string(nyckel), std::move(värde));
}

void Programtillstånd::sätt(std::string_view nyckel, int värde) { sätt(nyckel, std::to_string(värde)); }

void Programtillstånd::taBort(std::string_view nyckel) {
  std::erase_if(värden_, [&](const auto& nv) { return nv.first == nyckel; });
}

}  // namespace lönvimra
