// Numbers as the workers write and read them: Swedish decimal comma, no
// thousands separator, never the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lönvimra {

// True when the text is a number in the Swedish format: optional blanks,
// an optional sign, digits with at most one decimal comma (",5" and "5," are
// numbers), optional blanks. The empty text and a lone sign are not numbers;
// exponents and thousands separators are not accepted.
bool ärTaltext(std::string_view text);

// The text converted to single precision, correctly rounded from its decimal
// value. Empty when the text is no number or lies outside the single range
// (it would become an infinity); a value too small for single becomes 0.
std::optional<float> tillSingel(std::string_view text);

// The same test and conversion, in double precision (figures read back from
// a label's text enter later formulas unrounded to single).
std::optional<double> tillDubbel(std::string_view text);

// A formula's result rounded to single precision. A result beyond the single
// range is held at the largest single value of its sign, so no figure ever
// turns into an infinity; a not-a-number becomes 0.
float singel(double värde);

// Fixed format: two decimals, halves away from zero on the exact value, at
// least one digit before the comma, a minus only when the rounded value is
// not zero (20500 -> "20500,00", 0.125 -> "0,13", -2.5 -> "-2,50").
std::string fastFormat(float värde);
// The number fastFormat's text reads back as, bit for bit what tillDubbel
// gives for it, without writing and reading the text.
double fastFormatetsTal(float värde);

// Whole kronor in the fixed format, exactly (4320 -> "4320,00"): a tax taken
// in kronor keeps every digit, where a single would drop some above 2^24.
std::string fastFormatKronor(std::int64_t kronor);
// The fixed format of a figure less whole kronor, exactly: the öre fastFormat
// shows for `värde`, less `kronor` × 100, written as fastFormat writes them,
// however wide the result (a net that is the gross shown less a tax in
// kronor must be neither of their singles).
std::string fastFormatMinusKronor(float värde, std::int64_t kronor);

// General format: the value with at most seven significant digits, decimal
// comma, no trailing zeros, always written out in positional notation so the
// text reads back as a number (117.14f -> "117,14", 120 -> "120", 8.2f -> "8,2").
std::string allmäntFormat(float värde);

// Whole kronor: nearest integer with halves to the even neighbour (250.5 ->
// 250, 251.5 -> 252), held to the 32-bit range.
std::int32_t heltalJämnt(float värde);

// Nearest integer with halves away from zero, held to the 32-bit range; a
// not-a-number becomes 0. For coordinates and counts shown to the user: no
// computed value, however absurd, may wrap into a figure of the other sign.
std::int32_t heltalInomGränser(double värde);

}  // namespace lönvimra
