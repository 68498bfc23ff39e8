// The month's calculation as the main window shows it: basic income, sickness
// losses, overtime, fees and totals, the guard, and absurd entries.
#include <array>
#include <cfloat>

#include "testmiljö.h"

namespace lönvimra::test {
namespace {

constexpr const char* Övertidsrutor[] = {"txtVardPeng",        "txtVardKomp",       "txtFriVardPeng",
                                         "txtFriVardKomp",     "txtSöndagPeng",     "txtSöndagKomp",
                                         "txtVardProdPeng",    "txtVardProdKomp",   "txtFriVardProdPeng",
                                         "txtFriVardProdKomp", "txtSöndagProdPeng", "txtSöndagProdKomp"};
constexpr const char* Sjukrutor[] = {"txtHemTidigare", "txtKarens", "txtSjukHemma", "txtVårdaBarn"};

class Lönekörning : public ProgramTest {
 protected:
  // Workplace 1: "Montör" 20000 and "Svetsare" 21000; seniority 500; result
  // pay 1000; every overtime supplement different, so a mixed-up supplement
  // shows; sick pay 80 % of an 8,2-hour day.
  void läggInställningar(float timfaktor = 175) {
    medTimfaktor(timfaktor, 1.5f, 30);
    AvGruppPost plats1;
    plats1.Befattning[1] = fastBredd("Montör", AvTextbredd);
    plats1.Lön[0] = 20000;
    plats1.Befattning[2] = fastBredd("Svetsare", AvTextbredd);
    plats1.Lön[1] = 21000;
    skrivAvgrupp({plats1});
    skrivTilläggOchÖvertid();
    SjukPost sjuk;
    sjuk.ProcentSjuklön = 80;
    sjuk.ProcentVårdBarn = 80;
    sjuk.TimmarHeldag = 8.2f;
    skrivFil(fil("Sjuk.lvi"), kodaSjuk(sjuk));
  }

  // 20000 + 500 = 20500 a month, 30 % tax.
  void startaMedGrundlön(int skatt = 30) {
    läggInställningar();
    starta();
    huvud("cboAV").sättListIndex(0);
    huvud("cboAtt").sättListIndex(0);
    if (skatt) huvud("UpDownSkatt").sättVärde(skatt);
  }

  std::string text(const char* namn) { return huvud(namn).text(); }

  void tömSjukrutor() {
    for (const char* r : Sjukrutor) huvud(r).sättText("");
  }

