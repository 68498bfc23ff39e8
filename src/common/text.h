// Texts: UTF-8 in memory, single-byte Windows-1252 in the settings files,
// and the escapes of a JSON string.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lönvimra {

// UTF-8 to Windows-1252 bytes; a character the code page lacks, or a broken
// UTF-8 sequence, becomes '?'.
std::string tillCp1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8; the five bytes the code page leaves undefined
// (81 8D 8F 90 9D) map to their C1 control characters, so a text read and written again keeps its bytes.
std::string frånCp1252(std::string_view bytes);

// The character (a code point up to U+10FFFF, no surrogate) added in UTF-8.
void läggTillUtf8(std::string& ut, char32_t tecken);

// The length in bytes of the well-formed UTF-8 character at utf8[i] (i inside
// the text), or 0 where none starts there: no overlong form, no surrogate,
// nothing past U+10FFFF, no sequence cut short.
std::size_t teckenlängd(std::string_view utf8, std::size_t i);

// True when the whole text is well-formed UTF-8.
bool ärUtf8(std::string_view text);

// The character a JSON string's one-letter escape (\n, \t, \" ...) stands
// for, the letter after the backslash; empty for any other, \u included.
std::optional<char> jsonflykt(char bokstav);

// A \u escape of a JSON string, read from its four hex digits at text[i]: the
// code it stands for and the bytes it takes. A high surrogate followed by the
// escape of a low one is the pair's one character; any other surrogate comes
// back alone, for the reader to refuse or replace. Empty when the escape, or
// the one after a high surrogate, lacks its four hex digits.
struct Jsonkod {
  char32_t kod;
  std::size_t längd;
};
std::optional<Jsonkod> läsJsonkod(std::string_view text, std::size_t i);

// Number of characters (code points) in a UTF-8 text.
std::size_t antalTecken(std::string_view utf8);

// The first n characters of a UTF-8 text (all of it when shorter).
std::string förstaTecken(std::string_view utf8, std::size_t n);

// A fixed-width field: characters the code page lacks become '?', then the
// text is cut to n characters or padded with spaces on the right.
std::string fastBredd(std::string_view utf8, std::size_t n);

// True when the text holds a control character: C0 (line feed, NUL, ...),
// DEL or C1 (U+0080 to U+009F), none of which a worker types into a box.
bool harStyrtecken(std::string_view utf8);

// Leading and trailing spaces removed (spaces only, as the program always did).
std::string trimma(std::string_view text);

}  // namespace lönvimra
