// The month's calculation as the main window runs it: every figure in its
// label, the guard, the boxes it rewrites and how often it runs.
#include "månadsfigurer.h"
#include "testmiljö.h"

namespace lönvimra::test {
namespace {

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
};

// Each label shows its own figure: every box holds a different number, so a
// box read in the wrong place or a figure in the wrong label shows.
TEST_F(Lönekörning, VarjeEtikettVisarSinFigur) {
  startaMedGrundlön();
  huvud("chkFack").sättVärde(1);
  huvud("chkVVK").sättVärde(1);
  Månadsindata in{.AvGruppLön = 20000, .AttTillägg = 500, .SkattProcent = 30, .fack = true, .vvk = true};
  for (std::size_t i = 0; i < std::size(Rutnamn); ++i) {
    in.rutor[i] = allmäntFormat(static_cast<float>(i + 1) / 4);
    huvud(Rutnamn[i]).sättText(in.rutor[i]);
  }
  const auto r = beräknaMånad(in, standardinställningar());
  const auto visat = figurer(r);
  for (const auto& [namn, figur] : visat) EXPECT_EQ(text(namn.c_str()), figur->text) << namn;
  EXPECT_EQ(p->räkna.senaste.värden.ÖvertidBrutto, r.värden.ÖvertidBrutto);
  // Every value label but the four its handlers write is among them.
  std::size_t andra = 0;
  for (const auto& k : p->frmLön4.kontroller())
    if (k->slag() == Slag::Etikett && k->dekl().kant && !visat.count(k->namn())) ++andra;
  EXPECT_EQ(andra, 4u);  // lblAv, lblAtt, lblResult, lblSkattProcent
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
  const float brutto = p->räkna.senaste.värden.ÖvertidBrutto, förlust = p->räkna.senaste.värden.FörlustKarens;
  const long körningar = p->frmLön4.antalKörningar();

  huvud("txtVardPeng").sättText("3");

  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Kritisk);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Viktigt värde saknas");
  EXPECT_EQ(plattform.meddelanden[0].text,
            "Viktigt värde saknas! Skriv ett värde under rubriken Beräkning av månadslön.");
  EXPECT_FALSE(p->frmLön4.synlig());
  EXPECT_TRUE(fönster("ÄndraFack").synlig());
  EXPECT_EQ(p->aktivt(), &fönster("ÄndraFack"));
  EXPECT_EQ(p->frmLön4.antalKörningar(), körningar + 1);  // the guard run counts
  EXPECT_EQ(p->räkna.senaste.värden.ÖvertidBrutto, brutto);
  EXPECT_EQ(p->räkna.senaste.värden.FörlustKarens, förlust);
  std::size_t i = 0;
  for (const auto& k : p->frmLön4.kontroller()) {
    if (k->namn() != "txtVardPeng") {
      EXPECT_EQ(k->text(), före[i]) << k->namn();
    }
    ++i;
  }
  EXPECT_EQ(text("lblVardPengMån"), "314,29");  // still the figure for 2 hours
}

// --- The boxes the calculation rewrites ---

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

  // Letters are no number, and the text stays as typed.
  huvud("txtKarens").sättText("ett");
  EXPECT_EQ(text("txtKarens"), "ett");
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
      const long före = p->frmLön4.antalKörningar();
      ruta.skriv(f.tangenter[i]);
      EXPECT_EQ(ruta.text(), f.tangenter[i]);
      EXPECT_TRUE(ruta.redigeras());
      EXPECT_EQ(text("lblSummaFörlustSjukdom"), f.summor[i]) << f.tangenter[i];
      EXPECT_EQ(p->frmLön4.antalKörningar(), före + 1);  // one run per key, nothing nested
    }
    const long före = p->frmLön4.antalKörningar();
    const std::string summa = text("lblSummaFörlustSjukdom");
    ruta.redigeringKlar();
    EXPECT_FALSE(ruta.redigeras());
    EXPECT_EQ(ruta.text(), f.sedan);
    EXPECT_EQ(text("lblSummaFörlustSjukdom"), summa);
    const bool omskriven = std::string(f.tangenter.back()) != f.sedan;
    EXPECT_EQ(p->frmLön4.antalKörningar(), före + (omskriven ? 1 : 0));
    ruta.redigeringKlar();  // a second end of the same edit does nothing
    EXPECT_EQ(p->frmLön4.antalKörningar(), före + (omskriven ? 1 : 0));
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

// --- When and how often the calculation runs ---

TEST_F(Lönekörning, AntaletKörningar) {
  startaMedGrundlön();
  long före = p->frmLön4.antalKörningar();
  for (const char* t : {"1", "1,", "1,5"}) huvud("txtVardPeng").sättText(t);
  EXPECT_EQ(p->frmLön4.antalKörningar(), före + 3);  // one per keystroke
  EXPECT_EQ(text("lblVardPengMån"), "235,71");

  // A rewritten entry runs once more from inside the running calculation.
  före = p->frmLön4.antalKörningar();
  huvud("txtKarens").sättText("02");
  EXPECT_EQ(p->frmLön4.antalKörningar(), före + 2);
  före = p->frmLön4.antalKörningar();
  huvud("txtSjukHemma").sättText("2");  // already in the general format
  EXPECT_EQ(p->frmLön4.antalKörningar(), före + 1);
  EXPECT_EQ(text("lblSummaFörlustSjukdom"), "2497,42");
}

}  // namespace
}  // namespace lönvimra::test
