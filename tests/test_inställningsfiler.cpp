// The six settings files as bytes: short and damaged files, and saving that
// never leaves a torn file; the state file's keys and folder rules.
#include <cmath>
#include <limits>

#include "felmiljö.h"
#include "settings/Programtillstånd.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraFack.h"

namespace lönvimra::test {
namespace {

std::vector<std::uint8_t> bytesAvSingel(float v) {
  std::vector<std::uint8_t> b(4);
  skrivSingel(b.data(), v);
  return b;
}

TEST(Inställningsposter, FackPostensTolvBytes) {
  const std::vector<std::uint8_t> förväntat = {0x00, 0x00, 0xF8, 0x40, 0x00, 0x00, 0x20, 0x42, 0x00, 0x00, 0x2F, 0x43};
  EXPECT_EQ(kodaFack({7.75f, 40, 175}), förväntat);
  auto post = avkodaFack(förväntat);
  EXPECT_EQ(post.FackProcent, 7.75f);
  EXPECT_EQ(post.VVKAvgift, 40.0f);
  EXPECT_EQ(post.Timfaktor, 175.0f);
}

TEST(Inställningsposter, AvGruppPostensFältLiggerPåSinaPlatser) {
  AvGruppPost post;
  post.Befattning[1] = fastBredd("Öl", AvTextbredd);
  post.Befattning[8] = fastBredd("Sista", AvTextbredd);
  post.Lön[0] = 250.5f;
  post.Lön[7] = 1;
  auto b = kodaAvGrupp(post);
  ASSERT_EQ(b.size(), AvPostlängd);
  EXPECT_EQ(b[0], 0xD6);  // Ö in Windows-1252
  EXPECT_EQ(b[1], 'l');
  EXPECT_EQ(b[2], ' ');
  EXPECT_EQ(b[140], 'S');
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 160, b.begin() + 164),
            (std::vector<std::uint8_t>{0x00, 0x80, 0x7A, 0x43}));
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 188, b.begin() + 192), bytesAvSingel(1));
  for (std::size_t i = AvDatalängd; i < AvPostlängd; ++i) ASSERT_EQ(b[i], 0) << i;
  auto tillbaka = avkodaAvGrupp(b);
  EXPECT_EQ(tillbaka.Befattning[1], "Öl                  ");
  EXPECT_EQ(tillbaka.Lön[0], 250.5f);
}

TEST(Inställningsposter, AttSjukResultatOchÖvertidHarSinaLängderOchPlatser) {
  AttPost att;
  att.AttText[13] = fastBredd("Sist", AttTextbredd);
  att.AttBelopp[13] = 45.5f;
  auto a = kodaAtt(att);
  ASSERT_EQ(a.size(), 224u);
  EXPECT_EQ(a[156], 'S');
  EXPECT_EQ(std::vector<std::uint8_t>(a.begin() + 220, a.end()), bytesAvSingel(45.5f));

  SjukPost sjuk;
  sjuk.SjukMedAv = 1;
  sjuk.SjukMedÖvertid = 1;
  sjuk.ProcentSjuklön = 80;
  sjuk.ProcentVårdBarn = 80;
  sjuk.TimmarHeldag = 8.2f;
  EXPECT_EQ(kodaSjuk(sjuk), (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xA0, 0x42, 0x00, 0x00, 0xA0,
                                                       0x42, 0x33, 0x33, 0x03, 0x41}));

  auto r = kodaResultat({100, fastBredd("Bonus", ResultatNamnbredd)});
  ASSERT_EQ(r.size(), 20u);
  EXPECT_EQ(r[4], 'B');
  EXPECT_EQ(r[19], ' ');

  auto ö = kodaÖvertid({0, 0, 0, 0, 45.5f, 0});
  ASSERT_EQ(ö.size(), 24u);
  EXPECT_EQ(std::vector<std::uint8_t>(ö.begin() + 16, ö.begin() + 20),
            (std::vector<std::uint8_t>{0x00, 0x00, 0x36, 0x42}));
}

