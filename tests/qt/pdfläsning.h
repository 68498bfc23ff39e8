// Reading a PDF back as poppler sees it: every word with its box, grouped
// into the printed rows, and the fonts it uses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lönvimra::guitest {

struct Pdford {
  std::string text;
  double x = 0, y = 0;  // left and top of the word's box, in points
};

struct Pdfrad {
  double y = 0;
  std::vector<Pdford> ord;  // left to right
};

struct Pdfsida {
  double bredd = 0, höjd = 0;
  std::vector<Pdfrad> rader;  // top to bottom
};

// The first page's words; fails the test when the file is no readable PDF.
Pdfsida läsPdf(const std::filesystem::path& fil);
// The names of the fonts, without a subset's prefix.
std::vector<std::string> pdfTeckensnitt(const std::filesystem::path& fil);

// Checks that the page carries these lines, one per row of the fixed-pitch
// font: every word in its column, the rows one line height apart (blank
// lines keep their row), the first at `vänster`, `topp`. The advance of the
// font at 12 points is 7.2 points per character, as Courier New's is.
void väntaSida(const Pdfsida& sida, const std::vector<std::string>& rader, double vänster, double topp);

}  // namespace lönvimra::guitest
