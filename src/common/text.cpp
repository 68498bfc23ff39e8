/*
 * Converts text between UTF-8 and single-byte Windows-1252, measures and cuts UTF-8 by characters,
 * and reads the escapes of JSON strings. nästaTecken is the one decoder behind conversion,
 * counting, cutting and validation, so each of them treats a broken sequence as the same single
 * bad character. Going to the code page, each decoded character becomes one byte through tillByte
 * and the cp1252Övre table. Coming back, each byte becomes a code point, table-mapped for 80..9F,
 * and läggTillUtf8 encodes it.
 */
#include "common/text.h"

#include <array>
#include <cstdint>

namespace lönvimra {

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five the code page leaves undefined
// keep their C1 control characters so that a file's bytes survive a read and
// a write even when someone put them there.
constexpr std::array<char32_t, 32> cp1252Övre = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Above U+10FFFF, so no decoded character can equal it; tillByte finds it in no range and turns it
// into '?'.
constexpr char32_t felTecken = 0xFFFFFFFF;

// Decodes one character at text[i] and moves i past it. A broken sequence is
// one bad character: the lead byte plus the continuation bytes that fitted,
// so that counting and cutting agree with the conversion.
char32_t nästaTecken(std::string_view text, std::size_t& i) {
  auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  int följande;
  char32_t tecken, minst;
  // Continuation bytes 80..BF, C0, C1 and F5..FF start no sequence and are one bad byte each.
  if (b >= 0xC2 && b <= 0xDF) {
    följande = 1;
    tecken = b & 0x1F;
    minst = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    följande = 2;
    tecken = b & 0x0F;
    minst = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    följande = 3;
    tecken = b & 0x07;
    minst = 0x10000;
  } else {
    return felTecken;
  }
  for (int k = 0; k < följande; ++k) {
    if (i >= text.size()) return felTecken;
    auto f = static_cast<unsigned char>(text[i]);
    // A byte that is no continuation is left unread, so it begins the next character.
    if ((f & 0xC0) != 0x80) return felTecken;
    ++i;
    tecken = (tecken << 6) | (f & 0x3F);
  }
  // minst catches overlong forms: E0 80 80 builds 0, below 0x800, and its three bytes become one
  // bad character.
  if (tecken < minst || tecken > 0x10FFFF || (tecken >= 0xD800 && tecken <= 0xDFFF)) return felTecken;
  return tecken;
}

// Exactly four hex digits in either case, so "00e9" gives 0xE9; fewer than four left, or any other
// byte, gives nothing.
std::optional<char32_t> hex4(std::string_view text, std::size_t i) {
  if (i + 4 > text.size()) return std::nullopt;
  char32_t kod = 0;
  for (char c : text.substr(i, 4)) {
    const int s = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (s < 0) return std::nullopt;
    kod = kod * 16 + static_cast<char32_t>(s);
  }
  return kod;
}

char tillByte(char32_t tecken) {
  // Codes below 0x80 and A0..FF are their own byte; the rest are searched in the table, where
  // index k stands for byte 0x80 + k.
  if (tecken < 0x80 || (tecken >= 0xA0 && tecken <= 0xFF)) return static_cast<char>(tecken);
  for (std::size_t k = 0; k < cp1252Övre.size(); ++k)
    if (cp1252Övre[k] == tecken) return static_cast<char>(0x80 + k);
  return '?';
}

}  // namespace

// U+00E9, for example, becomes C3 A9: 0xE9 >> 6 is 3 under the C0 marker, and 0xE9 & 0x3F is 0x29
// under 0x80.
void läggTillUtf8(std::string& ut, char32_t tecken) {
  if (tecken < 0x80) {
    ut += static_cast<char>(tecken);
  } else if (tecken < 0x800) {
    ut += static_cast<char>(0xC0 | (tecken >> 6));
    ut += static_cast<char>(0x80 | (tecken & 0x3F));
  } else if (tecken < 0x10000) {
    ut += static_cast<char>(0xE0 | (tecken >> 12));
    ut += static_cast<char>(0x80 | ((tecken >> 6) & 0x3F));
    ut += static_cast<char>(0x80 | (tecken & 0x3F));
  } else {
    ut += static_cast<char>(0xF0 | (tecken >> 18));
    ut += static_cast<char>(0x80 | ((tecken >> 12) & 0x3F));
    ut += static_cast<char>(0x80 | ((tecken >> 6) & 0x3F));
    ut += static_cast<char>(0x80 | (tecken & 0x3F));
  }
}

std::string tillCp1252(std::string_view utf8) {
  std::string ut;
  ut.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) ut += tillByte(nästaTecken(utf8, i));
  return ut;
}

std::string frånCp1252(std::string_view bytes) {
  std::string ut;
  ut.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    läggTillUtf8(ut, b >= 0x80 && b <= 0x9F ? cp1252Övre[b - 0x80] : char32_t{b});
  }
  return ut;
}

std::size_t teckenlängd(std::string_view utf8, std::size_t i) {
  std::size_t slut = i;
  return nästaTecken(utf8, slut) == felTecken ? 0 : slut - i;
}

bool ärUtf8(std::string_view text) {
  for (std::size_t i = 0, n; i < text.size(); i += n)
    if ((n = teckenlängd(text, i)) == 0) return false;
  return true;
}

std::optional<char> jsonflykt(char bokstav) {
  switch (bokstav) {
    case '"':
    case '\\':
    case '/': return bokstav;
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return std::nullopt;
  }
}

std::optional<Jsonkod> läsJsonkod(std::string_view text, std::size_t i) {
  const auto kod = hex4(text, i);
  if (!kod) return std::nullopt;
  if (*kod >= 0xD800 && *kod <= 0xDBFF && text.substr(i + 4, 2) == "\\u") {
    const auto låg = hex4(text, i + 6);
    if (!låg) return std::nullopt;
    if (*låg >= 0xDC00 && *låg <= 0xDFFF) return Jsonkod{0x10000 + ((*kod - 0xD800) << 10) + (*låg - 0xDC00), 10};
  }
  return Jsonkod{*kod, 4};
}

std::size_t antalTecken(std::string_view utf8) {
  std::size_t antal = 0;
  // Each call moves i by at least one byte, so the loop ends, and a broken sequence counts once.
  for (std::size_t i = 0; i < utf8.size(); ++antal) nästaTecken(utf8, i);
  return antal;
}

std::string förstaTecken(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t antal = 0; antal < n && i < utf8.size(); ++antal) nästaTecken(utf8, i);
  return std::string(utf8.substr(0, i));
}

std::string fastBredd(std::string_view utf8, std::size_t n) {
  // In the code page every character is one byte, so cutting and padding
  // there counts characters; the '?' replacements come for free.
  std::string bytes = tillCp1252(utf8);
  bytes.resize(n, ' ');
  return frånCp1252(bytes);
}

bool harStyrtecken(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Every byte of a multibyte UTF-8 sequence is 0x80 or above, so only real C0 controls and DEL
    // match here.
    if (c < 0x20 || c == 0x7F) return true;
    // C1 controls are C2 80 to C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(utf8[i + 1]) >= 0x80)
      return true;
  }
  return false;
}

std::string trimma(std::string_view text) {
  auto början = text.find_first_not_of(' ');
  if (början == std::string_view::npos) return {};
  auto slut = text.find_last_not_of(' ');
  return std::string(text.substr(början, slut - början + 1));
}

}  // namespace lönvimra
