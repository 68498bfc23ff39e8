#include "common/flyttal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define LONVIMRA_FAST_FLOAT 1
#endif

// libstdc++ says that it has floating charconv by this macro; libc++ 13
// lacks both.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define LONVIMRA_CHARCONV 1
#elif !defined(LONVIMRA_FAST_FLOAT)
#error "no floating from_chars: install libfast-float-dev"
#endif

namespace lönvimra {

namespace utanCharconv {

#ifdef LONVIMRA_FAST_FLOAT
bool finns() { return true; }

namespace {

// fast_float 3.9 gives an infinity or a zero for a value out of range
// without saying so; from_chars calls either out of range.
template <typename T>
std::from_chars_result läs(const char* början, const char* slut, T& värde) {
  const auto r = fast_float::from_chars(början, slut, värde);
  if (r.ec != std::errc{}) return {r.ptr, r.ec};
  const bool nollskild = std::any_of(början, r.ptr, [](char c) { return c >= '1' && c <= '9'; });
  if (std::isinf(värde) || (värde == 0 && nollskild)) return {r.ptr, std::errc::result_out_of_range};
  return {r.ptr, r.ec};
}

}  // namespace

std::from_chars_result läsFlyttal(const char* b, const char* e, float& v) { return läs(b, e, v); }
std::from_chars_result läsFlyttal(const char* b, const char* e, double& v) { return läs(b, e, v); }
#else
bool finns() { return false; }
std::from_chars_result läsFlyttal(const char*, const char* e, float&) { return {e, std::errc::not_supported}; }
std::from_chars_result läsFlyttal(const char*, const char* e, double&) { return {e, std::errc::not_supported}; }
#endif

namespace {

// The C library's text in the C locale's form, or the buffer's start when it
// does not fit. A decimal point of another locale is put back as '.'.
char* skriv(char* början, char* slut, const char* format, double värde) {
  char text[400];
  const int n = std::snprintf(text, sizeof text, format, värde);
  if (n < 0 || n >= static_cast<int>(sizeof text) || n > slut - början) return början;
  for (int i = 0; i < n; ++i) {
    const char c = text[i];
    början[i] = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' ? c : '.';
  }
  return början + n;
}

}  // namespace

char* skrivHeltalsvärde(char* början, char* slut, double värde) { return skriv(början, slut, "%.0f", värde); }
char* skrivVetenskapligt(char* början, char* slut, double värde) { return skriv(början, slut, "%.6e", värde); }

}  // namespace utanCharconv

#ifdef LONVIMRA_CHARCONV
std::from_chars_result läsFlyttal(const char* b, const char* e, float& v) { return std::from_chars(b, e, v); }
std::from_chars_result läsFlyttal(const char* b, const char* e, double& v) { return std::from_chars(b, e, v); }
char* skrivHeltalsvärde(char* början, char* slut, double värde) {
  return std::to_chars(början, slut, värde, std::chars_format::fixed, 0).ptr;
}
char* skrivVetenskapligt(char* början, char* slut, double värde) {
  return std::to_chars(början, slut, värde, std::chars_format::scientific, 6).ptr;
}
#else
std::from_chars_result läsFlyttal(const char* b, const char* e, float& v) { return utanCharconv::läsFlyttal(b, e, v); }
std::from_chars_result läsFlyttal(const char* b, const char* e, double& v) { return utanCharconv::läsFlyttal(b, e, v); }
char* skrivHeltalsvärde(char* början, char* slut, double värde) {
  return utanCharconv::skrivHeltalsvärde(början, slut, värde);
}
char* skrivVetenskapligt(char* början, char* slut, double värde) {
  return utanCharconv::skrivVetenskapligt(början, slut, värde);
}
#endif

}  // namespace lönvimra
