#include "calc/ModulRäkna.h"

#include <array>
#include <optional>

#include "common/tal.h"
#include "startup/Program.h"

namespace lönvimra {

namespace {

constexpr const char* VäljSkatt = "Välj skatt";

// A box holds a number only when its text converts to single precision; a
// number beyond the single range counts as no number, so an absurd entry
// contributes nothing instead of an infinity.
std::optional<float> talI(Kontroll& ruta) { return tillSingel(ruta.text()); }

}  // namespace

Kontroll& ModulRäkna::ruta(std::string_view namn) { return p_.frmLön4.k(namn); }

void ModulRäkna::visa(std::string_view namn, std::string text) { ruta(namn).sättText(std::move(text)); }

void ModulRäkna::RäknaUtLön() {
  ++antalKörningar_;

  if (p_.fack.Timfaktor == 0) {
    p_.ÄndraFack.visa();
    p_.ÄndraFack.sättFokus(p_.ÄndraFack.k("txtTimfaktor"));
    p_.meddelande(Ikon::Kritisk, "Viktigt värde saknas",
                  "Viktigt värde saknas! Skriv ett värde under rubriken Beräkning av månadslön.");
    p_.frmLön4.dölj();
    return;
  }

  grundinkomst();
  sjukförlust();
  övertid();
  utgifterOchSummor();
}

void ModulRäkna::grundinkomst() {
  const double timfaktor = p_.fack.Timfaktor;
  GrundlönBrutto = singel((static_cast<double>(AvGruppLön) + AttTillägg) + ResultatTillägg);
  visa("lblGrundlönBrutto", fastFormat(GrundlönBrutto));

  // The hourly wage is the quotient as the fixed format rounds it, so the
  // sick-pay losses rest on the same öre the worker sees.
  Timlön = tillSingel(fastFormat(singel(GrundlönBrutto / timfaktor))).value_or(0.0f);
  visa("lblTimlön", allmäntFormat(Timlön));

  if (SkattProcent > 0) {
    const double g = GrundlönBrutto;
    visa("lblGrundlönNetto", fastFormat(singel(g - SkattProcent * g / 100)));
  } else {
    visa("lblGrundlönNetto", VäljSkatt);
  }
}

// Puts a number back into its box in the general format. A real change runs
// the whole calculation again from the box's change event before this run
// goes on, with the rewritten text. While the user is still typing in the
// box, its text stays as typed ("0," on the way to "0,5" must not become
// "0"), and the rewrite waits until the edit is finished.
std::optional<float> ModulRäkna::skrivOm(std::string_view namn) {
  auto& box = ruta(namn);
  auto v = talI(box);
  väntarOmskrivning_.erase(&box);
  if (!v) return v;
  if (box.redigeras()) {
    väntarOmskrivning_.insert(&box);
    return v;
  }
  box.sättText(allmäntFormat(*v));
  return talI(box);
}

void ModulRäkna::redigeringKlar(Kontroll& box) {
  if (!väntarOmskrivning_.erase(&box)) return;
  if (auto v = talI(box)) box.sättText(allmäntFormat(*v));
}

void ModulRäkna::sjukförlust() {
  const double g = GrundlönBrutto;
  const double timfaktor = p_.fack.Timfaktor;
  const double heldag = p_.sjuk.TimmarHeldag;
  const double timlön = Timlön;

  FörlustHemTidigare = 0;
  if (auto h = talI(ruta("txtHemTidigare")); h && *h > 0) FörlustHemTidigare = singel(g / timfaktor * *h);

  // One qualifying day costs one day's pay however many are entered.
  FörlustKarens = 0;
  if (auto d = skrivOm("txtKarens"); d && *d > 0) FörlustKarens = singel(heldag * timlön);

  FörlustSjukHemma = 0;
  if (auto d = skrivOm("txtSjukHemma"); d && *d > 0)
    FörlustSjukHemma = singel(*d * (heldag * timlön * p_.sjuk.ProcentSjuklön / 100));

  FörlustVårdaBarn = 0;
  if (auto d = talI(ruta("txtVårdaBarn")); d && *d > 0)
    FörlustVårdaBarn = singel((heldag * timlön * p_.sjuk.ProcentVårdBarn / 100) * *d);

  visa("lblSummaFörlustSjukdom",
       fastFormat(
           singel(((static_cast<double>(FörlustHemTidigare) + FörlustKarens) + FörlustSjukHemma) + FörlustVårdaBarn)));
}

void ModulRäkna::övertid() {
  struct Slag {
    const char* stam;  // of the box txt…, and the labels lbl…Tim and lbl…Mån
    bool pengar;       // money, else compensatory time
    float ÖvertidPost::*tillägg;
    float ModulRäkna::*belopp;
  };
  // Production compensatory time on ordinary weekdays is priced with the
  // ordinary weekday supplement, as the agreement has it.
  static const std::array<Slag, 12> slagen = {{
      {"VardPeng", true, &ÖvertidPost::ÖvMån, &ModulRäkna::VardPengBelopp},
      {"VardKomp", false, &ÖvertidPost::ÖvMån, &ModulRäkna::VardKompBelopp},
      {"FriVardPeng", true, &ÖvertidPost::ÖvFria, &ModulRäkna::FriVardPengBelopp},
      {"FriVardKomp", false, &ÖvertidPost::ÖvFria, &ModulRäkna::FriVardKompBelopp},
      {"SöndagPeng", true, &ÖvertidPost::ÖvSön, &ModulRäkna::SöndagPengBelopp},
      {"SöndagKomp", false, &ÖvertidPost::ÖvSön, &ModulRäkna::SöndagKompBelopp},
      {"VardProdPeng", true, &ÖvertidPost::ÖvMånProd, &ModulRäkna::VardProdPengBelopp},
      {"VardProdKomp", false, &ÖvertidPost::ÖvMån, &ModulRäkna::VardProdKompBelopp},
      {"FriVardProdPeng", true, &ÖvertidPost::ÖvFriaProd, &ModulRäkna::FriVardProdPengBelopp},
      {"FriVardProdKomp", false, &ÖvertidPost::ÖvFriaProd, &ModulRäkna::FriVardProdKompBelopp},
      {"SöndagProdPeng", true, &ÖvertidPost::ÖvSönProd, &ModulRäkna::SöndagProdPengBelopp},
      {"SöndagProdKomp", false, &ÖvertidPost::ÖvSönProd, &ModulRäkna::SöndagProdKompBelopp},
  }};

  const ÖvertidPost& satser = p_.övertid;
  double timmar = 0, komptimmar = 0, summa = 0;
  for (const auto& s : slagen) {
    const std::string stam = s.stam;
    const std::string tim = "lbl" + stam + "Tim", mån = "lbl" + stam + "Mån";
    auto h = talI(ruta("txt" + stam));
    // Negative hours earn nothing but still count in the hour totals.
    if (h) {
      timmar += *h;
      if (!s.pengar) komptimmar += *h;
    }
    float& belopp = this->*s.belopp;
    if (h && *h > 0) {
      const double tillägg = satser.*s.tillägg;
      // Money is paid on the exact hourly quotient, not the rounded wage.
      const double perTimme = s.pengar ? GrundlönBrutto / static_cast<double>(p_.fack.Timfaktor) + tillägg : tillägg;
      belopp = singel(*h * perTimme);
      visa(tim, fastFormat(singel(perTimme)));
      visa(mån, fastFormat(belopp));
    } else {
      belopp = 0;
      visa(tim, "");
      visa(mån, "");
    }
    summa += belopp;
  }

  ÖvertidBrutto = singel(summa);
  visa("lblÖvertidBrutto", fastFormat(ÖvertidBrutto));
  if (SkattProcent > 0) {
    const double ö = ÖvertidBrutto;
    visa("lblÖvertidNetto", fastFormat(singel(ö - SkattProcent * ö / 100)));
  } else {
    visa("lblÖvertidNetto", VäljSkatt);
  }
  visa("lblTimmarÖvertid", allmäntFormat(singel(timmar)));
  visa("lblTimmarKomp", allmäntFormat(singel(komptimmar)));
}

void ModulRäkna::utgifterOchSummor() {
  const float fackProcent = p_.fack.FackProcent;
  const float vvkAvgift = p_.fack.VVKAvgift;
  // The loss as the worker sees it, to the öre.
  const double förlust = tillDubbel(ruta("lblSummaFörlustSjukdom").text()).value_or(0.0);
  const double bas = (static_cast<double>(GrundlönBrutto) + ÖvertidBrutto) - förlust;

  if (ruta("chkFack").värde() != 0) {
    if (fackProcent > 0 && GrundlönBrutto > 0) {
      visa("lblFackavgift", fastFormat(singel(bas * fackProcent / 100)));
      FackProcentAvgift = fackProcent;
    } else {
      visa("lblFackavgift", "");
      FackProcentAvgift = 0;
    }
    FackProcentSumma = fackProcent;
  } else {
    visa("lblFackavgift", "");
    FackProcentAvgift = 0;
    FackProcentSumma = 0;
  }

  if (ruta("chkVVK").värde() != 0 && vvkAvgift > 0)
    visa("lblVVK", fastFormat(vvkAvgift));
  else
    visa("lblVVK", "0");
  const double vvk = tillDubbel(ruta("lblVVK").text()).value_or(0.0);

  visa("lblBruttoAllt", fastFormat(singel(bas - bas * FackProcentSumma / 100 - vvk)));

  if (SkattProcent > 0) {
    // The net total has always formed its base in single precision; the
    // öre it shows depend on that.
    const float summa = singel(static_cast<double>(GrundlönBrutto) + ÖvertidBrutto);
    const double basS = singel(summa - förlust);
    const double procent = static_cast<double>(SkattProcent) + FackProcentSumma;
    visa("lblNettoAllt", fastFormat(singel(basS - basS * procent / 100 - vvk)));
  } else {
    visa("lblNettoAllt", VäljSkatt);
  }

  visa("lblSkatt", fastFormat(singel(bas * SkattProcent / 100)));
}

}  // namespace lönvimra
