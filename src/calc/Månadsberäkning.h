// The month's calculation as a value: from the worker's choices, the texts of
// the hour and day boxes as he typed them, and the settings, to every figure
// of the month exactly as the main window shows it. It reads no window and
// keeps nothing between calls.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Skattetabell.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"

namespace lönvimra {

// The twelve overtime rows: three kinds of day, each as ordinary overtime
// and as production overtime, each taken as money or as comp time.
inline constexpr std::size_t AntalÖvertidsrader = 12;

// How the month's tax is taken: the percent of the spin control, or
// Skatteverket's monthly table by its number and column.
struct Skatteval {
  bool skattetabell = false;
  int tabell = 33;  // 29–42
  int kolumn = 1;   // 1–6

  bool operator==(const Skatteval&) const = default;
};

struct Månadsindata {
  // The choices, as the main window's handlers store them.
  float AvGruppLön = 0;
  float AttTillägg = 0;
  float ResultatTillägg = 0;
  float SkattProcent = 0;
  bool fack = false;  // union fee ticked
  bool vvk = false;   // VVK insurance ticked
  Skatteval skatt;

  // The sixteen hour and day boxes as typed, in the order a worker fills
  // them in: the twelve overtime rows, then the four sick-pay boxes.
  static constexpr std::size_t HemTidigare = 12, Karens = 13, SjukHemma = 14, VårdaBarn = 15;
  std::array<std::string, 16> rutor{};
};

// The settings records the calculation reads.
struct Räkneinställningar {
  FackPost fack;
  ÖvertidPost övertid;
  SjukPost sjuk;
  // The tables of the month's year for table mode; none when the program
  // holds no tables for that year.
  const Skattetabeller* skattetabeller = nullptr;
  // Sick pay by the act as in force since 2019: the sick-pay percent is the
  // sick pay, a sick day loses the rest of its pay, and the qualifying-day
  // box counts karensavdrag, each a fifth of an average week's sick pay.
  bool karensavdrag = false;
  double timmarVecka = 40;
};

// A figure as its label shows it: the text, and the number that text reads
// back as (rounded as shown), none for an empty label or "Välj skatt". Kronor
// read back to the öre, so that the number times 100, rounded, is the whole
// öre shown; hours read back to the seven digits shown.
struct Figur {
  std::string text;
  std::optional<double> tal;

  bool operator==(const Figur&) const = default;
};

struct Övertidsfigurer {
  Figur perTimme;  // the rate for one hour
  Figur perMånad;  // the month's amount
};

struct Månadsresultat {
  // Basic income.
  Figur grundinkomstBrutto, timlön, grundinkomstNetto;
  // The pay lost through sickness, the four losses together.
  Figur förlustSjukdom;
  // Overtime, one row per box in the order of Månadsindata::rutor.
  std::array<Övertidsfigurer, AntalÖvertidsrader> övertid;
  Figur övertidBrutto, övertidNetto, timmarÖvertid, timmarKomp;
  // Expenses, tax and the totals.
  Figur fackavgift, vvkAvgift, skatt, bruttoAllt, nettoAllt;

  // The calculation's own single-precision values, unrounded; later
  // figures and the statistics are computed from these, not from the texts.
  struct Värden {
    float GrundlönBrutto = 0;
    float Timlön = 0;  // rounded to the öre, as the sick-pay losses use it
    float FörlustHemTidigare = 0, FörlustKarens = 0, FörlustSjukHemma = 0, FörlustVårdaBarn = 0;
    std::array<float, AntalÖvertidsrader> övertidsbelopp{};
    float ÖvertidBrutto = 0;
    float FackProcentAvgift = 0;  // the union-fee percent behind the fee shown
    float FackProcentSumma = 0;   // the union-fee percent the totals deduct
    // In table mode: the tax as a percent of the taxable income, which the
    // nets of the parts, the statistics and the report use; none when the
    // year's tables are missing.
    std::optional<double> EffektivSkattProcent;
  } värden;
};

// Every figure of the month. The hour factor must not be 0: without it the
// window computes nothing at all and asks for one.
Månadsresultat beräknaMånad(const Månadsindata& in, const Räkneinställningar& inställningar);

// The text the qualifying-day and sick-day boxes are put back in: the number
// they hold in the general format ("02" -> "2", "1,50" -> "1,5"); none when
// they hold no number.
std::optional<std::string> dagtext(std::string_view text);

}  // namespace lönvimra
