// Settings from a damaged or hostile file: amounts near the largest single
// must give figures of the right sign and bars inside the window, never a
// wrapped integer.
#include <cfloat>

#include "testmiljö.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra::test {
namespace {

const char* const Staplar[] = {"LineAv", "LineAtt", "LineResult", "LineÖvertid", "LineFack", "LineSkatt"};

struct Inställning {
  const char* namn;
  float belopp;     // every amount: salary, seniority, result pay, overtime supplements
  float timfaktor;  // hours per month
  float fackProcent;
};

class OrimligaBelopp : public ProgramTest, public ::testing::WithParamInterface<Inställning> {
 protected:
  void läggNed(const Inställning& i) {
    medTimfaktor(i.timfaktor, i.fackProcent, 30);
    AvGruppPost plats;
    plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
    plats.Lön[0] = i.belopp;
    skrivAvgrupp({plats});
    AttPost att;
    att.AttText[0] = fastBredd("1 år", AttTextbredd);
    att.AttBelopp[0] = i.belopp;
    skrivFil(fil("Att.lvi"), kodaAtt(att));
    skrivFil(fil("Result.lvi"), kodaResultat({i.belopp, fastBredd("Bonus", ResultatNamnbredd)}));
    skrivFil(fil("Overtid.lvi"), kodaÖvertid({i.belopp, i.belopp, i.belopp, i.belopp, i.belopp, i.belopp}));
    SjukPost sjuk;
    sjuk.ProcentSjuklön = 80;
    sjuk.TimmarHeldag = 8;
    skrivFil(fil("Sjuk.lvi"), kodaSjuk(sjuk));
  }
};

// Every input is positive and no fee reaches the pay, so no figure may show
// a minus; the statistics' bars stay between the window's top and its foot.
TEST_P(OrimligaBelopp, GerIngetOmslagetTeckenOchStaplarInomFönstret) {
  const auto& i = GetParam();
  läggNed(i);
  starta();
  huvud("cboAV").sättListIndex(0);
  huvud("cboAtt").sättListIndex(0);
  huvud("chkResult").sättVärde(1);
  huvud("chkFack").sättVärde(1);
  huvud("chkVVK").sättVärde(1);
  huvud("UpDownSkatt").sättVärde(30);
  huvud("txtVardPeng").sättText("10");
  huvud("txtSöndagProdKomp").sättText("3,5");
  for (const auto& k : p->frmLön4.kontroller()) {
    if (k->slag() != Slag::Etikett || !k->dekl().kant) continue;
    const std::string& t = k->text();
    EXPECT_EQ(t.find('-'), std::string::npos) << k->namn() << ": " << t;
    if (auto v = tillDubbel(t)) EXPECT_LE(*v, 2.0 * FLT_MAX) << k->namn() << ": " << t;
  }
  EXPECT_TRUE(tillDubbel(huvud("lblBruttoAllt").text()).has_value()) << huvud("lblBruttoAllt").text();

  p->frmLön4.klick(huvud("mnuStatistik"));
  auto& s = fönster("frmStatistik");
  ASSERT_TRUE(s.synlig());
  for (const char* namn : Staplar) {
    const auto& stapel = s.k(namn);
    EXPECT_GE(stapel.y2(), 0) << namn;
    EXPECT_LE(stapel.y2(), s.dekl().höjd) << namn;
  }
  for (const char* namn : {"lblStaAvgrupp", "lblStaATT", "lblStaResult", "lblStaÖvertid", "lblStaSkatt"}) {
    const std::string& t = s.k(namn).text();
    EXPECT_EQ(t.find('-'), std::string::npos) << namn << ": " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Fall, OrimligaBelopp,
                         ::testing::Values(Inställning{"StorstaSingel", FLT_MAX, 175, 1.5f},
                                           Inställning{"NastanStorsta", FLT_MAX / 4, 175, 1.5f},
                                           Inställning{"LitenTimfaktor", FLT_MAX, 1e-30f, 1.5f},
                                           Inställning{"UtanFack", FLT_MAX, 175, 0}),
                         [](const auto& info) { return std::string(info.param.namn); });

// A share far beyond 100 % (a sum near zero beside large parts) ends its bar
// at the window's edge, and a share far below ends it at the window's foot.
TEST_F(ProgramTest, EnOrimligAndelsStapelStannarVidFönstretsKant) {
  medTimfaktor(175);
  starta();
  struct Fall {
    const char* namn;
    float av, att;
    float topp;  // where LineAv and LineAtt end
    float fot;
  };
  const Fall fall[] = {
      {"stora motsatta delar", FLT_MAX, -FLT_MAX / 2, 0, 4425},
      {"nästan lika", 1e30f, -0.9999999e30f, 0, 4425},
  };
  auto& s = fönster("frmStatistik");
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    auto& r = p->räkna;
    r.AvGruppLön = f.av;
    r.AttTillägg = f.att;
    r.SkattProcent = 0;
    r.ResultatTillägg = 0;
    r.senaste = {};
    p->frmStatistik.RäknaStatistik();
    EXPECT_EQ(s.k("LineAv").y2(), f.topp);
    EXPECT_EQ(s.k("LineAtt").y2(), f.fot);
    EXPECT_EQ(s.k("lblStaATT").text().front(), '-');
    EXPECT_NE(s.k("lblStaAvgrupp").text().front(), '-');
  }
}

}  // namespace
}  // namespace lönvimra::test
