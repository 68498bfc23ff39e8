// The statistics window: the shares drawn as bars and percentages, from the
// main window's month.
#include "testmiljö.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra::test {
namespace {

const char* const Staplar[] = {"LineAv", "LineAtt", "LineResult", "LineÖvertid", "LineFack", "LineSkatt"};
const char* const Etiketter[] = {"lblStaAvgrupp", "lblStaATT",  "lblStaResult",
                                 "lblStaÖvertid", "lblStaFack", "lblStaSkatt"};

class Statistik : public ProgramTest {
 protected:
  // The union-fee setting and a result pay are settings files; the rest is
  // what the main window's choices and last run left.
  void startaMed(float fackProcent, float resultatBelopp = 0) {
    medTimfaktor(175, fackProcent);
    ResultatPost post;
    post.ResultatBelopp = resultatBelopp;
    post.ResultatNamn = fastBredd("Bonus", ResultatNamnbredd);
    skrivFil(fil("Result.lvi"), kodaResultat(post));
    starta();
  }
  void sätt(float av, float skatt, float fackAvgift, float att = 0, float resultat = 0) {
    auto& r = p->räkna;
    r.AvGruppLön = av;
    r.SkattProcent = skatt;
    r.AttTillägg = att;
    r.ResultatTillägg = resultat;
    r.senaste.värden.FackProcentAvgift = fackAvgift;
  }
  Kontroll& s(const char* namn) { return p->frmStatistik.k(namn); }
  std::vector<std::string> synligaStaplar() {
    std::vector<std::string> v;
    for (const char* namn : Staplar)
      if (s(namn).synlig()) v.push_back(namn);
    return v;
  }
};

TEST_F(Statistik, StaplarnaRitasFrånNollinjenMed36TwipsPerProcent) {
  startaMed(1.5f);
  sätt(20000, 30, 1.5f);
  p->frmStatistik.RäknaStatistik();
  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_TRUE(p->frmStatistik.synlig());
  EXPECT_EQ(p->aktivt(), &p->frmStatistik);
  EXPECT_EQ(s("lblStaAvgrupp").text(), "68,50%");
  EXPECT_EQ(s("lblStaFack").text(), "1,50%");
  EXPECT_EQ(s("lblStaSkatt").text(), "30,00%");
  for (const char* namn : {"lblStaATT", "lblStaResult", "lblStaÖvertid"}) EXPECT_EQ(s(namn).text(), "0,00%") << namn;
  EXPECT_FLOAT_EQ(s("LineAv").y2(), 1374);
  EXPECT_FLOAT_EQ(s("LineFack").y2(), 3786);
  EXPECT_FLOAT_EQ(s("LineSkatt").y2(), 2760);
  // Only the top end moves.
  EXPECT_FLOAT_EQ(s("LineAv").x1(), 960);
  EXPECT_FLOAT_EQ(s("LineAv").y1(), 3840);
  EXPECT_FLOAT_EQ(s("LineAv").x2(), 960);
  EXPECT_EQ(synligaStaplar(), (std::vector<std::string>{"LineAv", "LineFack", "LineSkatt"}));

  // The whole chart reaches the "100%" tick.
  sätt(20000, 0, 0);
  p->frmStatistik.klick(s("cmdUppdatera"));
  EXPECT_EQ(s("lblStaAvgrupp").text(), "100,00%");
  EXPECT_FLOAT_EQ(s("LineAv").y2(), 240);
  EXPECT_EQ(synligaStaplar(), (std::vector<std::string>{"LineAv"}));
}

// The share follows the main window's result-pay box as it is now.
TEST_F(Statistik, ResultatlönBaraMedIkryssadRuta) {
  startaMed(1.5f, 1000);
  sätt(20000, 30, 1.5f);
  p->frmStatistik.RäknaStatistik();
  EXPECT_FALSE(s("LineResult").synlig());

  huvud("chkResult").sättVärde(1);
  sätt(20000, 30, 1.5f, 0, 1000);  // as the tick and its calculation leave them
  p->frmStatistik.klick(s("cmdUppdatera"));
  EXPECT_EQ(s("lblStaResult").text(), "3,26%");
  EXPECT_TRUE(s("LineResult").synlig());
  EXPECT_NEAR(s("LineResult").y2(), 3840 - 685.0 / 21000 * 100 * 36, 0.001);

  huvud("chkResult").sättVärde(0);
  sätt(20000, 30, 1.5f);
  p->frmStatistik.klick(s("cmdUppdatera"));
  EXPECT_EQ(s("lblStaResult").text(), "0,00%");
  EXPECT_FALSE(s("LineResult").synlig());
}

// The overtime comes from the last run of the main window.
TEST_F(Statistik, ÖvertidenFrånSenasteKörningen) {
  startaMed(0);
  sätt(20000, 0, 0);
  p->räkna.senaste.värden.ÖvertidBrutto = 5000;
  p->frmStatistik.RäknaStatistik();
  EXPECT_EQ(s("lblStaÖvertid").text(), "20,00%");
  EXPECT_TRUE(s("LineÖvertid").synlig());
}

TEST_F(Statistik, EnNegativAndelNårUnderNollinjen) {
  startaMed(0);
  sätt(20000, 0, 0, -5000);
  p->frmStatistik.RäknaStatistik();
  EXPECT_EQ(s("lblStaATT").text(), "-33,33%");
  EXPECT_TRUE(s("LineAtt").synlig());
  // 3840 + 33,33 % × 36 would be 5040, below the window's foot at 4425,
  // where the bar stops.
  EXPECT_EQ(s("LineAtt").y2(), 4425);
  EXPECT_GT(s("LineAtt").y2(), s("LineAtt").y1());
}

TEST_F(Statistik, UtanLönVisasMeddelandetEnGångOchInteFönstret) {
  startaMed(1.5f);
  p->frmStatistik.RäknaStatistik();
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Ingen);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Lön Vimra 4");
  EXPECT_EQ(plattform.meddelanden[0].text, "Räkna ut lönen i programmet innan du väljer Statistik");
  EXPECT_FALSE(p->frmStatistik.synlig());
  for (const char* namn : Etiketter) EXPECT_EQ(s(namn).text(), "") << namn;
  EXPECT_TRUE(synligaStaplar().empty());
  EXPECT_NE(p->aktivt(), &p->frmStatistik);
}

TEST_F(Statistik, UppdateraUtanLönBehållerDetSomVisades) {
  startaMed(1.5f);
  sätt(20000, 30, 1.5f);
  p->frmStatistik.RäknaStatistik();
  sätt(0, 30, 1.5f);  // the job level was cleared in the main window
  p->frmStatistik.klick(s("cmdUppdatera"));
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(s("lblStaAvgrupp").text(), "68,50%");
  EXPECT_FLOAT_EQ(s("LineAv").y2(), 1374);
  EXPECT_FALSE(s("LineAv").synlig());  // as the run left it before stopping
  EXPECT_TRUE(p->frmStatistik.synlig());
}

TEST_F(Statistik, MenynVisarStatistikenNärEnLönÄrVald) {
  startaMed(1.5f);
  sätt(20000, 30, 1.5f);
  p->frmLön4.klick(huvud("mnuStatistik"));
  EXPECT_TRUE(p->frmStatistik.synlig());
  EXPECT_EQ(s("lblStaAvgrupp").text(), "68,50%");
}

}  // namespace
}  // namespace lönvimra::test
