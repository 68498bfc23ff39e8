#include "common/binär.h"

#include <cmath>
#include <cstring>

#include "common/text.h"

namespace lönvimra {

// std::bit_cast is not in every standard library the core is built with;
// the compilers' own builtin is what it is made of.
//
// The files are little-endian whatever machine reads them, so the bytes are
// put together by hand instead of copying the host's representation.

float läsSingel(const std::uint8_t* p) {
  std::uint32_t bitar =
      std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
  float värde = __builtin_bit_cast(float, bitar);
  return std::isfinite(värde) ? värde : 0.0f;
}

void skrivSingel(std::uint8_t* p, float värde) {
  auto bitar = __builtin_bit_cast(std::uint32_t, värde);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(bitar >> (8 * k));
}

std::string läsTextfält(const std::uint8_t* p, std::size_t n) {
  return frånCp1252(std::string_view(reinterpret_cast<const char*>(p), n));
}

void skrivTextfält(std::uint8_t* p, std::size_t n, std::string_view utf8) {
  std::string bytes = tillCp1252(utf8);
  bytes.resize(n, ' ');
  std::memcpy(p, bytes.data(), n);
}

}  // namespace lönvimra
