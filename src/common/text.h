// Texts: UTF-8 in memory, single-byte Windows-1252 in the settings files.
#pragma once

#include <cstddef>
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
