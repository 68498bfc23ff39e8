// Skatteverket's monthly tables over the built-in 2026 file: the lookup, the
// forms an import accepts and the files it refuses; and the karensavdrag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calc/Sjuklön2019.h"
#include "calc/Skattetabell.h"

namespace lönvimra {
namespace {

// Every test here reads the same built-in 2026 tables through this accessor, so the tests compare
// against one shared object.
const Skattetabeller& t26() { return standardtabeller2026(); }

std::vector<std::string> filrader() {
  std::vector<std::string> r;
  std::string_view t = standardfil2026();
  for (std::size_t p; (p = t.find('\n')) != std::string_view::npos; t.remove_prefix(p + 1))
    r.emplace_back(t.substr(0, p));
  return r;
}

// Each line gets the terminator, the last one included; called with "\r\n" it shows that CR LF
// line ends are read like plain newlines.
std::string ihop(const std::vector<std::string>& rader, const char* slut = "\n") {
  std::string t;
  for (const auto& r : rader) t += r + slut;
  return t;
}

// Table 33 rewritten in the open data's CSV (Latin-1, CR LF, as published)
// or JSON form, field by field from the fixed-width records.
std::string tabell33(bool json) {
  std::string t = json ? "["
                       : "\xC5r;Antal dgr;Tabellnr;Inkomst fr.o.m.;Inkomst t.o.m.;Kolumn 1;Kolumn 2;Kolumn 3;"
                         "Kolumn 4;Kolumn 5;Kolumn 6;Kolumn 7\r\n";
  for (const auto& r : filrader()) {
    // Characters 0–2 of a record are the days field, copied unchanged, and characters 3–4 the
    // table number, so only table 33 is kept.
    if (r.substr(3, 2) != "33") continue;
    // Parses a fixed-width field with atoi and prints it back, which drops the padding blanks,
    // e.g. "  11850" becomes "11850".
    auto f = [&](std::size_t p, std::size_t n) { return std::to_string(std::atoi(r.substr(p, n).c_str())); };
    // Seven blanks in the upper-bound field mark the open last row of a table; it becomes an empty
    // CSV field or JSON null.
    std::string till = r.substr(12, 7) == "       " ? "" : f(12, 7), v[6];
    // Six tax columns of five characters each, starting at offsets 19, 24, 29, 34, 39 and 44, so a
    // record ends at character 49.
    for (int k = 0; k < 6; ++k) v[k] = f(19 + 5 * k, 5);
    // The JSON form mixes quoted and bare values (the year and column 2 as text, the table number
    // and the other columns as numbers), so the import must take a field in either form.
    if (json)
      t += std::string(t.size() > 1 ? "," : "") + "\n {\"år\": \"2026\", \"antal dgr\": \"" + r.substr(0, 3) +
           "\", \"tabellnr\": 33, \"inkomst fr.o.m.\": " + f(5, 7) +
           ", \"inkomst t.o.m.\": " + (till.empty() ? "null" : till) + ", \"kolumn 1\": " + v[0] +
           ", \"kolumn 2\": \"" + v[1] + "\", \"kolumn 3\": " + v[2] + ", \"kolumn 4\": " + v[3] +
           ", \"kolumn 5\": " + v[4] + ", \"kolumn 6\": " + v[5] + "}";
    else
      t += "2026;" + r.substr(0, 3) + ";33;" + f(5, 7) + ";" + till + ";" + v[0] + ";" + v[1] + ";" + v[2] + ";" +
           v[3] + ";" + v[4] + ";" + v[5] + ";\r\n";
  }
  // Only the JSON form needs closing; each CSV line already ends in CR LF.
  return json ? t + "\n]\n" : t;
}

// Pairs straddle row borders. From 80001 table 33 column 1 is a percent row holding 33, so 80001 ×
// 0,33 = 26400,33 gives 26400, less than the 26595 of the kronor row below it. Incomes below 1,
// negative incomes and NaN give 0.
TEST(Skattetabell, Uppslag2026) {
  struct {
    int tabell, kolumn;
    double inkomst;
    std::int64_t skatt;
  } const rader[] = {{33, 1, 80000, 26595},  {33, 1, 80001, 26400},  {33, 1, 2000, 0},        {33, 1, 2001, 150},
                     {33, 1, 20000, 3391},   {33, 1, 20001, 3439},   {33, 1, 35000.99, 7134}, {33, 1, 81000, 26730},
                     {33, 1, 81001, 27540},  {29, 6, 2100, 2},       {29, 6, 2101, 32},       {30, 3, 20000, 1613},
                     {30, 3, 20001, 1631},   {35, 4, 60000, 15184},  {35, 4, 60001, 15277},   {37, 5, 60000, 22630},
                     {37, 5, 60001, 22744},  {38, 2, 80000, 29977},  {38, 2, 80001, 30400},   {42, 4, 80000, 28335},
                     {42, 4, 80001, 28000},  {42, 6, 20000, 6998},   {42, 6, 20001, 7088},    {40, 5, 5000000, 2950000},
                     {41, 3, 150000, 72000}, {31, 6, 1, 0},          {33, 1, 0.99, 0},        {33, 1, -5000, 0},
                     {33, 1, NAN, 0},        {33, 1, 1e9, 520000000}};
  for (const auto& r : rader)
    EXPECT_EQ(skatt(t26(), r.tabell, r.kolumn, r.inkomst), r.skatt) << r.tabell << ":" << r.kolumn << " " << r.inkomst;
  // There are six tax columns, so column 7 throws, as does table 34 when only table 33 was
  // imported.
  EXPECT_THROW(skatt(t26(), 33, 7, 1000), std::logic_error);
  EXPECT_THROW(skatt(läsSkattetabeller(tabell33(false), 2026), 34, 1, 1000), std::logic_error);
}

TEST(Skattetabell, Antal2026) {
  EXPECT_EQ(t26().år(), 2026);
  // 7966 records over tables 29–42. Table 33 has 481 kronor rows and 88 percent rows, and its last
  // row is open-ended.
  EXPECT_EQ(t26().antalRader(), 7966u);
  EXPECT_EQ(t26().tabeller(), (std::vector<int>{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}));
  auto r = t26().rader(33);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](auto& x) { return !x.procent; }), 481);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](auto& x) { return x.procent; }), 88);
  EXPECT_TRUE(r.back().öppen());
  // The meaning of column 3 is given for 2026; for 2024 only the generic name comes back.
  EXPECT_EQ(skattekolumnensInnebörd(2026, 3), "Lön, 66 år eller äldre");
  EXPECT_EQ(skattekolumnensInnebörd(2024, 3), "Kolumn 3");
}