TEST_F(ProgramTest, EnKortFilLäserDeSaknadeBytenSomNoll) {
  // Fack.lvi cut after the VVK fee: the hour factor reads as 0 and start-up
  // asks for it.
  auto fack = kodaFack({7.75f, 40, 175});
  fack.resize(8);
  skrivFil(fil("Fack.lvi"), fack);
  // Avgrupp.lvi ending right after the data of record 3, as old copies do.
  std::vector<std::uint8_t> avgrupp(1362, 0);
  AvGruppPost plats3;
  plats3.Befattning[1] = fastBredd("Provare", AvTextbredd);
  plats3.Lön[7] = 30000;
  auto b = kodaAvGrupp(plats3);
  std::copy(b.begin(), b.begin() + AvDatalängd, avgrupp.begin() + 2 * AvPostlängd);
  skrivFil(fil("Avgrupp.lvi"), avgrupp);
  // Result.lvi holding the amount only: the name is empty, not sixteen blanks.
  skrivFil(fil("Result.lvi"), bytesAvSingel(500));
  starta(true);

  EXPECT_EQ(p->fack.post.FackProcent, 7.75f);
  EXPECT_EQ(p->fack.post.Timfaktor, 0.0f);
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(p->avGrupp.AvLöner[3].Lön[7], 30000.0f);
  EXPECT_EQ(p->avGrupp.AvLöner[3].Befattning[1], "Provare             ");
  EXPECT_EQ(p->avGrupp.AvLöner[2].Befattning[1], "");
  EXPECT_EQ(p->resultat.post.ResultatBelopp, 500.0f);
  EXPECT_EQ(huvud("chkResult").text(), "");
  EXPECT_EQ(p->frmÄndraResultatlön.titel(), "Ändra ");
  // Reading changed nothing on disk.
  EXPECT_EQ(std::filesystem::file_size(fil("Fack.lvi")), 8u);
}

TEST_F(ProgramTest, EttSkadatTalLäsesSomNoll) {
  std::vector<std::uint8_t> fack = {0x00, 0x00, 0x80, 0x7F,   // +infinity
                                    0x00, 0x00, 0xC0, 0x7F,   // not a number
                                    0x00, 0x00, 0x2F, 0x43};  // 175
  skrivFil(fil("Fack.lvi"), fack);
  starta();
  EXPECT_EQ(p->fack.post.FackProcent, 0.0f);
  EXPECT_EQ(p->fack.post.VVKAvgift, 0.0f);
  EXPECT_EQ(p->ÄndraFack.k("txtÄndraFackavgift").text(), "0");
  EXPECT_EQ(p->fack.post.Timfaktor, 175.0f);
}

TEST_F(ProgramTest, EnFlaggaÖverTvåVisasSomIkryssad) {
  medTimfaktor(175);
  skrivFil(fil("Sjuk.lvi"), {7, 2, 0, 255, 0, 0, 0xA0, 0x42});
  starta();
  EXPECT_EQ(p->frmSjuk.k("chkAV").värde(), 1);
  EXPECT_EQ(p->frmSjuk.k("chkATT").värde(), 2);  // the greyed state stays greyed
  EXPECT_EQ(p->frmSjuk.k("chkResult").värde(), 0);
  EXPECT_EQ(p->frmSjuk.k("chkÖvertid").värde(), 1);
  EXPECT_EQ(p->frmSjuk.k("txtProcentSjuklön").text(), "80");
  EXPECT_EQ(p->frmSjuk.k("txtTimmarHeldag").text(), "0");
}

