// The main window's inputs and menus: what each one stores, shows and runs.
#include "testmiljö.h"

namespace lönvimra::test {
namespace {

// Six overtime rate boxes, in the order that `nya` in
// GodaSatserSparasMenFigurernaVäntarPåNästaInmatning follows index by index, so index 4,
// txtÄndraÖvSön, gets "45,5".
constexpr const char* Satsrutor[] = {"txtÄndraÖvMån",      "txtÄndraÖvMånProd", "txtÄndraÖvFria",
                                     "txtÄndraÖvFriaProd", "txtÄndraÖvSön",     "txtÄndraÖvSönProd"};

// Fixture that writes the settings files with two workplaces and then starts the program, so each
// test begins on the main window with no pay group chosen.
class Huvudfönster : public ProgramTest {
 protected:
  void SetUp() override {
    medTimfaktor(175, 1.5f, 30);
    // Befattning counts from 1 while Lön counts from 0, so Befattning[1] pairs with Lön[0] and
    // Befattning[2] with Lön[1]; place 1 holds one title and place 2 holds two.
    AvGruppPost plats1, plats2;
    plats1.Befattning[1] = fastBredd("Montör", AvTextbredd);
    plats1.Lön[0] = 20000;
    plats2.Befattning[1] = fastBredd("Förarbetare", AvTextbredd);
    plats2.Lön[0] = 17850;
    plats2.Befattning[2] = fastBredd("Materialare", AvTextbredd);
    plats2.Lön[1] = 18250;
    skrivAvgrupp({plats1, plats2});
    skrivTilläggOchÖvertid();
    starta();
  }

