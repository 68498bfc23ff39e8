#include "calc/Månadsberäkning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/Sjuklön2019.h"
#include "common/tal.h"

namespace lönvimra {

namespace {

const Figur VäljSkatt{"Välj skatt", std::nullopt};
const Figur Tom{};

Figur visad(std::string text) {
  auto tal = tillDubbel(text);
  return {std::move(text), tal};
}
Figur fast(float värde) { return {fastFormat(värde), fastFormatetsTal(värde)}; }
Figur allmänt(float värde) { return visad(allmäntFormat(värde)); }

// A box holds a number only when its text converts to single precision; a
// number beyond the single range counts as no number, so an absurd entry
// contributes nothing instead of an infinity.
std::optional<float> talI(const std::string& text) { return tillSingel(text); }

// The twelve rows, in the order of Månadsindata::rutor. Production comp time
// on ordinary weekdays is priced with the ordinary weekday supplement, as the
// agreement has it.
struct Prissättning {
  bool pengar;  // money, else comp time
  float ÖvertidPost::*tillägg;
};
constexpr std::array<Prissättning, AntalÖvertidsrader> Prissättningar = {{
    {true, &ÖvertidPost::ÖvMån},
    {false, &ÖvertidPost::ÖvMån},
    {true, &ÖvertidPost::ÖvFria},
    {false, &ÖvertidPost::ÖvFria},
    {true, &ÖvertidPost::ÖvSön},
    {false, &ÖvertidPost::ÖvSön},
    {true, &ÖvertidPost::ÖvMånProd},
    {false, &ÖvertidPost::ÖvMån},
    {true, &ÖvertidPost::ÖvFriaProd},
    {false, &ÖvertidPost::ÖvFriaProd},
    {true, &ÖvertidPost::ÖvSönProd},
    {false, &ÖvertidPost::ÖvSönProd},
}};

// A sum of figures in öre, exact for any singles: a single's hundredths
// reach almost 2^135, so each is taken as hög × 2^64 + låg.
__extension__ typedef __int128 Heltal;
struct Öresumma {
  Heltal hög = 0, låg = 0;

  // The öre the figure's label shows.
  Öresumma& operator+=(float figur) { return lägg(figur, 1); }
  Öresumma& operator-=(float figur) { return lägg(figur, -1); }

  // The whole kronor of the sum, rounded down as a table's bands count them;
  // a sum beyond any table is held where a double still counts kronor.
  double kronor() const {
    constexpr double Störst = 0x1p53;
    if (hög >= (Heltal{1} << 40)) return Störst;
    if (hög <= -(Heltal{1} << 40)) return -Störst;
    const Heltal öre = hög * (Heltal{1} << 64) + låg;
    const Heltal kr = öre / 100 - (öre % 100 < 0 ? 1 : 0);
    return static_cast<double>(std::clamp<Heltal>(kr, -(Heltal{1} << 53), Heltal{1} << 53));
  }

 private:
  Öresumma& lägg(float figur, int tecken) {
    // Exact: 24 bits times 100, rounded as fastFormat rounds.
    const double öre = std::round(static_cast<double>(figur) * 100);
    const double h = std::trunc(std::ldexp(öre, -64));
    hög += tecken * static_cast<Heltal>(h);
    låg += tecken * static_cast<Heltal>(öre - std::ldexp(h, 64));
    return *this;
  }
};

class Beräkning {
 public:
  Beräkning(const Månadsindata& in, const Räkneinställningar& s) : in_(in), s_(s) {}

  Månadsresultat operator()() {
    grundinkomst();
    sjukförlust();
    övertid();
    utgifterOchSummor();
    if (in_.skatt.skattetabell) tabellskatt();
    return std::move(r_);
  }