  // Every value label shows a number, nothing, a single zero or "Välj skatt"
  // (the tax percent with its "%").
  void allaFigurerÄrTal() {
    for (const auto& k : p->frmLön4.kontroller()) {
      if (k->slag() != Slag::Etikett || !k->dekl().kant) continue;
      const std::string& t = k->text();
      EXPECT_EQ(t.find("inf"), std::string::npos) << k->namn() << ": " << t;
      EXPECT_EQ(t.find("nan"), std::string::npos) << k->namn() << ": " << t;
      if (t.empty() || t == "Välj skatt") continue;
      std::string_view tal = t;
      if (k->namn() == "lblSkattProcent" && !tal.empty() && tal.back() == '%') tal.remove_suffix(1);
      EXPECT_TRUE(tillDubbel(tal).has_value()) << k->namn() << ": " << t;
    }
  }
};

// --- Basic income ---

TEST_F(Lönekörning, GrundinkomstTimlönOchNetto) {
  startaMedGrundlön();
  EXPECT_EQ(text("lblGrundlönBrutto"), "20500,00");
  EXPECT_EQ(text("lblTimlön"), "117,14");
  EXPECT_EQ(text("lblGrundlönNetto"), "14350,00");
  EXPECT_EQ(p->räkna.GrundlönBrutto, 20500.0f);
  EXPECT_EQ(p->räkna.Timlön, 117.14f);  // rounded to the öre
  EXPECT_EQ(text("lblFackavgift"), "");
  EXPECT_EQ(text("lblVVK"), "0");
  EXPECT_EQ(text("lblBruttoAllt"), "20500,00");
  EXPECT_EQ(text("lblNettoAllt"), "14350,00");
  EXPECT_EQ(text("lblSkatt"), "6150,00");
}

TEST_F(Lönekörning, JämnTimlönVisasUtanDecimaler) {
  läggInställningar();
  starta();
  huvud("cboAV").sättListIndex(1);  // 21000
  EXPECT_EQ(text("lblTimlön"), "120");
  EXPECT_EQ(text("lblGrundlönBrutto"), "21000,00");
}

TEST_F(Lönekörning, UtanSkattVisasVäljSkattIVarjeNettofigur) {
  startaMedGrundlön(0);
  huvud("txtVardPeng").sättText("2");
  EXPECT_EQ(text("lblGrundlönBrutto"), "20500,00");
  EXPECT_EQ(text("lblTimlön"), "117,14");
  EXPECT_EQ(text("lblGrundlönNetto"), "Välj skatt");
  EXPECT_EQ(text("lblÖvertidNetto"), "Välj skatt");
  EXPECT_EQ(text("lblNettoAllt"), "Välj skatt");
  EXPECT_EQ(text("lblSkatt"), "0,00");
  EXPECT_EQ(text("lblBruttoAllt"), "20814,29");
}

// --- The guard: no hour factor ---

TEST_F(Lönekörning, UtanTimfaktorRäknasIngentingOchHuvudfönstretDöljs) {
  startaMedGrundlön();
  huvud("txtVardPeng").sättText("2");
  huvud("txtKarens").sättText("1");
  // The hour factor saved as 0 while the program runs.
  p->fack.post.Timfaktor = 0;
  std::vector<std::string> före;
  for (const auto& k : p->frmLön4.kontroller()) före.push_back(k->text());
  const float brutto = p->räkna.ÖvertidBrutto, förlust = p->räkna.FörlustKarens;
  const long körningar = p->räkna.antalKörningar();

  huvud("txtVardPeng").sättText("3");

  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Kritisk);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Viktigt värde saknas");
  EXPECT_EQ(plattform.meddelanden[0].text,
            "Viktigt värde saknas! Skriv ett värde under rubriken Beräkning av månadslön.");
  EXPECT_FALSE(p->frmLön4.synlig());
  EXPECT_TRUE(fönster("ÄndraFack").synlig());
  EXPECT_EQ(p->aktivt(), &fönster("ÄndraFack"));
  EXPECT_EQ(p->räkna.antalKörningar(), körningar + 1);  // the guard run counts
  EXPECT_EQ(p->räkna.ÖvertidBrutto, brutto);
  EXPECT_EQ(p->räkna.FörlustKarens, förlust);
  std::size_t i = 0;
  for (const auto& k : p->frmLön4.kontroller()) {
    if (k->namn() != "txtVardPeng") {
      EXPECT_EQ(k->text(), före[i]) << k->namn();
    }
    ++i;
  }
  EXPECT_EQ(text("lblVardPengMån"), "314,29");  // still the figure for 2 hours
}

// --- Sickness losses ---

TEST_F(Lönekörning, Sjukförlusterna) {
  startaMedGrundlön();
  const std::array<const char*, 4> ensam = {"292,86", "960,55", "1536,88", "768,44"};
  const std::array<const char*, 4> inmatat = {"2,5", "1", "2", "1"};
  for (std::size_t i = 0; i < 4; ++i) {
    tömSjukrutor();
    huvud(Sjukrutor[i]).sättText(inmatat[i]);
    EXPECT_EQ(text("lblSummaFörlustSjukdom"), ensam[i]) << Sjukrutor[i];
  }
  tömSjukrutor();
  huvud("txtKarens").sättText("3");  // one day's pay however many
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "960,55");

  for (std::size_t i = 0; i < 4; ++i) huvud(Sjukrutor[i]).sättText(inmatat[i]);
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "3558,72");
  EXPECT_EQ(text("lblBruttoAllt"), "16941,28");
  EXPECT_EQ(text("lblNettoAllt"), "11858,90");
  huvud("txtSjukHemma").sättText("0");
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "2021,84");
}

