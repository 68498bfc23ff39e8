#include "calc/ModulRäkna.h"

#include <array>
#include <optional>

#include "common/tal.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "startup/Program.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/main/frmLön4.h"

namespace lönvimra {

namespace {

constexpr const char* VäljSkatt = "Välj skatt";

// A box holds a number only when its text converts to single precision; a
// number beyond the single range counts as no number, so an absurd entry
// contributes nothing instead of an infinity.
std::optional<float> talI(Kontroll& ruta) { return tillSingel(ruta.text()); }

}  // namespace

void ModulRäkna::visa(const Ruta& ruta, std::string text) { ruta->sättText(std::move(text)); }

void ModulRäkna::RäknaUtLön() {
  ++antalKörningar_;

  if (p_.fack.post.Timfaktor == 0) {
    p_.ÄndraFack.visa();
    p_.ÄndraFack.sättFokus(*p_.ÄndraFack.txtTimfaktor);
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
  const double timfaktor = p_.fack.post.Timfaktor;
  GrundlönBrutto = singel((static_cast<double>(AvGruppLön) + AttTillägg) + ResultatTillägg);
  visa(p_.frmLön4.lblGrundlönBrutto, fastFormat(GrundlönBrutto));

  // The hourly wage is the quotient as the fixed format rounds it, so the
  // sick-pay losses rest on the same öre the worker sees.
  Timlön = tillSingel(fastFormat(singel(GrundlönBrutto / timfaktor))).value_or(0.0f);
  visa(p_.frmLön4.lblTimlön, allmäntFormat(Timlön));

  if (SkattProcent > 0) {
    const double g = GrundlönBrutto;
    visa(p_.frmLön4.lblGrundlönNetto, fastFormat(singel(g - SkattProcent * g / 100)));
  } else {
    visa(p_.frmLön4.lblGrundlönNetto, VäljSkatt);
  }
}

// Puts a number back into its box in the general format. A real change runs
// the whole calculation again from the box's change event before this run
// goes on, with the rewritten text. While the user is still typing in the
// box, its text stays as typed ("0," on the way to "0,5" must not become
// "0"), and the rewrite waits until the edit is finished.
std::optional<float> ModulRäkna::skrivOm(const Ruta& ruta) {
  auto& box = *ruta;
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
  const double timfaktor = p_.fack.post.Timfaktor;
  const double heldag = p_.sjuk.post.TimmarHeldag;
  const double timlön = Timlön;

  FörlustHemTidigare = 0;
  if (auto h = talI(*p_.frmLön4.txtHemTidigare); h && *h > 0) FörlustHemTidigare = singel(g / timfaktor * *h);

  // One qualifying day costs one day's pay however many are entered.
  FörlustKarens = 0;
  if (auto d = skrivOm(p_.frmLön4.txtKarens); d && *d > 0) FörlustKarens = singel(heldag * timlön);

  FörlustSjukHemma = 0;
  if (auto d = skrivOm(p_.frmLön4.txtSjukHemma); d && *d > 0)
    FörlustSjukHemma = singel(*d * (heldag * timlön * p_.sjuk.post.ProcentSjuklön / 100));

  FörlustVårdaBarn = 0;
  if (auto d = talI(*p_.frmLön4.txtVårdaBarn); d && *d > 0)
    FörlustVårdaBarn = singel((heldag * timlön * p_.sjuk.post.ProcentVårdBarn / 100) * *d);

  visa(p_.frmLön4.lblSummaFörlustSjukdom,
       fastFormat(
           singel(((static_cast<double>(FörlustHemTidigare) + FörlustKarens) + FörlustSjukHemma) + FörlustVårdaBarn)));
}

void ModulRäkna::övertid() {
  struct Prissättning {
    bool pengar;  // money, else compensatory time
    float ÖvertidPost::*tillägg;
    float ModulRäkna::*belopp;
  };
  // One per row of the main window's overtime tabs, in the same order.
  // Production compensatory time on ordinary weekdays is priced with the
  // ordinary weekday supplement, as the agreement has it.
  static constexpr std::array<Prissättning, 12> prissättningar = {{
      {true, &ÖvertidPost::ÖvMån, &ModulRäkna::VardPengBelopp},
      {false, &ÖvertidPost::ÖvMån, &ModulRäkna::VardKompBelopp},
      {true, &ÖvertidPost::ÖvFria, &ModulRäkna::FriVardPengBelopp},
      {false, &ÖvertidPost::ÖvFria, &ModulRäkna::FriVardKompBelopp},
      {true, &ÖvertidPost::ÖvSön, &ModulRäkna::SöndagPengBelopp},
      {false, &ÖvertidPost::ÖvSön, &ModulRäkna::SöndagKompBelopp},
      {true, &ÖvertidPost::ÖvMånProd, &ModulRäkna::VardProdPengBelopp},
      {false, &ÖvertidPost::ÖvMån, &ModulRäkna::VardProdKompBelopp},
      {true, &ÖvertidPost::ÖvFriaProd, &ModulRäkna::FriVardProdPengBelopp},
      {false, &ÖvertidPost::ÖvFriaProd, &ModulRäkna::FriVardProdKompBelopp},
      {true, &ÖvertidPost::ÖvSönProd, &ModulRäkna::SöndagProdPengBelopp},
      {false, &ÖvertidPost::ÖvSönProd, &ModulRäkna::SöndagProdKompBelopp},
  }};

  const ÖvertidPost& satser = p_.övertid.post;
  double timmar = 0, komptimmar = 0, summa = 0;
  static_assert(prissättningar.size() == FrmLön4::Övertidsstammar.size());
  for (std::size_t i = 0; i < prissättningar.size(); ++i) {
    const auto& s = prissättningar[i];
    const auto& rad = p_.frmLön4.övertidsrader[i];
    auto h = talI(*rad.timmar);
    // Negative hours earn nothing but still count in the hour totals.
    if (h) {
      timmar += *h;
      if (!s.pengar) komptimmar += *h;
    }
    float& belopp = this->*s.belopp;
    if (h && *h > 0) {
      const double tillägg = satser.*s.tillägg;
      // Money is paid on the exact hourly quotient, not the rounded wage.
      const double perTimme =
          s.pengar ? GrundlönBrutto / static_cast<double>(p_.fack.post.Timfaktor) + tillägg : tillägg;
      belopp = singel(*h * perTimme);
      visa(rad.perTimme, fastFormat(singel(perTimme)));
      visa(rad.perMånad, fastFormat(belopp));
    } else {
      belopp = 0;
      visa(rad.perTimme, "");
      visa(rad.perMånad, "");
    }
    summa += belopp;
  }

  ÖvertidBrutto = singel(summa);
  visa(p_.frmLön4.lblÖvertidBrutto, fastFormat(ÖvertidBrutto));
  if (SkattProcent > 0) {
    const double ö = ÖvertidBrutto;
    visa(p_.frmLön4.lblÖvertidNetto, fastFormat(singel(ö - SkattProcent * ö / 100)));
  } else {
    visa(p_.frmLön4.lblÖvertidNetto, VäljSkatt);
  }
  visa(p_.frmLön4.lblTimmarÖvertid, allmäntFormat(singel(timmar)));
  visa(p_.frmLön4.lblTimmarKomp, allmäntFormat(singel(komptimmar)));
}

void ModulRäkna::utgifterOchSummor() {
  const float fackProcent = p_.fack.post.FackProcent;
  const float vvkAvgift = p_.fack.post.VVKAvgift;
  // The loss as the worker sees it, to the öre.
  const double förlust = tillDubbel(p_.frmLön4.lblSummaFörlustSjukdom->text()).value_or(0.0);
  const double bas = (static_cast<double>(GrundlönBrutto) + ÖvertidBrutto) - förlust;

  if (p_.frmLön4.chkFack->värde() != 0) {
    if (fackProcent > 0 && GrundlönBrutto > 0) {
      visa(p_.frmLön4.lblFackavgift, fastFormat(singel(bas * fackProcent / 100)));
      FackProcentAvgift = fackProcent;
    } else {
      visa(p_.frmLön4.lblFackavgift, "");
      FackProcentAvgift = 0;
    }
    FackProcentSumma = fackProcent;
  } else {
    visa(p_.frmLön4.lblFackavgift, "");
    FackProcentAvgift = 0;
    FackProcentSumma = 0;
  }

  if (p_.frmLön4.chkVVK->värde() != 0 && vvkAvgift > 0)
    visa(p_.frmLön4.lblVVK, fastFormat(vvkAvgift));
  else
    visa(p_.frmLön4.lblVVK, "0");
  const double vvk = tillDubbel(p_.frmLön4.lblVVK->text()).value_or(0.0);

  visa(p_.frmLön4.lblBruttoAllt, fastFormat(singel(bas - bas * FackProcentSumma / 100 - vvk)));

  if (SkattProcent > 0) {
    // The net total has always formed its base in single precision; the
    // öre it shows depend on that.
    const float summa = singel(static_cast<double>(GrundlönBrutto) + ÖvertidBrutto);
    const double basS = singel(summa - förlust);
    const double procent = static_cast<double>(SkattProcent) + FackProcentSumma;
    visa(p_.frmLön4.lblNettoAllt, fastFormat(singel(basS - basS * procent / 100 - vvk)));
  } else {
    visa(p_.frmLön4.lblNettoAllt, VäljSkatt);
  }

  visa(p_.frmLön4.lblSkatt, fastFormat(singel(bas * SkattProcent / 100)));
}

}  // namespace lönvimra
