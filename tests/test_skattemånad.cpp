// The month in table mode and with karensavdrag, over the pure calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/tal.h"
#include "månadsfigurer.h"

namespace lönvimra::test {
namespace {

std::int64_t öre(const Figur& f) { return std::llround(f.tal.value() * 100); }

// Random months, wages from a part-time job to above the tables' percent
// rows, with overtime, sick days and both fees now and then.
Månadsindata slumpmånad(std::mt19937& g) {
  auto tal = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
  Månadsindata in;
  in.AvGruppLön = static_cast<float>(std::round(tal(1000, 120000)));
  in.AttTillägg = static_cast<float>(std::round(tal(0, 2000)));
  in.fack = g() % 2, in.vvk = g() % 2;
  for (std::size_t i = 0; i < in.rutor.size(); ++i)
    if (g() % 3 == 0) in.rutor[i] = allmäntFormat(static_cast<float>(std::round(tal(0, 6) * 2) / 2));
  return in;
}

TEST(Skattemånad, SkattenÄrTabellensOchNettotÄrBruttoMinusDen) {
  const Skattetabeller& år = standardtabeller2026();
  std::mt19937 g(21);
  for (int tabell = FörstaSkattetabell; tabell <= SistaSkattetabell; ++tabell) {
    for (int kolumn : {1, 3}) {
      for (int n = 0; n < 40; ++n) {
        Månadsindata in = slumpmånad(g);
        in.skatt = {true, tabell, kolumn};
        auto s = standardinställningar();
        s.skattetabeller = &år;
        const Månadsresultat r = beräknaMånad(in, s);
        const auto& v = r.värden;
        // The taxable pay as the labels show it, in öre.
        const auto basÖre = öre(r.grundinkomstBrutto) + öre(r.övertidBrutto) - öre(r.förlustSjukdom);
        const double bas = static_cast<double>(basÖre) / 100;
        SCOPED_TRACE(std::to_string(tabell) + ":" + std::to_string(kolumn) + " " + std::to_string(bas));
        EXPECT_EQ(öre(r.skatt), skatt(år, tabell, kolumn, static_cast<double>(basÖre / 100)) * 100);
        EXPECT_EQ(öre(r.nettoAllt), öre(r.bruttoAllt) - öre(r.skatt));
        // The parts' nets at the month's rate add up to their gross less
        // that rate, to the öre of each rounding.
        const double andel = bas > 0 ? r.skatt.tal.value() / bas : 0;
        EXPECT_NEAR(r.grundinkomstNetto.tal.value() + r.övertidNetto.tal.value(),
                    (static_cast<double>(v.GrundlönBrutto) + v.ÖvertidBrutto) * (1 - andel), 0.02);
      }
    }
  }
}

// A year without tables shows no net until the user chooses.
TEST(Skattemånad, UtanÅretsTabellerVisasIngaNetton) {
  Månadsindata in;
  in.AvGruppLön = 30000;
  in.skatt = {true, 33, 1};
  const Månadsresultat r = beräknaMånad(in, standardinställningar());
  for (const Figur* f : {&r.grundinkomstNetto, &r.övertidNetto, &r.nettoAllt}) EXPECT_EQ(f->text, "Välj skatt");
  EXPECT_EQ(r.skatt.text, "");
  EXPECT_FALSE(r.värden.EffektivSkattProcent);
}

// Timlön 150 kr (26 250 kr at 175 hours); a working day of 8,2 hours, 1230 kr.
// Ticked, the percent is the sick pay and a sick day loses the rest; unticked
// it is what a sick day loses.
TEST(Skattemånad, Karensavdrag) {
  const struct {
    const char* namn;
    bool ikryssad;
    double timmarVecka;
    float procent;
    const char *karens, *sjukdagar;
    float förlust, förlustSjuk;
  } rader[] = {
      {"ett avdrag", true, 40, 80, "1", "2", 960, 2 * 1230 * 0.2f},
      {"del av ett räknas inte", true, 40, 80, "0,5", "2", 0, 2 * 1230 * 0.2f},
      {"inga", true, 40, 80, "0", "2", 0, 2 * 1230 * 0.2f},
      {"utan kryss en dags lön", false, 40, 80, "2", "2", 1230, 2 * 1230 * 0.8f},
      // 960 + 246: the first day, paid at 80 %, costs less than the day.
      {"avdrag och sjukdag mindre än dagen", true, 40, 80, "1", "1", 960, 246},
      {"90 procent", true, 40, 90, "1", "1", 1080, 123},
      {"utan kryss procenten som den står", false, 40, 90, "1", "1", 1230, 1107},
  };
  for (const auto& rad : rader) {
    SCOPED_TRACE(rad.namn);
    Månadsindata in;
    in.AvGruppLön = 26250;
    in.rutor[Månadsindata::Karens] = rad.karens;
    in.rutor[Månadsindata::SjukHemma] = rad.sjukdagar;
    auto s = standardinställningar();
    s.karensavdrag = rad.ikryssad;
    s.timmarVecka = rad.timmarVecka;
    s.sjuk.ProcentSjuklön = rad.procent;
    const auto r = beräknaMånad(in, s);
    EXPECT_FLOAT_EQ(r.värden.FörlustKarens, rad.förlust);
    EXPECT_FLOAT_EQ(r.värden.FörlustSjukHemma, rad.förlustSjuk);
  }
}

}  // namespace
}  // namespace lönvimra::test