  void klicka(const char* namn) { p->frmLön4.klick(huvud(namn)); }
  std::string text(const char* namn) { return huvud(namn).text(); }
  // Counts the main window's recalculations, so a test can tell which inputs trigger one and which
  // only store or show a value.
  long körningar() const { return p->frmLön4.antalKörningar(); }
};

// --- Workplace, job level, seniority and result pay ---

TEST_F(Huvudfönster, NyArbetsplatsTömmerLönenMenBehållerFigurerna) {
  // Index 0 of place 1 is Montör at 20000, which fills both the group label and the gross pay.
  huvud("cboAV").sättListIndex(0);
  EXPECT_EQ(text("lblAv"), "20000,00");
  EXPECT_EQ(text("lblGrundlönBrutto"), "20000,00");
  const long före = körningar();

  // Switching to place 2 clears the group pay and resets the combo to its heading, but runs no
  // recalculation, so the gross figure keeps the old 20000 until a new entry is chosen.
  huvud("optPlats", 2).sättVärde(1);

  EXPECT_EQ(text("lblAv"), "");
  EXPECT_EQ(p->räkna.AvGruppLön, 0.0f);
  EXPECT_EQ(p->avGrupp.ValdPlats, 2);
  EXPECT_EQ(huvud("optPlats", 1).värde(), 0);
  const auto& cbo = huvud("cboAV");
  EXPECT_EQ(cbo.text(), "Välj AV-grupp");
  EXPECT_EQ(cbo.listIndex(), -1);
  // The combo always lists eight entries, even though place 2 fills only two of them.
  ASSERT_EQ(cbo.poster().size(), 8u);
  EXPECT_EQ(cbo.poster()[0].text, "Förarbetare");
  EXPECT_EQ(cbo.poster()[1].data, 18250);
  EXPECT_EQ(körningar(), före);  // no recalculation
  EXPECT_EQ(text("lblGrundlönBrutto"), "20000,00");

  huvud("cboAV").sättListIndex(0);
  EXPECT_EQ(text("lblAv"), "17850,00");
  EXPECT_EQ(text("lblGrundlönBrutto"), "17850,00");
}

// Each step adds to the gross: 20000 + 500 = 20500, and the result pay takes it to 21500. After
// unticking the result pay, the union fee of 307,50 and the VVK fee of 30 come off: 20500 − 307,50
// − 30 = 20162,50.
TEST_F(Huvudfönster, TilläggOchKryssrutorVisarBeloppetOchRäknarOm) {
  huvud("cboAV").sättListIndex(0);
  long före = körningar();
  huvud("cboAtt").sättListIndex(0);
  EXPECT_EQ(text("lblAtt"), "500,00");
  EXPECT_EQ(text("lblGrundlönBrutto"), "20500,00");
  EXPECT_EQ(körningar(), före + 1);

  huvud("chkResult").sättVärde(1);
  EXPECT_EQ(text("lblResult"), "1000,00");
  EXPECT_EQ(text("lblGrundlönBrutto"), "21500,00");
  huvud("chkResult").sättVärde(0);
  EXPECT_EQ(text("lblResult"), "0,00");
  EXPECT_EQ(text("lblGrundlönBrutto"), "20500,00");

  före = körningar();
  huvud("chkVVK").sättVärde(1);
  huvud("chkFack").sättVärde(1);
  EXPECT_EQ(körningar(), före + 2);
  EXPECT_EQ(text("lblVVK"), "30,00");
  EXPECT_EQ(text("lblFackavgift"), "307,50");
  EXPECT_EQ(text("lblBruttoAllt"), "20162,50");
}

// Selecting index −1 counts as no choice: the heading comes back, the amount label empties and
// nothing is recalculated.
TEST_F(Huvudfönster, IngetValtTilläggVisarRubrikenIgen) {
  auto& cbo = huvud("cboAtt");
  cbo.sättText("skräp");  // typed into the combo: no entry chosen
  const long före = körningar();
  cbo.sättListIndex(-1);
  EXPECT_EQ(cbo.text(), "Anställningstidstillägg");
  EXPECT_EQ(text("lblAtt"), "");
  EXPECT_EQ(körningar(), före);
}

// --- Tax ---

TEST_F(Huvudfönster, SkattesnurranVisarProcentOchHållsInomGränserna) {
  // A chosen pay is needed so the tax amount can be checked: 30% of 20000 is 6000.
  huvud("cboAV").sättListIndex(0);
  huvud("UpDownSkatt").sättVärde(30);
  EXPECT_EQ(text("lblSkattProcent"), "30%");
  EXPECT_EQ(p->räkna.SkattProcent, 30.0f);
  EXPECT_EQ(text("lblSkatt"), "6000,00");
  // A value above 60 is held at 60; a value of 0 leaves the net figure asking for a tax instead.
  huvud("UpDownSkatt").sättVärde(75);
  EXPECT_EQ(text("lblSkattProcent"), "60%");
  huvud("UpDownSkatt").sättVärde(0);
  EXPECT_EQ(text("lblSkattProcent"), "0%");
  EXPECT_EQ(p->räkna.SkattProcent, 0.0f);
  EXPECT_EQ(text("lblNettoAllt"), "Välj skatt");
}

// --- Every hour and day box recalculates ---

TEST_F(Huvudfönster, VarjeTimOchDagrutaRäknarOm) {
  // Even non-numeric text such as "x" triggers exactly one recalculation per change in each of
  // these sixteen boxes.
  for (const char* r :
       {"txtVardPeng", "txtVardKomp", "txtFriVardPeng", "txtFriVardKomp", "txtSöndagPeng", "txtSöndagKomp",
        "txtVardProdPeng", "txtVardProdKomp", "txtFriVardProdPeng", "txtFriVardProdKomp", "txtSöndagProdPeng",
        "txtSöndagProdKomp", "txtHemTidigare", "txtKarens", "txtSjukHemma", "txtVårdaBarn"}) {
    const long före = körningar();
    huvud(r).sättText("x");
    EXPECT_EQ(körningar(), före + 1) << r;
  }
  // The rate boxes only count when saved.
  const long före = körningar();
  huvud("txtÄndraÖvMån").sättText("50");
  EXPECT_EQ(körningar(), före);
}

// --- Saving the overtime rates ---

TEST_F(Huvudfönster, FelaktigSatsSparasInte) {
  // The four inputs are empty text, a letter, two separators and a number too large for a float.
  // Each one must give exactly one warning and leave the file, the value loaded at start and the
  // typed text unchanged.
  const auto filFöre = läsFil(fil("Overtid.lvi"));
  // The last one is a number, but beyond single precision.
  for (const std::string& t : {std::string(), std::string("4a"), std::string("1,2,3"), "1" + std::string(40, '0')}) {
    plattform.meddelanden.clear();
    huvud("txtÄndraÖvFria").sättText(t);
    klicka("cmdSparaÖvertid");
    ASSERT_EQ(plattform.meddelanden.size(), 1u) << t;
    EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Utrop);
    EXPECT_EQ(plattform.meddelanden[0].titel, "Fel tecken");
    EXPECT_EQ(plattform.meddelanden[0].text,
              "Se till att det bara finns siffror och högst ett decimaltecken innan du sparar");
    EXPECT_EQ(läsFil(fil("Overtid.lvi")), filFöre);
    EXPECT_EQ(p->övertid.post.ÖvFria, 45.5f);
    EXPECT_EQ(text("txtÄndraÖvFria"), t);  // kept as typed
    EXPECT_FALSE(p->avslutat());
  }
}

// The Sunday hour figure is taken before the save so the test can show that saving does not
// refresh it.
TEST_F(Huvudfönster, GodaSatserSparasMenFigurernaVäntarPåNästaInmatning) {
  huvud("cboAV").sättListIndex(0);
  huvud("txtSöndagPeng").sättText("1");
  EXPECT_EQ(text("lblSöndagPengTim"), "194,29");  // 114,29 + 80
  const long före = körningar();

  const char* nya[] = {"41", "61", "46", "66", "45,5", "101"};
  for (std::size_t i = 0; i < 6; ++i) huvud(Satsrutor[i]).sättText(nya[i]);
  klicka("cmdSparaÖvertid");

  EXPECT_TRUE(plattform.meddelanden.empty());
  const auto bytes = läsFil(fil("Overtid.lvi"));
  ASSERT_EQ(bytes.size(), ÖvertidPostlängd);
  // Overtid.lvi holds the fifth rate (ÖvSön) in bytes 16 to 19, as the four bytes of a
  // single-precision float.
  EXPECT_EQ(bytes[16], 0x00);
  EXPECT_EQ(bytes[17], 0x00);
  EXPECT_EQ(bytes[18], 0x36);
  EXPECT_EQ(bytes[19], 0x42);
  EXPECT_EQ(p->övertid.post.ÖvSön, 45.5f);
  EXPECT_EQ(körningar(), före);
  EXPECT_EQ(text("lblSöndagPengTim"), "194,29");

  // Any input that recalculates, here the union fee, brings in the saved rates, so the figure
  // moves from 194,29 to 159,79.
  huvud("chkFack").sättVärde(1);
  EXPECT_EQ(text("lblSöndagPengTim"), "159,79");
}

// --- Menus ---

TEST_F(Huvudfönster, InställningsmenynÖppnarRedigerarnaUtanAttRäkna) {
  const long före = körningar();
  // Each settings menu item is paired with the editor it must open and make active.
  const std::pair<const char*, Formulär*> menyer[] = {{"mnuAv", &fönster("frmÄndraNivå")},
                                                      {"mnuAtt", &fönster("ÄndraATT")},
                                                      {"mnuFack", &fönster("ÄndraFack")},
                                                      {"mnuResultatlön", &fönster("frmÄndraResultatlön")},
                                                      {"mnuSjuklön", &fönster("frmSjuk")}};
  for (const auto& [meny, redigerare] : menyer) {
    klicka(meny);
    EXPECT_TRUE(redigerare->synlig()) << meny;
    EXPECT_EQ(p->aktivt(), redigerare) << meny;
  }
  // Opening the editors leaves the main window visible, and the overtime menu item selects tab 2;
  // none of these actions recalculates.
  EXPECT_TRUE(p->frmLön4.synlig());
  klicka("mnuÖvertid");
  EXPECT_EQ(huvud("SSTab1").värde(), 2);
  EXPECT_EQ(körningar(), före);
}

TEST_F(Huvudfönster, StatistikKräverEnUträknadLön) {
  huvud("cboAV").sättListIndex(0);
  // Switching place clears the calculated pay, so the statistics window is refused until a pay
  // group is chosen again.
  huvud("optPlats", 2).sättVärde(1);
  klicka("mnuStatistik");
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Utrop);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Går ej att välja statistik");
  EXPECT_EQ(plattform.meddelanden[0].text, "Räkna ut lönen innan du väljer statistik");
  EXPECT_FALSE(fönster("frmStatistik").synlig());