TEST_F(Lönekörning, KarensOchSjukdagarSkrivsOmIAllmäntFormat) {
  startaMedGrundlön();
  huvud("txtKarens").sättText("02");
  EXPECT_EQ(text("txtKarens"), "2");
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "960,55");
  huvud("txtSjukHemma").sättText("1,50");
  EXPECT_EQ(text("txtSjukHemma"), "1,5");
  huvud("txtSjukHemma").sättText(" 3 ");
  EXPECT_EQ(text("txtSjukHemma"), "3");
  // The other two boxes are read as typed and never rewritten.
  huvud("txtHemTidigare").sättText("02,50");
  huvud("txtVårdaBarn").sättText(" 1 ");
  EXPECT_EQ(text("txtHemTidigare"), "02,50");
  EXPECT_EQ(text("txtVårdaBarn"), " 1 ");
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "4327,16");

  // Letters are no number: no loss, and the text stays as typed.
  huvud("txtKarens").sättText("ett");
  EXPECT_EQ(text("txtKarens"), "ett");
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "3366,61");
}

// While the user types, the two rewritten boxes keep his text and the loss
// follows the number it holds so far; the rewrite waits for the end of the
// edit, and its change runs the calculation once more.
TEST_F(Lönekörning, DenSomSkriverFårBehållaSinTextTillsRedigeringenÄrKlar) {
  startaMedGrundlön();
  struct Fall {
    const char* ruta;
    std::vector<const char*> tangenter;  // the box's text after each key
    std::vector<const char*> summor;     // lblSummaFörlustSjukdom after each key
    const char* sedan;                   // the text once the edit is finished
  } fall[] = {
      {"txtSjukHemma", {"0", "0,", "0,5"}, {"0,00", "0,00", "384,22"}, "0,5"},
      {"txtSjukHemma", {"1", "1,", "1,5", "1,50"}, {"768,44", "768,44", "1152,66", "1152,66"}, "1,5"},
      {"txtSjukHemma", {"0", "02"}, {"0,00", "1536,88"}, "2"},
      {"txtKarens", {"1", "1,", "1,0", "1,05"}, {"960,55", "960,55", "960,55", "960,55"}, "1,05"},
      {"txtKarens", {"0", "02"}, {"0,00", "960,55"}, "2"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(std::string(f.ruta) + " " + f.sedan);
    tömSjukrutor();
    auto& ruta = huvud(f.ruta);
    for (std::size_t i = 0; i < f.tangenter.size(); ++i) {
      const long före = p->räkna.antalKörningar();
      ruta.skriv(f.tangenter[i]);
      EXPECT_EQ(ruta.text(), f.tangenter[i]);
      EXPECT_TRUE(ruta.redigeras());
      EXPECT_EQ(text("lblSummaFörlustSjukdom"), f.summor[i]) << f.tangenter[i];
      EXPECT_EQ(p->räkna.antalKörningar(), före + 1);  // one run per key, nothing nested
    }
    const long före = p->räkna.antalKörningar();
    const std::string summa = text("lblSummaFörlustSjukdom");
    ruta.redigeringKlar();
    EXPECT_FALSE(ruta.redigeras());
    EXPECT_EQ(ruta.text(), f.sedan);
    EXPECT_EQ(text("lblSummaFörlustSjukdom"), summa);
    const bool omskriven = std::string(f.tangenter.back()) != f.sedan;
    EXPECT_EQ(p->räkna.antalKörningar(), före + (omskriven ? 1 : 0));
    ruta.redigeringKlar();  // a second end of the same edit does nothing
    EXPECT_EQ(p->räkna.antalKörningar(), före + (omskriven ? 1 : 0));
  }
}

// Where no run reached the box, as without an hour factor, the end of the
// edit rewrites nothing and shows no second message.
TEST_F(Lönekörning, UtanTimfaktorSkrivsIngetOmNärRedigeringenÄrKlar) {
  startaMedGrundlön();
  p->fack.post.Timfaktor = 0;
  huvud("txtKarens").skriv("02");
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  huvud("txtKarens").redigeringKlar();
  EXPECT_EQ(text("txtKarens"), "02");
  EXPECT_EQ(plattform.meddelanden.size(), 1u);
}

// --- Overtime ---

TEST_F(Lönekörning, ÖvertidsexempletMedPengarOchKomp) {
  startaMedGrundlön();
  huvud("txtVardPeng").sättText("2");
  EXPECT_EQ(text("lblVardPengTim"), "157,14");
  EXPECT_EQ(text("lblVardPengMån"), "314,29");  // on the exact quotient, not 157,14
  huvud("txtVardKomp").sättText("1,5");
  EXPECT_EQ(text("lblVardKompTim"), "40,00");
  EXPECT_EQ(text("lblVardKompMån"), "60,00");
  huvud("txtVardProdKomp").sättText("1");
  EXPECT_EQ(text("lblVardProdKompTim"), "40,00");  // the ordinary weekday supplement
  EXPECT_EQ(text("lblVardProdKompMån"), "40,00");
  huvud("txtVardProdPeng").sättText("1");
  EXPECT_EQ(text("lblVardProdPengTim"), "177,14");

  EXPECT_EQ(text("lblÖvertidBrutto"), "591,43");
  EXPECT_EQ(text("lblÖvertidNetto"), "414,00");
  EXPECT_EQ(text("lblTimmarÖvertid"), "5,5");
  EXPECT_EQ(text("lblTimmarKomp"), "2,5");
}

TEST_F(Lönekörning, VarjeSlagHarSittEgetTillägg) {
  startaMedGrundlön();
  for (const char* r : Övertidsrutor) huvud(r).sättText("1");
  // Supplements 40, 60, 45,5, 65, 80, 100; the hourly quotient 117,142857...
  const std::pair<const char*, const char*> väntat[] = {
      {"lblVardPengTim", "157,14"},       {"lblVardKompTim", "40,00"},        {"lblFriVardPengTim", "162,64"},
      {"lblFriVardKompTim", "45,50"},     {"lblSöndagPengTim", "197,14"},     {"lblSöndagKompTim", "80,00"},
      {"lblVardProdPengTim", "177,14"},   {"lblVardProdKompTim", "40,00"},    {"lblFriVardProdPengTim", "182,14"},
      {"lblFriVardProdKompTim", "65,00"}, {"lblSöndagProdPengTim", "217,14"}, {"lblSöndagProdKompTim", "100,00"}};
  for (const auto& [namn, tim] : väntat) EXPECT_EQ(text(namn), tim) << namn;
  EXPECT_EQ(text("lblTimmarÖvertid"), "12");
  EXPECT_EQ(text("lblTimmarKomp"), "6");
  // 6 × 117,142857 + (40+45,5+80+60+65+100) + (40+45,5+80+40+65+100)
  EXPECT_EQ(text("lblÖvertidBrutto"), "1463,86");
}

TEST_F(Lönekörning, NollBokstavOchMinusGerIngetBelopp) {
  startaMedGrundlön();
  huvud("txtSöndagPeng").sättText("3");
  huvud("txtVardPeng").sättText("2");
  EXPECT_EQ(text("lblÖvertidBrutto"), "905,71");
  huvud("txtSöndagPeng").sättText("0");
  EXPECT_EQ(text("lblSöndagPengTim"), "");
  EXPECT_EQ(text("lblSöndagPengMån"), "");
  EXPECT_EQ(p->räkna.SöndagPengBelopp, 0.0f);
  EXPECT_EQ(text("lblÖvertidBrutto"), "314,29");

  huvud("txtFriVardPeng").sättText("x");
  EXPECT_EQ(text("lblFriVardPengTim"), "");
  EXPECT_EQ(text("lblFriVardPengMån"), "");
  EXPECT_EQ(text("lblTimmarÖvertid"), "2");

  // Negative hours earn nothing but still lower the hour totals.
  huvud("txtSöndagKomp").sättText("-1,5");
  EXPECT_EQ(text("lblSöndagKompTim"), "");
  EXPECT_EQ(text("lblSöndagKompMån"), "");
  EXPECT_EQ(text("lblTimmarÖvertid"), "0,5");
  EXPECT_EQ(text("lblTimmarKomp"), "-1,5");
  EXPECT_EQ(text("lblÖvertidBrutto"), "314,29");
}

// --- Fees, tax and totals ---

TEST_F(Lönekörning, FullMånadMedFackVvkSjukdomOchÖvertid) {
  startaMedGrundlön();
  huvud("txtVardPeng").sättText("2");
  huvud("txtVardKomp").sättText("1,5");
  huvud("txtVardProdKomp").sättText("1");
  huvud("txtVardProdPeng").sättText("1");
  huvud("txtHemTidigare").sättText("2,5");
  huvud("txtKarens").sättText("1");
  huvud("txtSjukHemma").sättText("2");
  huvud("txtVårdaBarn").sättText("1");
  huvud("chkFack").sättVärde(1);
  huvud("chkVVK").sättVärde(1);

  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "3558,72");
  EXPECT_EQ(text("lblÖvertidBrutto"), "591,43");
  EXPECT_EQ(text("lblFackavgift"), "262,99");
  EXPECT_EQ(text("lblVVK"), "30,00");
  EXPECT_EQ(text("lblBruttoAllt"), "17239,72");
  EXPECT_EQ(text("lblNettoAllt"), "11979,90");  // its base formed in single precision
  EXPECT_EQ(text("lblSkatt"), "5259,81");
  EXPECT_EQ(p->räkna.FackProcentAvgift, 1.5f);
  EXPECT_EQ(p->räkna.FackProcentSumma, 1.5f);

  huvud("chkFack").sättVärde(0);
  EXPECT_EQ(text("lblFackavgift"), "");
  EXPECT_EQ(p->räkna.FackProcentAvgift, 0.0f);
  EXPECT_EQ(p->räkna.FackProcentSumma, 0.0f);
  EXPECT_EQ(text("lblBruttoAllt"), "17502,71");
}

