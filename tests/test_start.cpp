// Start-up in an empty folder and with stored settings, and the end of the
// program.
#include "testmiljö.h"
#include "ui/editors/frmSjuk.h"
#include "ui/editors/frmÄndraNivå.h"
#include "ui/editors/frmÄndraResultatlön.h"
#include "ui/editors/ÄndraATT.h"
#include "ui/editors/ÄndraFack.h"
#include "ui/statistics/frmStatistik.h"

namespace lönvimra::test {
namespace {

// The six settings files a start in an empty folder must create.
const char* const Filer[] = {"Fack.lvi", "Att.lvi", "Avgrupp.lvi", "Result.lvi", "Overtid.lvi", "Sjuk.lvi"};

// A start without a stored hour factor creates each file empty and shows the critical warning
// exactly once.
TEST_F(ProgramTest, StartIEnTomMappSkaparSexTommaFilerOchVarnarEnGång) {
  starta(true);
  for (const char* namn : Filer) {
    ASSERT_TRUE(std::filesystem::exists(fil(namn))) << namn;
    EXPECT_EQ(std::filesystem::file_size(fil(namn)), 0u) << namn;
  }
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  EXPECT_EQ(plattform.meddelanden[0].ikon, Ikon::Kritisk);
  EXPECT_EQ(plattform.meddelanden[0].titel, "Viktigt värde saknas");
  EXPECT_EQ(plattform.meddelanden[0].text,
            "Viktigt värde saknas! skriv ett värde under rubriken Beräkning av månadslön");
  // Both windows stand side by side once start-up ends; the worker types
  // the hour factor into the fee editor, which the main window opening
  // beside it does not push back.
  EXPECT_TRUE(p->ÄndraFack.synlig());
  EXPECT_TRUE(p->frmLön4.synlig());
  // The fee editor stays the active window with the hour-factor box focused, even though the main
  // window opened after it.
  EXPECT_EQ(p->aktivt(), &p->ÄndraFack);
  EXPECT_EQ(p->ÄndraFack.fokus(), &p->ÄndraFack.k("txtTimfaktor"));
}

// With empty files the job-level list still has eight blank entries with data 0 and the seniority
// list 14, neither with a selection, and the calculation has not run once.
TEST_F(ProgramTest, StartIEnTomMappListarÅttaOchFjortonTommaPoster) {
  starta();
  EXPECT_EQ(huvud("optPlats", 1).värde(), 1);
  EXPECT_EQ(p->avGrupp.ValdPlats, 1);
  const auto& av = huvud("cboAV");
  EXPECT_EQ(av.text(), "Välj AV-grupp");
  ASSERT_EQ(av.poster().size(), 8u);
  for (const auto& post : av.poster()) {
    EXPECT_EQ(post.text, "");
    EXPECT_EQ(post.data, 0);
  }
  EXPECT_EQ(av.listIndex(), -1);
  const auto& att = huvud("cboAtt");
  EXPECT_EQ(att.text(), "Anställningstidstillägg");
  EXPECT_EQ(att.poster().size(), 14u);
  EXPECT_EQ(att.listIndex(), -1);
  // Nothing has been calculated yet.
  EXPECT_EQ(huvud("lblGrundlönBrutto").text(), "");
  EXPECT_EQ(huvud("lblSkattProcent").text(), "");
  EXPECT_EQ(p->frmLön4.antalKörningar(), 0);
  for (const char* ruta : {"txtÄndraÖvMån", "txtÄndraÖvSönProd"}) EXPECT_EQ(huvud(ruta).text(), "0");
}

// With an hour factor stored there is no warning and the fee editor stays hidden. It and the
// seniority, result-pay and sick editors are loaded anyway, while the level editor and the
// statistics window are not.
TEST_F(ProgramTest, EnLagradTimfaktorGerIngenVarningOchDoldRedigerare) {
  medTimfaktor(175);
  starta(true);
  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_FALSE(p->ÄndraFack.synlig());
  // The hidden editors were loaded by the settings modules, their boxes filled.
  EXPECT_TRUE(p->ÄndraFack.laddad());
  EXPECT_EQ(p->ÄndraFack.k("txtTimfaktor").text(), "175");
  EXPECT_TRUE(p->ÄndraATT.laddad());
  EXPECT_TRUE(p->frmÄndraResultatlön.laddad());
  EXPECT_TRUE(p->frmSjuk.laddad());
  EXPECT_FALSE(p->frmÄndraNivå.laddad());
  EXPECT_FALSE(p->frmStatistik.laddad());
}

TEST_F(ProgramTest, StartenLäserVarjeFilsInnehåll) {
  medTimfaktor(175, 1.5f, 30);
  AvGruppPost plats1;
  plats1.Befattning[1] = fastBredd("Montör", AvTextbredd);
  plats1.Lön[0] = 20500;
  plats1.Befattning[2] = fastBredd("Svetsare", AvTextbredd);
  // The amounts become whole kronor in the lists' data, halves to even: 250,5 gives 250, 450,5
  // gives 450 and 451,5 gives 452.
  plats1.Lön[1] = 250.5f;
  skrivAvgrupp({plats1});
  AttPost att;
  att.AttText[0] = fastBredd("1 år", AttTextbredd);
  att.AttBelopp[0] = 450.5f;
  att.AttText[1] = fastBredd("2 år", AttTextbredd);
  att.AttBelopp[1] = 451.5f;
  skrivFil(fil("Att.lvi"), kodaAtt(att));
  skrivFil(fil("Result.lvi"), kodaResultat({1000, fastBredd("Bonus", ResultatNamnbredd)}));
  skrivFil(fil("Overtid.lvi"), kodaÖvertid({40, 60, 45.5f, 65, 80, 100}));
  SjukPost sjuk;
  sjuk.SjukMedAv = 1;
  sjuk.ProcentSjuklön = 80;
  sjuk.TimmarHeldag = 8.2f;
  skrivFil(fil("Sjuk.lvi"), kodaSjuk(sjuk));
  starta(true);

  EXPECT_TRUE(plattform.meddelanden.empty());
  const auto& av = huvud("cboAV").poster();
  EXPECT_EQ(av[0].text, "Montör");
  EXPECT_EQ(av[0].data, 20500);
  EXPECT_EQ(av[1].text, "Svetsare");
  EXPECT_EQ(av[1].data, 250);  // whole kronor, halves to even
  const auto& at = huvud("cboAtt").poster();
  EXPECT_EQ(at[0].text, "1 år");
  EXPECT_EQ(at[0].data, 450);
  EXPECT_EQ(at[1].data, 452);
  // The result-pay name keeps its fixed-width padding, both on the checkbox and in the editor's
  // title.
  EXPECT_EQ(huvud("chkResult").text(), "Bonus           ");
  EXPECT_EQ(p->frmÄndraResultatlön.titel(), "Ändra Bonus           ");
  // Stored decimals are shown with a decimal comma, 45,5 and 8,2 and 1,5.
  EXPECT_EQ(huvud("txtÄndraÖvFria").text(), "45,5");
  EXPECT_EQ(p->frmSjuk.k("txtTimmarHeldag").text(), "8,2");
  EXPECT_EQ(p->frmSjuk.k("chkAV").värde(), 1);
  EXPECT_EQ(p->ÄndraFack.k("txtÄndraFackavgift").text(), "1,5");
}

// Closing through the title bar ends the program without writing settings: Overtid.lvi stays empty
// despite the typed 55, and Fack.lvi keeps the single record the test wrote.
TEST_F(ProgramTest, InstallningsfilerSkrivsInteVidStartEllerSlut) {
  medTimfaktor(175);
  starta();
  huvud("txtÄndraÖvMån").sättText("55");  // typed, never saved
  p->frmLön4.stängViaTitelrad();
  EXPECT_TRUE(p->avslutat());
  EXPECT_TRUE(plattform.avslutad);
  EXPECT_EQ(std::filesystem::file_size(fil("Overtid.lvi")), 0u);
  EXPECT_EQ(std::filesystem::file_size(fil("Fack.lvi")), FackPostlängd);
}

// When the settings folder is a file, start-up cannot create the six files and ends by throwing
// Programslut; the file is removed afterwards.
TEST_F(ProgramTest, EnMappSomInteGårAttSkapaFilerIAvslutarProgrammet) {
  // A file where the folder should be: nothing can be created inside it.
  std::filesystem::remove_all(mapp);
  skrivFil(mapp, {1, 2, 3});
  EXPECT_THROW(p->starta(), Programslut);
  std::filesystem::remove(mapp);
}

TEST(Inställningsmapp, EnSkrivbarProgrammappBehållerInställningarnaBredvidSig) {
  auto mapp = nyTestmapp();
  // A folder the program can write to is returned unchanged.
  EXPECT_EQ(inställningsmapp(mapp), mapp);
  std::filesystem::remove_all(mapp);
}

TEST(Inställningsmapp, EnSkrivskyddadProgrammappGerAnvändarensDatamapp) {
  auto data = nyTestmapp();
  const char* förut = std::getenv("XDG_DATA_HOME");
  std::string sparat = förut ? förut : "";
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  auto mapp = inställningsmapp(data / "finns-inte");  // cannot be written by anyone
  // The variable is restored right after the call, before any expectation, so a failing check
  // cannot leave it changed for later tests.
  if (förut)
    ::setenv("XDG_DATA_HOME", sparat.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  // The fallback is a "lonvimra" folder under XDG_DATA_HOME, and it is created.
  EXPECT_EQ(mapp, data / "lonvimra");
  EXPECT_TRUE(std::filesystem::is_directory(mapp));
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lönvimra::test