  plattform.meddelanden.clear();
  huvud("cboAV").sättListIndex(0);
  klicka("mnuStatistik");
  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_TRUE(fönster("frmStatistik").synlig());
}

TEST_F(Huvudfönster, HjälpUtskriftOchAvslut) {
  // The four help items each show exactly one information message.
  for (const char* punkt : {"cmdI", "mnuInformationÖvertid", "mnuBeräkningAvSjuklön", "mnuTimlön"}) {
    plattform.meddelanden.clear();
    klicka(punkt);
    ASSERT_EQ(plattform.meddelanden.size(), 1u) << punkt;
    EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Information) << punkt;
  }
  klicka("mnuOm");
  EXPECT_TRUE(fönster("frmOm").synlig());
  klicka("mnuKoppla");
  // Exactly one external start is recorded.
  EXPECT_EQ(plattform.startade.size(), 1u);
  const long före = körningar();
  klicka("mnuSkrivUt");
  EXPECT_TRUE(plattform.skrivaren.avslutad);
  EXPECT_EQ(körningar(), före);  // printing shows what is there
  klicka("mnuAvsluta");
  EXPECT_TRUE(p->avslutat());
  EXPECT_TRUE(plattform.avslutad);
}

// Closing the main window through its title bar ends the program, even while an editor is open.
TEST_F(Huvudfönster, AttStängaFönstretAvslutarProgrammet) {
  fönster("ÄndraFack").visa();
  p->frmLön4.stängViaTitelrad();
  EXPECT_TRUE(p->avslutat());
}