 private:
  void grundinkomst() {
    const double timfaktor = s_.fack.Timfaktor;
    v_.GrundlönBrutto = singel((static_cast<double>(in_.AvGruppLön) + in_.AttTillägg) + in_.ResultatTillägg);
    r_.grundinkomstBrutto = fast(v_.GrundlönBrutto);

    // The hourly wage is the quotient as the fixed format rounds it, so the
    // sick-pay losses rest on the same öre the worker sees.
    v_.Timlön = tillSingel(fastFormat(singel(v_.GrundlönBrutto / timfaktor))).value_or(0.0f);
    r_.timlön = allmänt(v_.Timlön);

    const double g = v_.GrundlönBrutto;
    r_.grundinkomstNetto = in_.SkattProcent > 0 ? fast(singel(g - in_.SkattProcent * g / 100)) : VäljSkatt;
  }

  void sjukförlust() {
    const double g = v_.GrundlönBrutto;
    const double timfaktor = s_.fack.Timfaktor;
    const double heldag = s_.sjuk.TimmarHeldag;
    const double timlön = v_.Timlön;
    const auto& rutor = in_.rutor;

    if (auto h = talI(rutor[Månadsindata::HemTidigare]); h && *h > 0)
      v_.FörlustHemTidigare = singel(g / timfaktor * *h);

    // One qualifying day costs one day's pay however many are entered; a
    // karensavdrag is counted, part of one counting as none.
    const double procent = s_.sjuk.ProcentSjuklön;
    if (auto d = talI(rutor[Månadsindata::Karens]); d && *d > 0) {
      v_.FörlustKarens =
          s_.karensavdrag ? singel(karensavdrag(static_cast<int>(std::min(*d, 1e6f)), s_.timmarVecka, timlön, procent))
                          : singel(heldag * timlön);
    }

    // The agreement's percent is what a sick day loses; under the act it is
    // the sick pay, as its caption says, and the day loses the rest of its
    // pay (nothing when the sick pay is the whole pay or more).
    if (auto d = talI(rutor[Månadsindata::SjukHemma]); d && *d > 0) {
      const double förlustProcent = s_.karensavdrag ? std::max(100 - procent, 0.0) : procent;
      v_.FörlustSjukHemma = singel(*d * (heldag * timlön * förlustProcent / 100));
    }

    if (auto d = talI(rutor[Månadsindata::VårdaBarn]); d && *d > 0)
      v_.FörlustVårdaBarn = singel((heldag * timlön * s_.sjuk.ProcentVårdBarn / 100) * *d);

    förlust_ = singel(((static_cast<double>(v_.FörlustHemTidigare) + v_.FörlustKarens) + v_.FörlustSjukHemma) +
                      v_.FörlustVårdaBarn);
    r_.förlustSjukdom = fast(förlust_);
  }

  void övertid() {
    double timmar = 0, komptimmar = 0, summa = 0;
    for (std::size_t i = 0; i < AntalÖvertidsrader; ++i) {
      const auto& pris = Prissättningar[i];
      auto h = talI(in_.rutor[i]);
      // Negative hours earn nothing but still count in the hour totals.
      if (h) {
        timmar += *h;
        if (!pris.pengar) komptimmar += *h;
      }
      float& belopp = v_.övertidsbelopp[i];
      if (h && *h > 0) {
        const double tillägg = s_.övertid.*pris.tillägg;
        // Money is paid on the exact hourly quotient, not the rounded wage.
        const double perTimme =
            pris.pengar ? v_.GrundlönBrutto / static_cast<double>(s_.fack.Timfaktor) + tillägg : tillägg;
        belopp = singel(*h * perTimme);
        r_.övertid[i] = {fast(singel(perTimme)), fast(belopp)};
      }
      summa += belopp;
    }

    v_.ÖvertidBrutto = singel(summa);
    r_.övertidBrutto = fast(v_.ÖvertidBrutto);
    const double ö = v_.ÖvertidBrutto;
    r_.övertidNetto = in_.SkattProcent > 0 ? fast(singel(ö - in_.SkattProcent * ö / 100)) : VäljSkatt;
    r_.timmarÖvertid = allmänt(singel(timmar));
    r_.timmarKomp = allmänt(singel(komptimmar));
  }

