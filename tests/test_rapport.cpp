// The printed report: its 32 lines as the window shows them, and what goes
// to the printer.
#include "testmiljö.h"
#include "ui/main/rapport.h"

namespace lönvimra::test {
namespace {

// The rule printed between the report's sections, 56 hyphens; the expected lists below must match
// it character for character.
const std::string Streck(56, '-');

// Blank lines sit at these places (counting from 0) and carry no margin.
const std::vector<std::size_t> Blankrader{3, 7, 10, 13, 17, 20, 25, 28};

// Keeps only each line's text and drops its margin flag, so a whole report can be compared with a
// plain list of strings.
std::vector<std::string> texter(Program& p) {
  std::vector<std::string> t;
  for (const auto& rad : rapportRader(p)) t.push_back(rad.text);
  return t;
}

class Rapport : public ProgramTest {
 protected:
  // Writes one result-pay record to Result.lvi with the name padded to the fixed record width; the
  // tests call it before starta() so the program reads it as it starts.
  void medResultatlön(const std::string& namn, float belopp) {
    ResultatPost post;
    post.ResultatBelopp = belopp;
    post.ResultatNamn = fastBredd(namn, ResultatNamnbredd);
    skrivFil(fil("Result.lvi"), kodaResultat(post));
  }
};

TEST_F(Rapport, UtanValVisarFastaTexterOchTommaFält) {
  medTimfaktor(175);
  medResultatlön("Bonus", 1000);
  starta();
  const std::vector<std::string> väntat{
      "AV-grupp 0",
      "Anställningstidstillägg , 0",
      "Bonus           0",
      " ",
      "Grundinkomst brutto ",
      "Grundinkomst netto ",
      "Timlön ",
      " ",
      Streck,
      "Utgiftsposter",
      " ",
      "Fackföreningsavgift ",
      "Vuziv verkstadsklubbens fritidsförsäkring ",
      " ",
      "Skatt ",
      "Procent ",
      "Betald skatt ",
      " ",
      Streck,
      "Övertid",
      " ",
      "Övertidslön (brutto) ",
      "Övertidslön (netto) ",
      "Timmar övertid ",
      "Innarbetad komp.",
      " ",
      Streck,
      "Summering ",
      " ",
      "Bruttolön med allt inräknat ",
      "Nettolön med allt inräknat ",
      "Förlust sjukdom netto ",
  };
  EXPECT_EQ(texter(*p), väntat);
  const auto rader = rapportRader(*p);
  // Each line except those in Blankrader must carry a margin; a failure names the line counting
  // from 1.
  for (std::size_t i = 0; i < rader.size(); ++i) {
    bool blank = std::find(Blankrader.begin(), Blankrader.end(), i) != Blankrader.end();
    EXPECT_EQ(rader[i].marginal, !blank) << "rad " << i + 1;
  }
}

TEST_F(Rapport, ResultatnamnetFyllsUtSåBeloppetBörjarIKolumn17) {
  medTimfaktor(175);
  medResultatlön("Bonus", 1000);
  starta();
  p->räkna.ResultatTillägg = 1000;
  const std::string rad = rapportRader(*p)[2].text;
  EXPECT_EQ(rad, "Bonus           1000");
  // Padding Bonus to 16 puts 16 characters before the amount, as antalTecken counts them, so 1000
  // begins in column 17.
  EXPECT_EQ(antalTecken(rad.substr(0, rad.find("1000"))), 16u);
}

TEST_F(Rapport, BeloppenIDeTreFörstaRadernaUtanDecimalerOchMedKomma) {
  medTimfaktor(175);
  starta();
  p->räkna.AvGruppLön = 1234.5f;
  p->räkna.AttTillägg = 512;
  p->räkna.ResultatTillägg = 0.25f;
  const auto t = texter(*p);
  // 1234.5 comes out as 1234,5: no fixed number of decimals, and a comma as the decimal sign; 0.25
  // likewise ends in 0,25.
  EXPECT_EQ(t[0], "AV-grupp 1234,5");
  EXPECT_EQ(t[1], "Anställningstidstillägg , 512");
  EXPECT_TRUE(t[2].ends_with("0,25")) << t[2];
}

TEST_F(Rapport, RadernaTarFigurernaSomFönstretVisarDem) {
  medTimfaktor(175);
  starta();
  // The figures' texts are written into this store without recalculating, and the expectations
  // show each line picks them up from here.
  auto& m = p->räkna.senaste;
  const std::pair<Figur*, std::size_t> figurer[] = {
      {&m.grundinkomstBrutto, 4}, {&m.grundinkomstNetto, 5}, {&m.timlön, 6},
      {&m.fackavgift, 11},        {&m.vvkAvgift, 12},        {&m.skatt, 16},
      {&m.övertidBrutto, 21},     {&m.övertidNetto, 22},     {&m.timmarÖvertid, 23},
      {&m.timmarKomp, 24},        {&m.bruttoAllt, 29},       {&m.nettoAllt, 30},
      {&m.förlustSjukdom, 31},
  };
  // Each figure gets a text of its own, so a line reading the wrong one shows.
  for (const auto& [figur, rad] : figurer) figur->text = "<" + std::to_string(rad) + ">";
  huvud("lblSkattProcent").sättText("<15>");  // the tax spin control's own label
  auto t = texter(*p);
  for (const auto& [figur, rad] : figurer) EXPECT_TRUE(t[rad].ends_with(figur->text)) << t[rad];
  EXPECT_TRUE(t[15].ends_with("<15>")) << t[15];
  EXPECT_EQ(t[24], "Innarbetad komp.<24>");  // no space after the full stop
  EXPECT_EQ(t[12], "Vuziv verkstadsklubbens fritidsförsäkring <12>");
  // A prompt in place of a figure is printed as it stands.
  m.nettoAllt.text = "Välj skatt";
  EXPECT_EQ(texter(*p)[30], "Nettolön med allt inräknat Välj skatt");
}

TEST_F(Rapport, RadTvåNämnerDenValdaPosten) {
  medTimfaktor(175);
  AttPost att;
  att.AttText[0] = fastBredd("Efter 5 år", AttTextbredd);
  att.AttBelopp[0] = 512;
  att.AttText[1] = fastBredd("Efter 10 år", AttTextbredd);
  att.AttBelopp[1] = 700;
  skrivFil(fil("Att.lvi"), kodaAtt(att));
  starta();
  huvud("cboAtt").sättListIndex(1);
  // With entry 1 chosen the line names it before the comma and shows its amount, 700.
  EXPECT_EQ(rapportRader(*p)[1].text, "Anställningstidstillägg Efter 10 år, 700");
  // Text typed into the combo is no chosen entry.
  huvud("cboAtt").sättText("Efter 5 år");
  // After typing, the name part is empty while the amount 700 stays.
  EXPECT_EQ(rapportRader(*p)[1].text, "Anställningstidstillägg , 700");
}

// Runs through the main window's own handlers and calculation.
TEST_F(Rapport, EfterEnUträkningVisarRapportenFönstretsSiffror) {
  medTimfaktor(175);
  AvGruppPost plats;
  plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
  plats.Lön[0] = 20500;
  // Avgrupp.lvi is three copies of the same record laid back to back.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 3; ++i) {
    auto post = kodaAvGrupp(plats);
    bytes.insert(bytes.end(), post.begin(), post.end());
  }
  skrivFil(fil("Avgrupp.lvi"), bytes);
  starta();
  huvud("cboAV").sättListIndex(0);
  huvud("UpDownSkatt").sättVärde(30);
  const auto t = texter(*p);
  EXPECT_EQ(t[0], "AV-grupp 20500");
  EXPECT_EQ(t[4], "Grundinkomst brutto 20500,00");
  // Net is gross less the 30 % tax, 20500 × 0.7 = 14350; hourly pay is 20500 / 175 = 117.142…,
  // shown as 117,14 with two decimals and a comma.
  EXPECT_EQ(t[5], "Grundinkomst netto 14350,00");
  EXPECT_EQ(t[6], "Timlön 117,14");
  EXPECT_EQ(t[15], "Procent 30%");
}

// A printer that notes every call, to check the order of the settings.
class Loggskrivare : public Testskrivare {
 public:
  std::vector<std::string> logg;
  void sättStorlek(double v) override {
    // The size goes through allmäntFormat as a float, so 12.0 is logged as storlek 12.
    logg.push_back("storlek " + allmäntFormat(static_cast<float>(v)));
    Testskrivare::sättStorlek(v);
  }
  void sättTeckensnitt(const std::string& n) override {
    logg.push_back(n);
    Testskrivare::sättTeckensnitt(n);
  }
  void sättX(int t) override {
    logg.push_back("x " + std::to_string(t));
    Testskrivare::sättX(t);
  }
  void sättY(int t) override {
    logg.push_back("y " + std::to_string(t));
    Testskrivare::sättY(t);
  }
  void skrivRad(const std::string& t) override {
    logg.push_back("rad");
    Testskrivare::skrivRad(t);
  }
};

class Loggplattform : public Testplattform {
 public:
  Loggskrivare loggskrivare;
  // Returns no printer while harSkrivare is false, which is how a missing printer is staged.
  Skrivare* skrivare() override { return harSkrivare ? &loggskrivare : nullptr; }
};

class Utskrift : public ProgramTest {
 protected:
  Loggplattform logg;
  Utskrift() {
    // Replaces the base fixture's program with one built on the logging platform, so
    // skrivUtRapport gets loggskrivare as its printer.
    p = std::make_unique<Program>(logg, mapp);
    medTimfaktor(175);
    p->starta();
    // Messages raised while starting are dropped so the tests see only those from printing.
    logg.meddelanden.clear();
  }
  // logg, a member of this class, is destroyed before the base's p; resetting p here ends the
  // program built on logg first.
  ~Utskrift() override { p.reset(); }
};

TEST_F(Utskrift, InställningarFörstSedanRadernaMedMarginalPåTextraderna) {
  skrivUtRapport(*p);
  const auto& s = logg.loggskrivare;
  ASSERT_GE(s.logg.size(), 6u);
  // Size, font, x and y are set before anything is printed; then each line sets x and prints.
  EXPECT_EQ(std::vector<std::string>(s.logg.begin(), s.logg.begin() + 6),
            (std::vector<std::string>{"storlek 12", "Courier New", "x 1000", "y 1000", "x 1000", "rad"}));
  EXPECT_EQ(std::count(s.logg.begin(), s.logg.end(), "y 1000"), 1);
  EXPECT_TRUE(s.avslutad);
  EXPECT_TRUE(logg.meddelanden.empty());
  ASSERT_EQ(s.rader.size(), 32u);
  ASSERT_EQ(s.xLägen.size(), 32u);
  for (std::size_t i = 0; i < 32; ++i) {
    bool blank = std::find(Blankrader.begin(), Blankrader.end(), i) != Blankrader.end();
    // Text lines start at x 1000 and blank lines at 0, matching the margin flags of rapportRader.
    EXPECT_EQ(s.xLägen[i], blank ? 0 : 1000) << "rad " << i + 1;
  }
  EXPECT_EQ(s.rader[0], "AV-grupp 0");
  EXPECT_EQ(s.rader[31], "Förlust sjukdom netto ");
}

TEST_F(Utskrift, IngenSkrivareEllerEttMisslyckatJobbGerEttMeddelande) {
  // Once with no printer and once with a job that fails: both runs must end in the same
  // exclamation message.
  logg.harSkrivare = false;
  skrivUtRapport(*p);
  logg.harSkrivare = true;
  logg.loggskrivare.lyckas = false;
  skrivUtRapport(*p);
  EXPECT_TRUE(logg.loggskrivare.avslutad);
  ASSERT_EQ(logg.meddelanden.size(), 2u);
  for (const auto& m : logg.meddelanden) {
    EXPECT_EQ(m.ikon, Ikon::Utrop);
    EXPECT_EQ(m.titel, "Går ej att skriva ut");
    EXPECT_EQ(m.text, "Rapporten kunde inte skrivas ut. Kontrollera att en skrivare är installerad och påslagen.");
  }
}

}  // namespace
}  // namespace lönvimra::test