TEST(Skattetabell, FormerSomGodtas) {
  auto rader = filrader();
  // substr(3) removes the three-byte byte order mark; below, the last character, the final
  // newline, is also cut, and the tables must still compare equal.
  std::string utanMärke = ihop(rader).substr(3);
  EXPECT_EQ(läsSkattetabeller(ihop(rader, "\r\n"), 2026), t26());
  EXPECT_EQ(läsSkattetabeller(utanMärke.substr(0, utanMärke.size() - 1), 2026), t26());
  for (bool json : {false, true}) {
    auto t = läsSkattetabeller(tabell33(json), 2026);
    EXPECT_EQ(t.tabeller(), std::vector<int>{33}) << json;
    const auto a = t.rader(33), b = t26().rader(33);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << json;
    // The year is read from the open-data forms; the fixed-width file has no year field, so it
    // yields nullopt.
    EXPECT_EQ(skattetabellensÅr(tabell33(json)), 2026);
  }
  EXPECT_EQ(skattetabellensÅr(standardfil2026()), std::nullopt);
}

TEST(Skattetabell, VägradeFiler) {
  using Rader = std::vector<std::string>;
  // Applies one edit to the built-in records and joins them again, so each case differs from a
  // valid file in that edit alone.
  auto fast = [](std::function<void(Rader&)> ändra) {
    auto r = filrader();
    ändra(r);
    return ihop(r);
  };
  struct {
    const char* namn;
    std::string text;
    int rad;
    const char* orsak;
  } const fall[] = {
      {"inga procentrader", fast([](Rader& r) { r.erase(r.begin() + 2751, r.begin() + 2839); }), 2751,
       "tabell 33 har inga procentrader"},
      {"glapp", fast([](Rader& r) { r.erase(r.begin() + 99); }), 100, "glapp i tabell 29: raden före går till 11800"},
      {"överlapp", fast([](Rader& r) { r[100].replace(5, 7, "  11850"); }), 101, "överlappar raden före"},
      {"tal läst vid blanka",
       fast([](Rader& r) { r[2750] = "30B33  79801  80000 26595 26467 23362 23386 30888 30888"; }), 2751,
       "raden har 55 tecken, inte 49"},
      {"%-rad som kronor", fast([](Rader& r) { r[2751][2] = 'B'; }), 2752, "Kolumn 1 sjunker från 26595 till 33"},
      {"felaktig siffra", fast([](Rader& r) { r[499][30] = 'O'; }), 500, "Kolumn 3 är inget heltal"},
      {"två öppna rader", fast([](Rader& r) { r[2837].replace(12, 7, 7, ' '); }), 2838,
       "en öppen rad som inte är sista"},
      {"tabell 43", fast([](Rader& r) { r[7965].replace(3, 2, "43"); }), 7966, "tabell 43 finns inte"},
      {"skatt över inkomsten", fast([](Rader& r) { r[1].replace(19, 5, " 2500"); }), 2,
       "2500 kr, mer än inkomsten 2001"},
      {"procent över 100", fast([](Rader& r) { r[7965].replace(19, 5, "  101"); }), 7966, "101 procent, över 100"},
      {"fel år",
       [] {
         auto t = tabell33(false);
         return t.replace(t.find("\n2026") + 1, 4, "2025");
       }(),
       2, "filen gäller år 2025, inte 2026"},
      {"JSON i JSON", "[\n{\"År\": 2026, \"Antal dgr\": [\"30B\"]}]", 2, "bara innehålla text och tal"},
      {"fält saknas", R"([{"År": 2026, "Antal dgr": "30B", "Tabellnr": "33"}])", 1, "fältet Inkomst fr.o.m. saknas"},
      {"tom fil", "", 1, "inga skattetabeller"},
      {"teckenpar i ett namn", R"([{"\ud83d\ude00" 1}])", 1, "\":\" saknas efter \"😀\""},
      {"ensam andra halva", R"([{"År": "\udc00"}])", 1, "ensam \\u-kod för andra halvan"},
      {"första halvan utan andra", R"([{"År": "\ud83d\u0041"}])", 1, "teckenpar utan andra halvan"},
      {"ofullständig andra halva", R"([{"År": "\ud83d\ude0"}])", 1, "ofullständig \\u-kod"},
      // Seven years' rows as one: more than the archive could check in time.
      {"för många rader", fast([](Rader& r) {
         Rader år = r;
         år[0].erase(0, 3);  // the byte order mark
         for (int i = 0; i < 6; ++i) r.insert(r.end(), år.begin(), år.end());
       }),
       50001, "fler än 50 000 rader"}};
  // Every case must throw Skattetabellfel with the expected one-based line, a reason containing
  // the given words, and a message that starts with "rad N: " followed by that reason.
  for (const auto& f : fall) {
    try {
      läsSkattetabeller(f.text, 2026);
      ADD_FAILURE() << f.namn << ": accepted";
    } catch (const Skattetabellfel& e) {
      EXPECT_EQ(e.rad(), f.rad) << f.namn << ": " << e.what();
      EXPECT_NE(e.orsak().find(f.orsak), std::string::npos) << f.namn << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).find("rad " + std::to_string(f.rad) + ": " + e.orsak()), 0u) << e.what();
    }
  }
}