  void utgifterOchSummor() {
    const float fackProcent = s_.fack.FackProcent;
    const float vvkAvgift = s_.fack.VVKAvgift;
    // The loss as the worker sees it, to the öre.
    const double förlust = r_.förlustSjukdom.tal.value_or(0.0);
    const double bas = (static_cast<double>(v_.GrundlönBrutto) + v_.ÖvertidBrutto) - förlust;

    if (in_.fack) {
      if (fackProcent > 0 && v_.GrundlönBrutto > 0) {
        r_.fackavgift = fast(singel(bas * fackProcent / 100));
        v_.FackProcentAvgift = fackProcent;
      } else {
        r_.fackavgift = Tom;
      }
      v_.FackProcentSumma = fackProcent;
    }

    r_.vvkAvgift = in_.vvk && vvkAvgift > 0 ? fast(vvkAvgift) : visad("0");
    const double vvk = r_.vvkAvgift.tal.value_or(0.0);

    bruttoAllt_ = singel(bas - bas * v_.FackProcentSumma / 100 - vvk);
    r_.bruttoAllt = fast(bruttoAllt_);

    if (in_.SkattProcent > 0) {
      // The net total has always formed its base in single precision; the
      // öre it shows depend on that.
      const float summa = singel(static_cast<double>(v_.GrundlönBrutto) + v_.ÖvertidBrutto);
      const double basS = singel(summa - förlust);
      const double procent = static_cast<double>(in_.SkattProcent) + v_.FackProcentSumma;
      r_.nettoAllt = fast(singel(basS - basS * procent / 100 - vvk));
    } else {
      r_.nettoAllt = VäljSkatt;
    }

    r_.skatt = fast(singel(bas * in_.SkattProcent / 100));
  }

  // An employer reads the table at the taxable pay in öre as the payslip
  // states it: the basic income, the overtime and the sick-pay loss as their
  // labels show them. Their unrounded sum can fall short of the first krona
  // of the band that the gross shown lies in. The parts' nets share the month's effective rate
  // so that they add up; the net total is the gross shown less the tax.
  void tabellskatt() {
    const Skattetabeller* tabeller = s_.skattetabeller;
    if (!tabeller || !tabeller->harTabell(in_.skatt.tabell)) {
      r_.grundinkomstNetto = r_.övertidNetto = r_.nettoAllt = VäljSkatt;
      r_.skatt = Tom;
      return;
    }
    Öresumma öre;
    öre += v_.GrundlönBrutto;
    öre += v_.ÖvertidBrutto;
    öre -= förlust_;
    const std::int64_t kronor = skatt(*tabeller, in_.skatt.tabell, in_.skatt.kolumn, öre.kronor());
    const double bas =
        (fastFormatetsTal(v_.GrundlönBrutto) + fastFormatetsTal(v_.ÖvertidBrutto)) - fastFormatetsTal(förlust_);
    const double andel = bas > 0 ? static_cast<double>(kronor) / bas : 0;
    v_.EffektivSkattProcent = andel * 100;
    // The tax is whole kronor, which a single no longer holds above 2^24; the
    // tax and the net keep every one of them.
    r_.skatt = visad(fastFormatKronor(kronor));
    const double g = v_.GrundlönBrutto, ö = v_.ÖvertidBrutto;
    r_.grundinkomstNetto = fast(singel(g - g * andel));
    r_.övertidNetto = fast(singel(ö - ö * andel));
    r_.nettoAllt = visad(fastFormatMinusKronor(bruttoAllt_, kronor));
  }

  const Månadsindata& in_;
  const Räkneinställningar& s_;
  Månadsresultat r_;
  Månadsresultat::Värden& v_ = r_.värden;
  // The sick-pay loss and the gross total as their labels show them.
  float förlust_ = 0, bruttoAllt_ = 0;
};

}  // namespace

Månadsresultat beräknaMånad(const Månadsindata& in, const Räkneinställningar& inställningar) {
  return Beräkning(in, inställningar)();
}

std::optional<std::string> dagtext(std::string_view text) {
  if (auto v = tillSingel(text)) return allmäntFormat(*v);
  return std::nullopt;
}

}  // namespace lönvimra
