// Skatteverket's monthly tax tables ("allmänna tabeller, månadslön", tables
// 29–42): reading a year's file in any of its published forms, and the tax
// an employer takes from a month's pay by them.
//
// The tables are read from text only; the caller reads the file and keeps
// what it imports. The year 2026 is built into the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra {

inline constexpr int FörstaSkattetabell = 29;
inline constexpr int SistaSkattetabell = 42;
inline constexpr std::size_t AntalSkattetabeller = SistaSkattetabell - FörstaSkattetabell + 1;
inline constexpr int AntalSkattekolumner = 6;

// One income band of a table: the tax in whole kronor for each column, or on
// a percent row the percent of the whole income.
struct Skatterad {
  static constexpr std::int32_t Öppen = INT32_MAX;  // `till` of the open last row

  std::int32_t från = 0;  // whole kronor, inclusive
  std::int32_t till = 0;  // whole kronor, inclusive; Öppen on the last row
  bool procent = false;
  std::array<std::int32_t, AntalSkattekolumner> kolumn{};

  bool öppen() const { return till == Öppen; }
  friend bool operator==(const Skatterad&, const Skatterad&) = default;
};

// One band as the month archive keeps it, with its table.
struct Skatteband {
  int tabell = 0;
  Skatterad rad;
};

// A whole year of tables, each complete: krona rows from 1 kr, then percent
// rows up to the open last row, no gaps, no overlaps. Apart from the empty
// value (no year, no tables) only läsSkattetabeller makes one, so a table it
// holds has passed every check.
class Skattetabeller {
 public:
  int år() const { return år_; }
  bool harTabell(int tabell) const;
  std::vector<int> tabeller() const;  // the tables present, ascending
  // The table's rows by income, the krona rows first; empty when absent.
  std::span<const Skatterad> rader(int tabell) const;
  std::size_t antalRader() const;

  friend bool operator==(const Skattetabeller&, const Skattetabeller&) = default;

 private:
  friend Skattetabeller läsSkattetabeller(std::string_view, int);
  friend Skattetabeller skattetabellerAvBand(int, std::span<const Skatteband>);
  friend Skattetabeller kompletterade(Skattetabeller, const Skattetabeller&);
  int år_ = 0;
  std::array<std::vector<Skatterad>, AntalSkattetabeller> tabeller_;
};

// A refused import: the first bad line of the file (counted from 1 as an
// editor counts them), why, and the line itself as a single line of text.
// what() is the message to show: `rad 12: <orsak>: "<rad>"`, or the reason
// alone for a fault of the whole file (line 0).
class Skattetabellfel : public std::runtime_error {
 public:
  Skattetabellfel(int rad, const std::string& orsak, const std::string& radtext);
  int rad() const { return rad_; }
  const std::string& orsak() const { return orsak_; }
  const std::string& radtext() const { return radtext_; }

 private:
  int rad_;
  std::string orsak_, radtext_;
};

enum class Skattetabellform { Fast, Csv, Json };

// The form the content is in: JSON when it opens with `[` or `{`, CSV when its
// first line holds a semicolon, else Skatteverket's fixed-width records.
Skattetabellform skattetabellform(std::string_view innehåll);

// The year a CSV or JSON file states on its first record, so the caller asks
// the user only where the file holds none (the fixed-width form never does).
// Empty as well when that record has no readable year; the import then
// names the fault.
std::optional<int> skattetabellensÅr(std::string_view innehåll);

// Reads a whole file for the year `år`: fixed-width, CSV or JSON, UTF-8 with
// or without a byte order mark or else Latin-1, lines ending in LF or CR LF.
// Everything is checked before anything is returned; throws Skattetabellfel
// naming the first bad line, and a CSV or JSON file stating another year is
// refused too.
Skattetabeller läsSkattetabeller(std::string_view innehåll, int år);

// A year from its bands in any order, held to every check an import makes
// of a file's figures and of the tables' make-up. Throws Skattetabellfel
// naming the band by its place, counted from 1.
Skattetabeller skattetabellerAvBand(int år, std::span<const Skatteband> band);

// The year's own tables, and those of `grund` for the tables it lacks.
Skattetabeller kompletterade(Skattetabeller egna, const Skattetabeller& grund);

// Tables as a message names them: "tabell 34", "tabellerna 29–32 och 34–42".
std::string tabellnamn(const std::vector<int>& tabeller);

// The tax on a month's taxable income, by the table and column (1–6):
// the income is cut to whole kronor; nothing on 0 kr or less; in a krona row
// the row's tax, above them the percent of the whole income, rounded down.
// The caller asks only for a table the year holds (harTabell) and a column
// within 1–6; any other is the program's fault and throws std::logic_error.
std::int64_t skatt(const Skattetabeller& tabeller, int tabell, int kolumn, double inkomst);

// What a column is for in the given year, as the user chooses it; "Kolumn N"
// for a year whose columns the program does not know.
std::string skattekolumnensInnebörd(int år, int kolumn);

// The tables of 2026 that ship with the program, read when first asked for.
const Skattetabeller& standardtabeller2026();

// The built-in 2026 file as Skatteverket publishes it.
std::string_view standardfil2026();

}  // namespace lönvimra
