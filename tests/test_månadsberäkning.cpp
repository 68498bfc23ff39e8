// The month's calculation and the statistics' shares as rows: choices, boxes
// and settings in, the figures as the windows show them out.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calc/ModulStatistik.h"
#include "common/tal.h"
#include "månadsfigurer.h"

namespace lönvimra::test {
namespace {

using R = Månadsresultat::Värden;

struct Månadsfall {
  const char* namn;
  Månadsindata val;   // the choices
  std::string rutor;  // "Box=text;…", the boxes as typed (names without "txt")
  std::string visat;  // "Label=text;…", what the labels show (names without "lbl")
  std::vector<std::pair<float R::*, float>> värden = {};
  std::function<void(Räkneinställningar&)> ändra = nullptr;
};

// "A=1;B=2" as its pairs; a text may hold blanks but no ';'.
std::vector<std::pair<std::string, std::string>> par(std::string_view t) {
  std::vector<std::pair<std::string, std::string>> v;
  for (std::size_t start = 0; start < t.size();) {
    const auto slut = std::min(t.find(';', start), t.size());
    const auto del = t.substr(start, slut - start);
    v.emplace_back(del.substr(0, del.find('=')), del.substr(del.find('=') + 1));
    start = slut + 1;
  }
  return v;
}

// 20000 + 500 a month: the job level and the seniority supplement.
const Månadsindata Lön30{.AvGruppLön = 20000, .AttTillägg = 500, .SkattProcent = 30};
const Månadsindata Lön30FackVvk{.AvGruppLön = 20000, .AttTillägg = 500, .SkattProcent = 30, .fack = true, .vvk = true};
const std::string Sjukdom = "HemTidigare=2,5;Karens=1;SjukHemma=2;VårdaBarn=1";
const std::string FullMånad = "VardPeng=2;VardKomp=1,5;VardProdKomp=1;VardProdPeng=1;" + Sjukdom;
const std::string Alla12 =
    "VardPeng=1;VardKomp=1;FriVardPeng=1;FriVardKomp=1;SöndagPeng=1;SöndagKomp=1;VardProdPeng=1;VardProdKomp=1;"
    "FriVardProdPeng=1;FriVardProdKomp=1;SöndagProdPeng=1;SöndagProdKomp=1";
const std::string Största = "340282346638528859811704183484516925440,00";  // the largest single
const std::string Tio38 = "1" + std::string(38, '0');

void Tabeller2026(Räkneinställningar& s) { s.skattetabeller = &standardtabeller2026(); }

const Månadsfall Månadsfallen[] = {
    // Basic income; the hourly wage is rounded to the öre.
    {"grundinkomst, timlön och netto",
     Lön30,
     "",
     "GrundlönBrutto=20500,00;Timlön=117,14;GrundlönNetto=14350,00;Fackavgift=;VVK=0;BruttoAllt=20500,00;"
     "NettoAllt=14350,00;Skatt=6150,00",
     {{&R::GrundlönBrutto, 20500}, {&R::Timlön, 117.14f}}},
    {"jämn timlön utan decimaler", {.AvGruppLön = 21000}, "", "Timlön=120;GrundlönBrutto=21000,00"},
    {"ingenting valt", {.SkattProcent = 30}, "", "GrundlönBrutto=0,00;Timlön=0;GrundlönNetto=0,00"},
    {"negativ timfaktor", Lön30, "", "Timlön=-128,13", {}, [](auto& s) { s.fack.Timfaktor = -160; }},
    {"utan skatt visas Välj skatt i varje nettofigur",
     {.AvGruppLön = 20000, .AttTillägg = 500},
     "VardPeng=2",
     "GrundlönBrutto=20500,00;Timlön=117,14;GrundlönNetto=Välj skatt;ÖvertidNetto=Välj skatt;NettoAllt=Välj skatt;"
     "Skatt=0,00;BruttoAllt=20814,29"},

    // Sickness losses.
    {"utstämplade timmar", Lön30, "HemTidigare=2,5", "SummaFörlustSjukdom=292,86"},
    {"en karensdag", Lön30, "Karens=1", "SummaFörlustSjukdom=960,55"},
    {"tre karensdagar kostar en dagslön", Lön30, "Karens=3", "SummaFörlustSjukdom=960,55"},
    {"sjukdagar hemma", Lön30, "SjukHemma=2", "SummaFörlustSjukdom=1536,88"},
    {"vård av barn", Lön30, "VårdaBarn=1", "SummaFörlustSjukdom=768,44"},
    {"alla fyra förlusterna", Lön30, Sjukdom, "SummaFörlustSjukdom=3558,72;BruttoAllt=16941,28;NettoAllt=11858,90"},
    {"noll sjukdagar", Lön30, Sjukdom + ";SjukHemma=0", "SummaFörlustSjukdom=2021,84"},
    // The boxes are read as typed, before and without any rewriting.
    {"nollor och blanktecken", Lön30, "Karens=02;SjukHemma= 3 ;HemTidigare=02,50;VårdaBarn= 1 ",
     "SummaFörlustSjukdom=4327,16"},
    {"bokstäver är inget tal", Lön30, "Karens=ett;SjukHemma=3;HemTidigare=02,50;VårdaBarn= 1 ",
     "SummaFörlustSjukdom=3366,61"},

    // Overtime: money on the exact hourly quotient (314,29, not 2 × 157,14);
    // production comp time on weekdays at the ordinary weekday supplement.
    {"pengar och komp", Lön30, "VardPeng=2;VardKomp=1,5;VardProdKomp=1;VardProdPeng=1",
     "VardPengTim=157,14;VardPengMån=314,29;VardKompTim=40,00;VardKompMån=60,00;VardProdKompTim=40,00;"
     "VardProdKompMån=40,00;VardProdPengTim=177,14;ÖvertidBrutto=591,43;ÖvertidNetto=414,00;TimmarÖvertid=5,5;"
     "TimmarKomp=2,5"},
    // Supplements 40, 60, 45,5, 65, 80, 100; the hourly quotient 117,142857...;
    // 6 × 117,142857 + (40+45,5+80+60+65+100) + (40+45,5+80+40+65+100).
    {"varje slag har sitt eget tillägg", Lön30, Alla12,
     "VardPengTim=157,14;VardKompTim=40,00;FriVardPengTim=162,64;FriVardKompTim=45,50;SöndagPengTim=197,14;"
     "SöndagKompTim=80,00;VardProdPengTim=177,14;VardProdKompTim=40,00;FriVardProdPengTim=182,14;"
     "FriVardProdKompTim=65,00;SöndagProdPengTim=217,14;SöndagProdKompTim=100,00;TimmarÖvertid=12;TimmarKomp=6;"
     "ÖvertidBrutto=1463,86"},
    {"två slag", Lön30, "SöndagPeng=3;VardPeng=2", "ÖvertidBrutto=905,71"},
    {"noll och bokstav ger inget belopp", Lön30, "SöndagPeng=0;VardPeng=2;FriVardPeng=x",
     "SöndagPengTim=;SöndagPengMån=;ÖvertidBrutto=314,29;FriVardPengTim=;FriVardPengMån=;TimmarÖvertid=2"},
    // Negative hours earn nothing but still lower the hour totals.
    {"minus ger inget belopp", Lön30, "SöndagPeng=0;VardPeng=2;FriVardPeng=x;SöndagKomp=-1,5",
     "SöndagKompTim=;SöndagKompMån=;TimmarÖvertid=0,5;TimmarKomp=-1,5;ÖvertidBrutto=314,29"},

    // Fees, tax and totals; the net total forms its base in single precision.
    {"full månad med fack, VVK, sjukdom och övertid",
     Lön30FackVvk,
     FullMånad,
     "SummaFörlustSjukdom=3558,72;ÖvertidBrutto=591,43;Fackavgift=262,99;VVK=30,00;BruttoAllt=17239,72;"
     "NettoAllt=11979,90;Skatt=5259,81",
     {{&R::FackProcentAvgift, 1.5f}, {&R::FackProcentSumma, 1.5f}}},
    {"full månad utan fack",
     {.AvGruppLön = 20000, .AttTillägg = 500, .SkattProcent = 30, .vvk = true},
     FullMånad,
     "Fackavgift=;BruttoAllt=17502,71",
     {{&R::FackProcentAvgift, 0}, {&R::FackProcentSumma, 0}}},
    {"VVK utan avgift", Lön30FackVvk, "", "VVK=0", {}, [](auto& s) { s.fack.VVKAvgift = 0; }},
    // 10 × 40 with no hourly wage; the totals still deduct the fee percent.
    {"fackavgift utan grundlön",
     {.SkattProcent = 30, .fack = true},
     "VardPeng=10",
     "ÖvertidBrutto=400,00;Fackavgift=;BruttoAllt=394,00;NettoAllt=274,00",
     {{&R::FackProcentAvgift, 0}, {&R::FackProcentSumma, 1.5f}}},

    // Table 33 of 2026 at the pay as shown: 22700 + 933,43 - 32,43 is in the
    // band 23601-23800 (4320), not 23401-23600 (4270) as the unrounded
    // 23600,9986; 80001 is on the first percent row (33 %), not 79801-80000.
    {"tabellskatt på visad bandgräns",
     {.AvGruppLön = 22700, .skatt = {true, 33, 1}},
     "VardPeng=5,5;HemTidigare=0,25",
     "ÖvertidBrutto=933,43;SummaFörlustSjukdom=32,43;BruttoAllt=23601,00;Skatt=4320,00;NettoAllt=19281,00",
     {},
     Tabeller2026},
    {"tabellskatt på första procentraden",
     {.AvGruppLön = 79801, .skatt = {true, 33, 1}},
     "VardPeng=5;HemTidigare=5",
     "ÖvertidBrutto=2480,03;SummaFörlustSjukdom=2280,03;BruttoAllt=80001,00;Skatt=26400,00;NettoAllt=53601,00",
     {},
     Tabeller2026},
    // 52 % of 154305568 is 80238895,36: the tax, and the net 74066673, are
    // odd kronor that no single holds there.
    {"tabellskatt över 2^24 kr",
     {.AvGruppLön = 154305568, .skatt = {true, 33, 1}},
     "",
     "BruttoAllt=154305568,00;Skatt=80238895,00;NettoAllt=74066673,00",
     {},
     Tabeller2026},

    // Absurd entries. Beyond the single range an entry is no number at all;
    // within it, an amount beyond it is held at the largest single.
    {"orimligt många timmar", Lön30FackVvk,
     "VardPeng=999999;VardKomp=999999;FriVardPeng=999999;FriVardKomp=999999;SöndagPeng=999999;SöndagKomp=999999;"
     "VardProdPeng=999999;VardProdKomp=999999;FriVardProdPeng=999999;FriVardProdKomp=999999;SöndagProdPeng=999999;"
     "SöndagProdKomp=999999;HemTidigare=99999;Karens=99999;SjukHemma=99999;VårdaBarn=99999",
     "TimmarÖvertid=11999990"},  // 12 × 999999 to seven digits
    {"40 nior är inget tal", Lön30FackVvk, "VardPeng=2;VardProdPeng=" + std::string(40, '9'),
     "VardProdPengMån=;TimmarÖvertid=2"},
    {"50 nior är inget tal", Lön30FackVvk, "VardPeng=2;VardProdPeng=" + std::string(50, '9'),
     "VardProdPengMån=;TimmarÖvertid=2"},
    {"beloppet hålls vid största singel", Lön30FackVvk, "VardPeng=2;VardProdPeng=" + Tio38 + ";SöndagProdPeng=" + Tio38,
     "VardProdPengMån=" + Största + ";ÖvertidBrutto=" + Största},
};

std::size_t rutindex(std::string_view namn) {
  for (std::size_t i = 0; i < std::size(Rutnamn); ++i)
    if (Rutnamn[i] == "txt" + std::string(namn)) return i;
  throw std::logic_error("no box " + std::string(namn));
}

Månadsresultat beräkna(Månadsindata in, const std::string& rutor, const Månadsfall* fall = nullptr) {
  for (const auto& [ruta, text] : par(rutor)) in.rutor[rutindex(ruta)] = text;
  auto inställningar = standardinställningar();
  if (fall && fall->ändra) fall->ändra(inställningar);
  return beräknaMånad(in, inställningar);
}

TEST(Månadsberäkning, Fallen) {
  for (const auto& fall : Månadsfallen) {
    SCOPED_TRACE(fall.namn);
    const Månadsresultat r = beräkna(fall.val, fall.rutor, &fall);
    const auto visat = figurer(r);
    for (const auto& [namn, text] : par(fall.visat)) EXPECT_EQ(visat.at("lbl" + namn)->text, text) << namn;
    for (const auto& [värde, väntat] : fall.värden) EXPECT_EQ(r.värden.*värde, väntat);
    // Every figure is a number, nothing, or "Välj skatt", also from absurd
    // entries: never an infinity or a not-a-number.
    for (const auto& [namn, figur] : visat) {
      const bool tom = figur->text.empty() || figur->text == "Välj skatt";
      EXPECT_EQ(figur->tal.has_value(), !tom) << namn << ": " << figur->text;
      // The number is the text's, which the archive keeps in öre.
      if (!tom) EXPECT_EQ(figur->tal, tillDubbel(figur->text)) << namn;
    }
  }
}

// A zero amount leaves no stored overtime, and the figures that later steps
// read back carry the number they show.
TEST(Månadsberäkning, BeloppOchTalBakomTexterna) {
  Månadsindata in = Lön30FackVvk;
  in.SkattProcent = 0;
  const auto r = beräkna(in, Sjukdom + ";SöndagPeng=0");
  EXPECT_EQ(r.värden.övertidsbelopp[rutindex("SöndagPeng")], 0.0f);
  EXPECT_EQ(r.förlustSjukdom.tal, 3558.72);
  EXPECT_EQ(r.vvkAvgift.tal, 30.0);
  EXPECT_EQ(r.fackavgift.tal, 254.12);
  EXPECT_EQ(r.nettoAllt.tal, std::nullopt);
}

TEST(Månadsberäkning, DagrutornasText) {
  for (const auto& [text, väntat] : par("02=2;1,50=1,5; 3 =3;2=2;1,23456789=1,234568;ett=;="))
    EXPECT_EQ(dagtext(text).value_or(""), väntat) << text;
}

// --- The statistics' shares ---

struct Andelsfall {
  const char* namn;
  Statistikunderlag u;
  float övertid, fackAvgift;  // of the last run
  // The percentages in the window's order (tax, job level, seniority, result
  // pay, overtime, union fee), "" where any; then which bars stand.
  std::array<const char*, 6> texter;
  const char* staplar;
};

const Andelsfall Andelsfallen[] = {
    {"lön, skatt och fackavgift",
     {20000, 0, 0, 30, 1.5f},
     0,
     1.5f,
     {"30,00", "68,50", "0,00", "0,00", "0,00", "1,50"},
     "110001"},
    {"utan skatt", {20000, 0, 0, 0, 1.5f}, 0, 1.5f, {"0,00", "98,50", "0,00", "0,00", "0,00", "1,50"}, "010001"},
    // A worker outside the union still earns his salary.
    {"utan fackavgift", {20000, 0, 0, 30}, 0, 0, {"30,00", "70,00", "0,00", "0,00", "0,00", "0,00"}, "110000"},
    {"utan fackavgift och skatt", {20000}, 0, 0, {"0,00", "100,00", "0,00", "0,00", "0,00", "0,00"}, "010000"},
    // A fee percent in force while the setting says none gives no share, but
    // still reduces the salary: 13700 of 13700 + 6000.
    {"fackandelen efter inställningen",
     {20000, 0, 0, 30, 0},
     0,
     1.5f,
     {"30,46", "69,54", "0,00", "0,00", "0,00", "0,00"},
     "110000"},
    {"resultatlön utan ikryssad ruta",
     {20000, 0, 0, 30, 1.5f, 1000},
     0,
     1.5f,
     {"30,00", "68,50", "0,00", "0,00", "0,00", "1,50"},
     "110001"},
    // 13700 + 685 + 315 + 6300 = 21000
    {"resultatlön med ikryssad ruta",
     {20000, 0, 1000, 30, 1.5f, 1000, true},
     0,
     1.5f,
     {"30,00", "65,24", "0,00", "3,26", "0,00", "1,50"},
     "110101"},
    {"alla delarna", {20000, 512, 1000, 31, 1.5f, 1000, true}, 2345.67f, 1.5f, {"31,00", "", "", "", "", ""}, "111111"},
    {"en negativ andel", {20000, -5000}, 0, 0, {"0,00", "133,33", "-33,33", "0,00", "0,00", "0,00"}, "011000"},
};

TEST(Statistikandelar, Fallen) {
  for (const auto& fall : Andelsfallen) {
    SCOPED_TRACE(fall.namn);
    Månadsresultat senaste;
    senaste.värden.ÖvertidBrutto = fall.övertid;
    senaste.värden.FackProcentAvgift = fall.fackAvgift;
    const auto a = räknaAndelar(fall.u, senaste);
    const Andel* andelar[] = {&a.skatt, &a.avGrupp, &a.att, &a.resultat, &a.övertid, &a.fack};
    double summa = 0;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string& text = andelar[i]->text;
      if (*fall.texter[i]) {
        EXPECT_EQ(text, std::string(fall.texter[i]) + "%") << i;
      }
      EXPECT_EQ(andelar[i]->stapel, fall.staplar[i] == '1') << i;
      ASSERT_TRUE(text.ends_with("%")) << text;
      summa += tillDubbel(text.substr(0, text.size() - 1)).value_or(1000);
    }
    EXPECT_NEAR(summa, 100, 0.03);  // the six shares make the whole, up to rounding
  }
}

TEST(Statistikandelar, ProcentenÄrOavrundadeOchUtanLönFinnsIngetAttVisa) {
  Månadsresultat senaste;
  senaste.värden.FackProcentAvgift = 1.5f;
  const auto a = räknaAndelar({20000, 0, 1000, 30, 1.5f, 1000, true}, senaste);
  EXPECT_NEAR(a.resultat.procent, 685.0 / 21000 * 100, 1e-9);
  EXPECT_EQ(a.summa, 21000);

  const auto ingen = räknaAndelar({.SkattProcent = 30, .FackProcent = 1.5f}, Månadsresultat{});
  EXPECT_EQ(ingen.summa, 0);
  EXPECT_EQ(ingen.avGrupp.text, "");
  EXPECT_TRUE(ingen.skatt.stapel);  // the tax bar stands on the percent alone
}

}  // namespace
}  // namespace lönvimra::test
