// The years of tax tables the program holds beside the built-in 2026: each
// imported year kept whole, so that the month's tax can be taken from the
// table of its own year. Everything that knows where a year is kept lives
// behind this class.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/Skattetabell.h"

namespace lönvimra {

// A year's tables in Skatteverket's fixed-width form, one record a line,
// LF-ended: the form an imported year is kept in whatever form it came in.
std::string fastform(const Skattetabeller& tabeller);

class Skatteår {
 public:
  // The years are kept in `mapp`, the program's settings folder.
  explicit Skatteår(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The imported years, ascending.
  std::vector<int> år() const;
  // The year's tables: the imported ones, else for 2026 the built-in ones;
  // none when the program holds no tables for the year, or the kept copy no
  // longer reads. Each year is read once.
  const Skattetabeller* tabeller(int år);
  // Keeps the year, replacing any kept before, in one step (throws Sparfel).
  void ersätt(const Skattetabeller& tabeller);
  // Forgets an imported year; the built-in 2026 stays.
  void taBort(int år);

  static std::filesystem::path filnamn(int år);

 private:
  std::filesystem::path mapp_;
  std::map<int, std::unique_ptr<const Skattetabeller>> lästa_;
};

}  // namespace lönvimra