// --- Where the focus goes when the tab changes ---

// A page that goes away takes no focus with it: the user's tab strip keeps
// it, the rate menu gives it to the first rate, Ctrl+Tab to the new page.
TEST_F(Huvudfönster, FokusenFöljerFliken) {
  // Each case starts on tab 0 with focus set by hand, then changes the tab in one of four ways and
  // checks which control ends up holding the focus.
  enum class Hur { Flik, Meny, Nästa, Förra };
  struct Fall {
    const char* namn;
    const char* fokusFöre;
    Hur hur;
    int sida;
    const char* fokusEfter;
  } fall[] = {
      {"tab strip, focus on the page", "txtVardPeng", Hur::Flik, 1, "SSTab1"},
      {"tab strip, focus elsewhere", "txtKarens", Hur::Flik, 1, "txtKarens"},
      {"rate menu, focus on the page", "txtVardPeng", Hur::Meny, 2, "txtÄndraÖvMån"},
      {"rate menu, focus elsewhere", "txtKarens", Hur::Meny, 2, "txtÄndraÖvMån"},
      {"Ctrl+Tab, focus on the page", "txtVardPeng", Hur::Nästa, 1, "txtVardProdPeng"},
      {"Ctrl+Shift+Tab wraps round", "txtSöndagKomp", Hur::Förra, 2, "txtÄndraÖvMån"},
      {"Ctrl+Tab, focus elsewhere", "cboAV", Hur::Nästa, 1, "cboAV"},
      {"Ctrl+Tab on the strip", "SSTab1", Hur::Nästa, 1, "SSTab1"},
  };
  auto& f4 = p->frmLön4;
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    // Resetting to tab 0 first makes every case start from the same page, whatever the previous
    // case left selected.
    huvud("SSTab1").sättVärde(0);
    f4.fokusFick(huvud(f.fokusFöre));
    switch (f.hur) {
      case Hur::Flik: huvud("SSTab1").sättVärde(f.sida); break;
      case Hur::Meny: klicka("mnuÖvertid"); break;
      case Hur::Nästa: EXPECT_TRUE(f4.stegaFlik(1)); break;
      case Hur::Förra: EXPECT_TRUE(f4.stegaFlik(-1)); break;
    }
    EXPECT_EQ(huvud("SSTab1").värde(), f.sida);
    ASSERT_NE(f4.fokus(), nullptr);
    EXPECT_EQ(f4.fokus()->fulltNamn(), f.fokusEfter);
  }
  // A window without tabs has none to step through; Escape closes an
  // editor as its close box does, but never the main window.
  auto& om = fönster("frmOm");
  om.visa();
  // Stepping tabs returns false on a window without tabs, and Escape reports whether it closed the
  // window; on the main window it closes nothing.
  EXPECT_FALSE(om.stegaFlik(1));
  EXPECT_TRUE(om.Escape());
  EXPECT_FALSE(om.synlig());
  EXPECT_FALSE(f4.Escape());
  EXPECT_TRUE(f4.synlig());
  EXPECT_FALSE(p->avslutat());
}

}  // namespace
}  // namespace lönvimra::test