TEST_F(Lönekörning, FackavgiftUtanGrundlönDrasÄndåIFigurerna) {
  läggInställningar();
  starta();
  huvud("UpDownSkatt").sättVärde(30);
  huvud("chkFack").sättVärde(1);
  huvud("txtVardPeng").sättText("10");  // 10 × 40 with no hourly wage
  EXPECT_EQ(text("lblÖvertidBrutto"), "400,00");
  EXPECT_EQ(text("lblFackavgift"), "");
  EXPECT_EQ(p->räkna.FackProcentAvgift, 0.0f);
  EXPECT_EQ(p->räkna.FackProcentSumma, 1.5f);
  EXPECT_EQ(text("lblBruttoAllt"), "394,00");
  EXPECT_EQ(text("lblNettoAllt"), "274,00");
}

// --- When and how often the calculation runs ---

TEST_F(Lönekörning, AntaletKörningar) {
  startaMedGrundlön();
  long före = p->räkna.antalKörningar();
  for (const char* t : {"1", "1,", "1,5"}) huvud("txtVardPeng").sättText(t);
  EXPECT_EQ(p->räkna.antalKörningar(), före + 3);  // one per keystroke
  EXPECT_EQ(text("lblVardPengMån"), "235,71");

  // A rewritten entry runs once more from inside the running calculation.
  före = p->räkna.antalKörningar();
  huvud("txtKarens").sättText("02");
  EXPECT_EQ(p->räkna.antalKörningar(), före + 2);
  före = p->räkna.antalKörningar();
  huvud("txtSjukHemma").sättText("2");  // already in the general format
  EXPECT_EQ(p->räkna.antalKörningar(), före + 1);
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "2497,42");
}

