// Floating-point numbers to and from the C locale's texts as <charconv>
// writes and reads them. Not every standard library the core is built with
// has floating from_chars and to_chars (libc++ 13 of the WebAssembly build
// has neither); there the same results come from fast_float, which rounds
// as from_chars does, and from the C library's printf, which is exact.
#pragma once

#include <charconv>

namespace lönvimra {

// A decimal text with a point and an optional '-', correctly rounded.
// result_out_of_range when it rounds to an infinity, or to zero with a
// digit that is not zero; the value is then unspecified.
std::from_chars_result läsFlyttal(const char* början, const char* slut, float& värde);
std::from_chars_result läsFlyttal(const char* början, const char* slut, double& värde);
// A double holding a whole number, written exactly with no point or
// exponent (to_chars fixed, precision 0).
char* skrivHeltalsvärde(char* början, char* slut, double värde);
// Seven significant digits, correctly rounded: "-1.234568e+05" (to_chars
// scientific, precision 6).
char* skrivVetenskapligt(char* början, char* slut, double värde);

// The ways without floating charconv, also where the standard library has
// it, so that a test can hold them against it.
namespace utanCharconv {
bool finns();
std::from_chars_result läsFlyttal(const char* början, const char* slut, float& värde);
std::from_chars_result läsFlyttal(const char* början, const char* slut, double& värde);
char* skrivHeltalsvärde(char* början, char* slut, double värde);
char* skrivVetenskapligt(char* början, char* slut, double värde);
}  // namespace utanCharconv

}  // namespace lönvimra
