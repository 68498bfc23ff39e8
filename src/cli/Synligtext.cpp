/*
 * Escapes text byte by byte, leaving printable bytes and UTF-8 sequences other than the C1
 * controls unchanged.
 */
#include "cli/Synligtext.h"

namespace lönvimra {

namespace {

// Writes one byte as \x and two uppercase hex digits, e.g. 0x07 becomes \x07.
void hex(std::string& ut, unsigned char c) {
  static constexpr char Siffror[] = "0123456789ABCDEF";
  ut += "\\x";
  ut += Siffror[c >> 4];
  ut += Siffror[c & 0xF];
}

}  // namespace

std::string synlig(std::string_view text) {
  std::string ut;
  ut.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      ut += "\\\\";
    } else if (c == '\n') {
      ut += "\\n";
    } else if (c == '\t') {
      ut += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      hex(ut, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // A C1 control in UTF-8; some terminals act on it as on ESC [.
      hex(ut, c);
      // Both bytes of the pair are escaped and ++i skips the second, e.g. C2 85 becomes \xC2\x85.
      hex(ut, static_cast<unsigned char>(text[++i]));
    } else {
      ut += static_cast<char>(c);
    }
  }
  return ut;
}

}  // namespace lönvimra