// --- Absurd entries ---

TEST_F(Lönekörning, OrimligaInmatningarGerBaraTal) {
  startaMedGrundlön();
  huvud("chkFack").sättVärde(1);
  huvud("chkVVK").sättVärde(1);
  for (const char* r : Övertidsrutor) huvud(r).sättText("999999");
  for (const char* r : Sjukrutor) huvud(r).sättText("99999");
  allaFigurerÄrTal();
  EXPECT_EQ(text("lblTimmarÖvertid"), "11999990");  // 12 × 999999 to seven digits

  // Beyond the single range the entry is no number at all.
  for (const char* r : Övertidsrutor) huvud(r).sättText("");
  huvud("txtVardPeng").sättText("2");
  for (std::size_t siffror : {40u, 50u}) {
    huvud("txtVardProdPeng").sättText(std::string(siffror, '9'));
    allaFigurerÄrTal();
    EXPECT_EQ(text("lblVardProdPengMån"), "");
    EXPECT_EQ(text("lblTimmarÖvertid"), "2");
  }

  // Within the range, but its amount is not: held at the largest single.
  huvud("txtVardProdPeng").sättText("1" + std::string(38, '0'));
  huvud("txtSöndagProdPeng").sättText("1" + std::string(38, '0'));
  allaFigurerÄrTal();
  EXPECT_EQ(tillDubbel(text("lblVardProdPengMån")), static_cast<double>(FLT_MAX));
  EXPECT_EQ(tillDubbel(text("lblÖvertidBrutto")), static_cast<double>(FLT_MAX));
}

}  // namespace
}  // namespace lönvimra::test