TEST(Postfil, SparaErsätterHelaFilenOchLämnarIngetSkräpEfterSig) {
  auto mapp = nyTestmapp();
  auto fil = mapp / "Fack.lvi";
  skrivFil(fil, std::vector<std::uint8_t>(40, 0xAA));  // longer than the new record
  sparaFil(fil, kodaFack({1, 2, 3}));
  EXPECT_EQ(läsFil(fil), kodaFack({1, 2, 3}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mapp), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(mapp);
}

TEST(Postfil, EttMisslyckatSparandeLämnarDenGamlaFilenHel) {
  auto mapp = nyTestmapp();
  auto fil = mapp / "Fack.lvi";
  skrivFil(fil, kodaFack({7.75f, 40, 175}));
  // A directory of that name inside the target makes the rename fail, even
  // for root; the old file itself must be left as it was.
  auto hinder = mapp / "under";
  std::filesystem::create_directories(hinder / "Fack.lvi" / "x");
  EXPECT_THROW(sparaFil(hinder / "Fack.lvi", kodaFack({1, 2, 3})), Sparfel);
  EXPECT_EQ(läsFil(fil), kodaFack({7.75f, 40, 175}));
  // No half-written temporary is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hinder), std::filesystem::directory_iterator()), 1);
  EXPECT_THROW(sparaFil(mapp / "finns-inte" / "Fack.lvi", {1}), Sparfel);
  std::filesystem::remove_all(mapp);
}

TEST(Postfil, LäsningSkaparEnTomFilOchNollfyller) {
  auto mapp = nyTestmapp();
  auto post = läsPost(mapp / "Ny.lvi", 10, 6);
  EXPECT_EQ(post, std::vector<std::uint8_t>(6, 0));
  EXPECT_EQ(std::filesystem::file_size(mapp / "Ny.lvi"), 0u);
  skrivFil(mapp / "Ny.lvi", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(läsPost(mapp / "Ny.lvi", 10, 6), (std::vector<std::uint8_t>{11, 12, 0, 0, 0, 0}));
  std::filesystem::remove_all(mapp);
}

// Every key read is written back. Another user's file, or link, in a
// folder shared as /tmp is sets nothing and is never replaced, nor is a file
// larger than any version writes: the save says why.
TEST(Tillståndsfil, NycklarnaBehållsOchEnFrämmandeEllerFörStorFilLämnasSomDenÄr) {
  const std::string planterad = "skatt.lage=tabell\nsjuk-ny.nyckel=1\n", jag = "Tillstand.txt";
  const uid_t egen = ::geteuid();
  const struct {
    const char* namn;
    std::string innehåll;
    uid_t ägare, mappägare;  // of the file, or of the link to it
    bool länk;
    const char* vägran;  // begins the save's message; nullptr: saved
  } fall[] = {
      {"egen fil", planterad, egen, egen, false, nullptr},
      {"egen länk", planterad, egen, egen, true, nullptr},
      {"större än 64 KiB", planterad + std::string(70000, '#'), egen, egen, false, "Tillstand.txt är större än 64 KiB"},
      {"mappägarens fil", planterad, Obehörig, Obehörig, false, nullptr},
      {"annans fil i delad mapp", planterad, Obehörig, egen, false, "Tillstand.txt tillhör en annan användare"},
      {"annans länk i delad mapp", planterad, Obehörig, egen, true, "Tillstand.txt tillhör en annan användare"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    if (f.ägare != egen && !ärRoot()) continue;  // only root gives a file away
    const auto mapp = nyTestmapp(), fil = mapp / jag, mål = f.länk ? mapp / "tillstånd" : fil;
    skrivFil(mål, {f.innehåll.begin(), f.innehåll.end()});
    if (f.länk) std::filesystem::create_symlink("tillstånd", fil);
    ASSERT_EQ(::lchown(fil.c_str(), f.ägare, f.ägare), 0);
    ASSERT_EQ(::chown(mapp.c_str(), f.mappägare, f.mappägare), 0);
    ::chmod(mapp.c_str(), f.ägare == f.mappägare ? 0755 : 01777);
    Programtillstånd t(fil);
    t.läs();
    EXPECT_EQ(t.text("skatt.lage").has_value(), !f.vägran);
    t.sätt("skatt.kolumn", 6);
    if (f.vägran) {
      std::string text = "sparat";
      try {
        t.spara();
      } catch (const Sparfel& fel) {
        text = fel.what();
      }
      EXPECT_EQ(text.rfind(f.vägran, 0), 0u) << text;
      EXPECT_EQ(läsFil(mål), std::vector<std::uint8_t>(f.innehåll.begin(), f.innehåll.end()));
    } else {
      t.spara();
      t.läs();
      EXPECT_EQ(t.text("sjuk-ny.nyckel"), "1");
      EXPECT_EQ(t.heltal("skatt.kolumn"), 6);
      EXPECT_EQ(std::filesystem::is_symlink(fil), f.länk);
    }
    std::filesystem::remove_all(mapp);
  }
}

}  // namespace
}  // namespace lönvimra::test
