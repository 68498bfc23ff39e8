// Little-endian IEEE single floats and fixed text fields in record bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lönvimra {

// Reads a little-endian IEEE 754 single. A damaged file may hold an infinity
// or a not-a-number; such a value reads as 0 so that it never reaches a figure.
float läsSingel(const std::uint8_t* p);
void skrivSingel(std::uint8_t* p, float värde);

// A text field of n Windows-1252 bytes, returned as UTF-8 exactly as stored
// (trailing spaces kept).
std::string läsTextfält(const std::uint8_t* p, std::size_t n);
// Writes a UTF-8 text as n Windows-1252 bytes, cut or padded with spaces.
void skrivTextfält(std::uint8_t* p, std::size_t n, std::string_view utf8);

}  // namespace lönvimra
