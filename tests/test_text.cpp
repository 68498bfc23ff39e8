/*
 * Tests the text helpers: conversion between UTF-8 and the Windows-1252 code page, counting and
 * cutting by UTF-8 character, padding to a fixed width, and trimming. It also tests the
 * little-endian float and fixed-width text fields of the binary files. Text written into a field
 * goes through the code page, so characters the page lacks come back as question marks.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/binär.h"
#include "common/text.h"

using namespace lönvimra;

TEST(TextCp1252, SwedishLettersAndEuro) {
  EXPECT_EQ(tillCp1252("åäöÅÄÖ"), "\xE5\xE4\xF6\xC5\xC4\xD6");
  EXPECT_EQ(tillCp1252("€"), "\x80");
  EXPECT_EQ(frånCp1252("\xE5\xE4\xF6\xC5\xC4\xD6"), "åäöÅÄÖ");
  EXPECT_EQ(frånCp1252("\x80"), "€");
}

// Bytes 0x80 to 0x9F map to printable characters here, not to the C1 controls Latin-1 puts there.
TEST(TextCp1252, UpperControlRowIsNotLatin1) {
  EXPECT_EQ(frånCp1252("\x82\x84\x85\x8A\x8C\x8E"), "‚„…ŠŒŽ");
  EXPECT_EQ(frånCp1252("\x91\x92\x93\x94\x96\x97\x99\x9F"), "‘’“”–—™Ÿ");
  EXPECT_EQ(tillCp1252("ƒˆ‰‹•˜š›œž"), "\x83\x88\x89\x8B\x95\x98\x9A\x9B\x9C\x9E");
}

// Byte 0 is left out. 0x81 and 0x9D have no character in the code page, yet they must round trip,
// so they come back as two-byte UTF-8 sequences.
TEST(TextCp1252, EveryByteSurvivesAReadAndAWrite) {
  for (int b = 1; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(tillCp1252(frånCp1252(byte)), byte) << b;
  }
  EXPECT_EQ(frånCp1252("\x81"), "\xC2\x81");
  EXPECT_EQ(frånCp1252("\x9D"), "\xC2\x9D");
}

// Each broken UTF-8 sequence becomes question marks: two for an overlong form, one for a surrogate
// or a cut-off lead byte. The byte after a bad sequence is still read.
TEST(TextCp1252, MissingOrBrokenCharactersBecomeQuestionMarks) {
  EXPECT_EQ(tillCp1252("Łódź"),
            "?\xF3"
            "d?");
  EXPECT_EQ(tillCp1252("a😀b"), "a?b");
  EXPECT_EQ(tillCp1252("\xC2\x80"), "?");  // C1 control the code page does not hold
  EXPECT_EQ(tillCp1252("a\xFF"
                       "b"),
            "a?b");
  EXPECT_EQ(tillCp1252("\xC3"), "?");            // cut off
  EXPECT_EQ(tillCp1252("\xC0\xAF"), "??");       // overlong
  EXPECT_EQ(tillCp1252("\xED\xA0\x80x"), "?x");  // surrogate
}

// Counting and cutting go by UTF-8 character, not by byte, and a cut longer than the text returns
// it whole.
TEST(TextTecken, CountsAndCutsCharacters) {
  EXPECT_EQ(antalTecken(""), 0u);
  EXPECT_EQ(antalTecken("åäö"), 3u);
  EXPECT_EQ(antalTecken("€1"), 2u);
  EXPECT_EQ(förstaTecken("åäöx", 2), "åä");
  EXPECT_EQ(förstaTecken("åä", 5), "åä");
}

TEST(TextFastBredd, CutsAndPadsToWidth) {
  EXPECT_EQ(fastBredd("Svetsare grupp sju extra", 20), "Svetsare grupp sju e");
  EXPECT_EQ(fastBredd("ABC", 20), "ABC" + std::string(17, ' '));
  EXPECT_EQ(fastBredd("åäöÅÄÖåäöÅÄÖåäöÅÄÖåäöÅÄÖX", 20), "åäöÅÄÖåäöÅÄÖåäöÅÄÖåä");
  EXPECT_EQ(antalTecken(fastBredd("Smörjare", 12)), 12u);
  EXPECT_EQ(fastBredd("łł", 3), "?? ");
  EXPECT_EQ(fastBredd("", 2), "  ");
}

// Only spaces are trimmed; tabs stay.
TEST(TextTrimma, SpacesOnly) {
  EXPECT_EQ(trimma("  Montör 2  "), "Montör 2");
  EXPECT_EQ(trimma("\tA\t"), "\tA\t");
  EXPECT_EQ(trimma("    "), "");
}

namespace {
// skrivSingel writes four bytes at the pointer, and the array gives it exactly that room.
std::array<std::uint8_t, 4> bytesAv(float v) {
  std::array<std::uint8_t, 4> b{};
  skrivSingel(b.data(), v);
  return b;
}
using B4 = std::array<std::uint8_t, 4>;
}  // namespace

TEST(BinärSingel, LittleEndianBytes) {
  EXPECT_EQ(bytesAv(7.75f), (B4{0x00, 0x00, 0xF8, 0x40}));
  EXPECT_EQ(bytesAv(40.0f), (B4{0x00, 0x00, 0x20, 0x42}));
  EXPECT_EQ(bytesAv(175.0f), (B4{0x00, 0x00, 0x2F, 0x43}));
  EXPECT_EQ(bytesAv(250.5f), (B4{0x00, 0x80, 0x7A, 0x43}));
  EXPECT_EQ(bytesAv(8.2f), (B4{0x33, 0x33, 0x03, 0x41}));
  EXPECT_EQ(bytesAv(45.5f), (B4{0x00, 0x00, 0x36, 0x42}));
  B4 b{0x33, 0x33, 0x03, 0x41};
  EXPECT_EQ(läsSingel(b.data()), 8.2f);
  b = {0x00, 0x80, 0x7A, 0xC3};
  EXPECT_EQ(läsSingel(b.data()), -250.5f);
}

// Infinity and NaN patterns read back as 0 instead of passing through.
TEST(BinärSingel, DamagedValuesReadAsZero) {
  for (B4 b : {B4{0, 0, 0x80, 0x7F}, B4{0, 0, 0x80, 0xFF}, B4{0, 0, 0xC0, 0x7F}, B4{1, 0, 0x80, 0x7F}})
    EXPECT_EQ(läsSingel(b.data()), 0.0f);
}

// The 0xEE left at index 5 shows writes stay within the width: short text is padded with spaces,
// long text is cut, and unsupported letters become ?.
TEST(BinärTextfält, ReadsAndWritesCp1252) {
  std::array<std::uint8_t, 6> fält;
  fält.fill(0xEE);
  skrivTextfält(fält.data(), 5, "Åsa");
  EXPECT_EQ(fält, (std::array<std::uint8_t, 6>{0xC5, 's', 'a', ' ', ' ', 0xEE}));
  EXPECT_EQ(läsTextfält(fält.data(), 5), "Åsa  ");
  skrivTextfält(fält.data(), 5, "Långł text");
  EXPECT_EQ(läsTextfält(fält.data(), 5), "Lång?");
  EXPECT_EQ(fält[5], 0xEE);
}