// The deduction is 0,2 × percent/100 × weekly hours × hourly wage × count, e.g. 0,2 × 0,8 × 40 ×
// 150 = 960. A count of 0, negative hours or 0 percent give 0, and results come out in whole öre:
// 749,664 is expected as 749,66.
TEST(Sjuklön2019, Karensavdrag) {
  struct {
    int antal;
    double timmar, timlön, avdrag, procent = 80;
  } const rader[] = {{1, 40, 150, 960},
                     {2, 40, 150, 1920},
                     {1, 37.5, 150, 900},
                     {1, 37.5, 117.14, 702.84},
                     {1, 40, 117.135, 749.66},
                     {3, 37.5, 200, 3600},
                     {0, 40, 150, 0},
                     {1, -40, 150, 0},
                     // 0,2 × 0,9 × 40 × 150; 0,2 × 0,77 × 37,5 × 117,14 = 676,4835.
                     {1, 40, 150, 1080, 90},
                     {2, 37.5, 117.14, 1352.96, 77},
                     {1, 40, 150, 0, 0}};
  for (const auto& r : rader)
    EXPECT_DOUBLE_EQ(karensavdrag(r.antal, r.timmar, r.timlön, r.procent), r.avdrag)
        << r.antal << " " << r.timmar << " " << r.timlön << " " << r.procent;
}

}  // namespace
}  // namespace lönvimra
