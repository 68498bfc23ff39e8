/*
 * Checks the number helpers against Swedish number text and fixed float formats. ärTaltext decides
 * which texts count as numbers, tillSingel and tillDubbel read such text straight into float or
 * double, and singel clamps a double into float range. The fastFormat and allmäntFormat families
 * write a float back with a decimal comma, and heltalJämnt rounds to a 32-bit integer. Where the
 * standard library has floating <charconv>, a randomized test holds the utanCharconv path to the
 * same bits and texts as std::from_chars and std::to_chars.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "common/flyttal.h"
#include "common/tal.h"

using namespace lönvimra;

// A comma is the only decimal mark, and digits may be missing on one side of it. One sign is
// allowed, and spaces or tabs may surround the number.
TEST(TalTaltext, SwedishFormsAreNumbers) {
  for (const char* t : {"0", "20500", "12,5", ",5", "5,", "-3", "+3", " 7 ", "\t-1,25\t"})
    EXPECT_TRUE(ärTaltext(t)) << '"' << t << '"';
}

TEST(TalTaltext, OtherTextsAreNot) {
  // A dot, an exponent, an inner space, a doubled or trailing sign, hex and the words inf and nan
  // are all refused, as are texts of only a sign or a comma.
  for (const char* t :
       {"", " ", "-", "+", ",", "1,2,3", "1.5", "1e5", "12a", "a12", "1 000", "--1", "+-1", "1-", "0x10", "inf", "nan"})
    EXPECT_FALSE(ärTaltext(t)) << '"' << t << '"';
}

TEST(TalTillSingel, ConvertsSwedishTexts) {
  EXPECT_EQ(tillSingel("12,5"), 12.5f);
  EXPECT_EQ(tillSingel(" \t-2,25 "), -2.25f);
  EXPECT_EQ(tillSingel("+40"), 40.0f);
  EXPECT_EQ(tillSingel(",5"), 0.5f);
  EXPECT_EQ(tillSingel("5,"), 5.0f);
  // 8,2 has no exact float, so equality with the literal 8.2f shows the text rounds to the nearest
  // float, as the compiler does.
  EXPECT_EQ(tillSingel("8,2"), 8.2f);
  // 16777217 is 2^24+1, one past the integers a float holds exactly, so it must round to the same
  // float as the literal rather than fail.
  for (auto [t, v] : {std::pair{"16777217", 16777217.0f}, {"0,0000000001", 1e-10f}, {"-1,677721", -1.677721f}})
    EXPECT_EQ(tillSingel(t), v) << t;
  // Empty text, and text in dot or exponent form, give no value rather than zero.
  EXPECT_FALSE(tillSingel("").has_value());
  EXPECT_FALSE(tillSingel("1.5").has_value());
  EXPECT_FALSE(tillSingel("1e5").has_value());
}

TEST(TalTillSingel, RoundsOnceStraightToSingle) {
  // Just under the midpoint between 1+2^-23 and 1+2^-22: through double it
  // would land on the midpoint and then go to the even neighbour instead.
  EXPECT_EQ(tillSingel("1,000000178813934326171874"), std::nextafter(1.0f, 2.0f));
}

// Fifty nines is about 1e50, far beyond float's roughly 3.4e38, so it gives no value. A magnitude
// too small underflows to zero instead; EXPECT_EQ cannot tell -0 from +0 here.
TEST(TalTillSingel, OutOfRangeIsNoValueButTinyIsZero) {
  EXPECT_FALSE(tillSingel(std::string(50, '9')).has_value());
  EXPECT_FALSE(tillSingel("-" + std::string(50, '1')).has_value());
  // Half a unit above FLT_MAX already rounds to infinity.
  EXPECT_FALSE(tillSingel("340282356779733661637539395458142568448").has_value());
  // The integer one below that half-unit boundary still rounds down to FLT_MAX.
  EXPECT_EQ(tillSingel("340282356779733661637539395458142568447"), FLT_MAX);
  EXPECT_EQ(tillSingel("0," + std::string(50, '0') + "1"), 0.0f);
  EXPECT_EQ(tillSingel("-0," + std::string(50, '0') + "1"), 0.0f);
}

// 9007199254740993 is 2^53+1, which double cannot hold, so the read must round exactly as the
// compiler rounds the literal.
TEST(TalTillDubbel, KeepsDoublePrecision) {
  EXPECT_EQ(tillDubbel("0,1"), 0.1);
  for (auto [t, v] : {std::pair{"9007199254740993", 9007199254740993.0}, {"-123456,789", -123456.789}})
    EXPECT_EQ(tillDubbel(t), v) << t;
  // 0.1 read as double differs from 0.1f widened, so the double read never passes through float.
  EXPECT_NE(tillDubbel("0,1"), static_cast<double>(0.1f));
  // Unlike tillSingel, fifty nines fit in double's range and give 1e50.
  EXPECT_EQ(tillDubbel(std::string(50, '9')), 1e50);
  EXPECT_FALSE(tillDubbel("1,2,3").has_value());
}

// singel clamps rather than failing: out-of-range and infinite doubles become ±FLT_MAX, and NaN
// becomes 0.
TEST(TalSingel, HoldsTheRangeAndDropsNaN) {
  EXPECT_EQ(singel(0.1), 0.1f);
  EXPECT_EQ(singel(1e39), FLT_MAX);
  EXPECT_EQ(singel(-1e39), -FLT_MAX);
  EXPECT_EQ(singel(std::numeric_limits<double>::infinity()), FLT_MAX);
  EXPECT_EQ(singel(std::numeric_limits<double>::quiet_NaN()), 0.0f);
}

// Always exactly two decimals after a comma, with no thousands separator.
TEST(TalFastFormat, TwoDecimalsWithComma) {
  EXPECT_EQ(fastFormat(20500.0f), "20500,00");
  EXPECT_EQ(fastFormat(0.5f), "0,50");
  EXPECT_EQ(fastFormat(0.05f), "0,05");
  EXPECT_EQ(fastFormat(0.0f), "0,00");
  EXPECT_EQ(fastFormat(123456.79f), "123456,79");
}

// All four inputs are exact binary values on a half hundredth, so the tie rule shows directly:
// 0.125 goes to 0,13 and -0.125 to -0,13, away from zero, not to the even neighbour.
TEST(TalFastFormat, HalvesGoAwayFromZero) {
  EXPECT_EQ(fastFormat(0.125f), "0,13");
  EXPECT_EQ(fastFormat(-0.125f), "-0,13");
  EXPECT_EQ(fastFormat(0.375f), "0,38");
  EXPECT_EQ(fastFormat(-2.5f), "-2,50");
}

TEST(TalFastFormat, RoundsTheFloatNotItsDecimalLook) {
  // 1.005f is 1.00499999523..., 0.285f is 0.28499999642...
  EXPECT_EQ(fastFormat(1.005f), "1,00");
  EXPECT_EQ(fastFormat(0.285f), "0,28");
  // 1e11f is exactly 99999997952, and every integer digit is written, not the 1e11 its short
  // decimal look suggests.
  EXPECT_EQ(fastFormat(1e11f), "99999997952,00");
  // fastFormatetsTal must give the same double as reading fastFormat's text back, including at
  // ±FLT_MAX and the subnormal 1e-40f.
  for (float v : {1.005f, 0.285f, 1e11f, 0.125f, -2.5f, 17239.72f, FLT_MAX, -FLT_MAX, 1e-40f})
    EXPECT_EQ(fastFormatetsTal(v), *tillDubbel(fastFormat(v))) << v;  // its number, without the text
}

// A negative value that rounds to 0,00 loses its minus, while -0.006 rounds to -0,01 and keeps it.
TEST(TalFastFormat, NoMinusWhenItRoundsToZero) {
  EXPECT_EQ(fastFormat(-0.004f), "0,00");
  EXPECT_EQ(fastFormat(-0.0f), "0,00");
  EXPECT_EQ(fastFormat(-0.006f), "-0,01");
  // fastFormatetsTal must also give +0 for these, checked by the sign bit because == cannot tell
  // -0 from +0.
  for (float v : {-0.004f, -0.0f, -1e-40f}) EXPECT_FALSE(std::signbit(fastFormatetsTal(v))) << v;
}

TEST(TalFastFormat, WholeSingleRange) {
  // The whole float range prints with every integer digit, 39 of them for FLT_MAX.
  EXPECT_EQ(fastFormat(FLT_MAX), "340282346638528859811704183484516925440,00");
  EXPECT_EQ(fastFormat(-FLT_MAX), "-340282346638528859811704183484516925440,00");
}

// A net less whole kronor of tax keeps every krona and öre of the gross.
TEST(TalFastFormat, LessWholeKronorExactly) {
  // -0,87 rather than -0,88: the gross is taken as its formatted 0,13, and 1,00 is subtracted from
  // that. Rounding -0.875 after the subtraction would give -0,88.
  EXPECT_EQ(fastFormatMinusKronor(0.125f, 1), "-0,87");
  EXPECT_EQ(fastFormatMinusKronor(1.0f, 1), "0,00");
  // FLT_MAX less 1 would vanish in float arithmetic, yet the text ends in ...439, so the
  // subtraction works on the exact digits.
  EXPECT_EQ(fastFormatMinusKronor(FLT_MAX, 1), "340282346638528859811704183484516925439,00");
  // Subtracting zero kronor must match fastFormat exactly, including its rule for a minus on zero.
  for (float v : {1.005f, -0.004f, 17239.72f, -FLT_MAX}) EXPECT_EQ(fastFormatMinusKronor(v, 0), fastFormat(v));
  EXPECT_EQ(fastFormatKronor(80238895), "80238895,00");
  // INT64_MIN has no positive int64 counterpart, yet its full magnitude is expected.
  EXPECT_EQ(fastFormatKronor(INT64_MIN), "-9223372036854775808,00");
}

// Trailing zeros are dropped, along with the comma itself for whole values, and -0 is written as
// 0.
TEST(TalAllmäntFormat, ShortestTextWithComma) {
  EXPECT_EQ(allmäntFormat(117.14f), "117,14");
  EXPECT_EQ(allmäntFormat(98.5f), "98,5");
  EXPECT_EQ(allmäntFormat(120.0f), "120");
  EXPECT_EQ(allmäntFormat(8.2f), "8,2");
  EXPECT_EQ(allmäntFormat(0.1f), "0,1");
  EXPECT_EQ(allmäntFormat(-0.5f), "-0,5");
  EXPECT_EQ(allmäntFormat(0.0f), "0");
  EXPECT_EQ(allmäntFormat(-0.0f), "0");
}

// At most seven significant digits: 12345678 rounds at the seventh to 12345680, with zeros filling
// up to the decimal point.
TEST(TalAllmäntFormat, SevenSignificantDigits) {
  EXPECT_EQ(allmäntFormat(1234567.0f), "1234567");
  EXPECT_EQ(allmäntFormat(12345678.0f), "12345680");
  EXPECT_EQ(allmäntFormat(1.0f / 3.0f), "0,3333333");
  EXPECT_EQ(allmäntFormat(-2.0f / 3.0f), "-0,6666667");
  // 1e11f is 99999997952: the seventh digit carries all the way up.
  EXPECT_EQ(allmäntFormat(1e11f), "100000000000");
}

TEST(TalAllmäntFormat, NeverAnExponent) {
  EXPECT_EQ(allmäntFormat(1e8f), "100000000");
  EXPECT_EQ(allmäntFormat(1e-5f), "0,00001");
  EXPECT_EQ(allmäntFormat(-1.5e-7f), "-0,00000015");
  EXPECT_EQ(allmäntFormat(FLT_MAX), "340282300000000000000000000000000000000");
  // Each text must read back through tillSingel, so the format stays inside what ärTaltext
  // accepts.
  for (float v : {1e8f, 1e-5f, 117.14f, 8.2f, 12345678.0f}) EXPECT_TRUE(tillSingel(allmäntFormat(v)).has_value()) << v;
}

// Ties go to the even neighbour (250.5 to 250, 251.5 to 252, -2.5 to -2), and anything else rounds
// to the nearest integer.
TEST(TalHeltalJämnt, HalvesToTheEvenNeighbour) {
  EXPECT_EQ(heltalJämnt(250.5f), 250);
  EXPECT_EQ(heltalJämnt(251.5f), 252);
  EXPECT_EQ(heltalJämnt(2.5f), 2);
  EXPECT_EQ(heltalJämnt(-2.5f), -2);
  EXPECT_EQ(heltalJämnt(-3.5f), -4);
  EXPECT_EQ(heltalJämnt(20500.4f), 20500);
  EXPECT_EQ(heltalJämnt(20500.6f), 20501);
}

// Results clamp to int32's minimum and maximum, and NaN gives 0.
TEST(TalHeltalJämnt, HeldToThirtyTwoBits) {
  EXPECT_EQ(heltalJämnt(1e10f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(heltalJämnt(-1e10f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(heltalJämnt(std::nanf("")), 0);
}

// The WebAssembly build reads and writes its floating texts without <charconv>;
// every text and bit must be what the native build's standard library gives.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
TEST(TalUtanCharconv, SameAsTheStandardLibrary) {
  if (!utanCharconv::finns()) GTEST_SKIP() << "fast_float is not installed";
  // The fixed seed 27 makes any failing text repeat on every run.
  std::mt19937_64 slump(27);
  auto siffror = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + slump() % 10);
    return s;
  };
  // Lengths up to past both types' range, with runs of zeros that reach the
  // subnormals and the underflow to zero.
  auto text = [&] {
    std::string t = slump() % 2 ? "-" : "";
    switch (slump() % 4) {
      case 0: t += siffror(slump() % 25) + "." + siffror(slump() % 25); break;
      // Up to 339 zeros after "0." take the digits below double's smallest subnormal, near
      // 4.9e-324, so both underflow and subnormals are drawn.
      case 1: t += "0." + std::string(slump() % 340, '0') + siffror(1 + slump() % 20); break;
      // Up to 320 integer digits pass double's maximum, about 1.8e308, so out-of-range results are
      // compared too.
      case 2: t += siffror(1 + slump() % 320) + "."; break;
      // 30 to 49 zeros land around float's subnormals, near 1.4e-45, and below them.
      default: t += "." + std::string(30 + slump() % 20, '0') + siffror(1 + slump() % 3); break;
    }
    return t;
  };
  // Compares bit patterns, so -0 against +0 counts as different.
  auto lika = [](auto a, auto b) { return __builtin_memcmp(&a, &b, sizeof a) == 0; };
  for (int n = 0; n < 200000; ++n) {
    const std::string t = text();
    const char *b = t.data(), *e = b + t.size();
    float fs = 0, fu = 0;
    double ds = 0, du = 0;
    const auto rfs = std::from_chars(b, e, fs), rfu = utanCharconv::läsFlyttal(b, e, fu);
    const auto rds = std::from_chars(b, e, ds), rdu = utanCharconv::läsFlyttal(b, e, du);
    // Error codes and the float end pointer must match. Values are compared only without an error,
    // because from_chars leaves the value unmodified on error.
    ASSERT_EQ(rfs.ec, rfu.ec) << t;
    ASSERT_EQ(rds.ec, rdu.ec) << t;
    ASSERT_EQ(rfs.ptr, rfu.ptr) << t;
    if (rfs.ec == std::errc{}) ASSERT_TRUE(lika(fs, fu)) << t;
    if (rds.ec == std::errc{}) ASSERT_TRUE(lika(ds, du)) << t;
  }
  for (int n = 0; n < 200000; ++n) {
    // Random 32-bit patterns reach every float class. Infinities and NaN are skipped.
    const float f = __builtin_bit_cast(float, static_cast<std::uint32_t>(slump()));
    if (!std::isfinite(f)) continue;
    char s[400], u[400];
    // Float to double is exact, so the hundredths are rounded in double. The integer part can run
    // to 39 digits, hence the 400-character buffers.
    const double hundradelar = std::round(static_cast<double>(f) * 100.0);
    const std::string_view fs(s, std::to_chars(s, s + sizeof s, hundradelar, std::chars_format::fixed, 0).ptr - s);
    ASSERT_EQ(fs, std::string_view(u, utanCharconv::skrivHeltalsvärde(u, u + sizeof u, hundradelar) - u)) << f;
    const std::string_view vs(s, std::to_chars(s, s + sizeof s, double{f}, std::chars_format::scientific, 6).ptr - s);
    ASSERT_EQ(vs, std::string_view(u, utanCharconv::skrivVetenskapligt(u, u + sizeof u, f) - u)) << f;
  }
}
#endif
