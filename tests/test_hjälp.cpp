// Help messages, the home-page link, the browser lookup and the about box.
#include <cstdlib>
#include <optional>

#include "miljövariabel.h"
#include "testmiljö.h"
#include "ui/main/frmOm.h"
#include "ui/main/hjälp.h"
#include "ui/main/webbläsare.h"

namespace lönvimra::test {
namespace {

TEST_F(ProgramTest, DeFyraHjälptexterna) {
  starta();
  cmdI_Click(*p);
  mnuInformationÖvertid_Click(*p);
  mnuBeräkningAvSjuklön_Click(*p);
  mnuTimlön_Click(*p);
  const auto& m = plattform.meddelanden;
  ASSERT_EQ(m.size(), 4u);
  for (const auto& ett : m) EXPECT_EQ(ett.ikon, Ikon::Information);
  EXPECT_EQ(m[0].titel, "Tidsangivelse i textboxar");
  EXPECT_EQ(m[0].text,
            "Tiden som skrivs i texboxar ska vara i perioder dvs. En timma och tolv minuter skrivs som 1,2. "
            "Gäller ej om antalet dagar ska uppges.");
  EXPECT_EQ(m[1].titel, "Övertids utbetalning");
  EXPECT_EQ(m[1].text, "Ersättning för övertid utbetalas ungefär en månad efter övertiden utfördes.");
  EXPECT_EQ(m[2].titel, "Beräkning av sjuklön enligt kollektivavtal 1998-2000");
  EXPECT_EQ(m[3].titel, "Uträkning av timlön");
  EXPECT_EQ(m[3].text, "Timlönen är beräknad på: Månadslön dividerat med 175.");
}

TEST_F(ProgramTest, SjuklönetextenHar608TeckenOchEttDubbeltMellanrum) {
  mnuBeräkningAvSjuklön_Click(*p);
  ASSERT_EQ(plattform.meddelanden.size(), 1u);
  const std::string& text = plattform.meddelanden[0].text;
  EXPECT_EQ(antalTecken(text), 608u);
  EXPECT_TRUE(text.starts_with("Sjuklön betalas för sådan tid,"));
  EXPECT_TRUE(text.ends_with("dessutom 80 procent av denna sjuklön."));
  const auto dubbelt = text.find("  ");
  ASSERT_NE(dubbelt, std::string::npos);
  EXPECT_EQ(text.find("  ", dubbelt + 1), std::string::npos);
  EXPECT_EQ(text.find("utgör  sjuklönen"), dubbelt - std::string("utgör").size());
  EXPECT_NE(text.find("utgör karensdag"), std::string::npos);
}

// Looks at the page while the platform is asked about it.
class Länkplattform : public Testplattform {
 public:
  // Holds the page's bytes as they were when hittaProgram was called, one entry per call. The page
  // is gone by the time a test asserts (598), so this is the only record of what was written.
  std::vector<std::vector<std::uint8_t>> innehåll;
  // Reads the file before delegating to the base, while the page still exists.
  std::string hittaProgram(const std::filesystem::path& fil) override {
    innehåll.push_back(läsFil(fil));
    return Testplattform::hittaProgram(fil);
  }
};

// Builds the program on the recording platform länk instead of the fixture's own. The destructor
// resets p first: länk is destroyed before ProgramTest's members, and the Program holds on to
// länk.
class Hemsidan : public ProgramTest {
 protected:
  Länkplattform länk;
  Hemsidan() { p = std::make_unique<Program>(länk, mapp); }
  ~Hemsidan() override { p.reset(); }
};

TEST_F(Hemsidan, StartarWebbläsarenMedAdressenOchTarBortSidan) {
  mnuKoppla_Click(*p);
  EXPECT_TRUE(länk.meddelanden.empty());
  ASSERT_EQ(länk.startade.size(), 1u);
  EXPECT_EQ(länk.startade[0].first, "/usr/bin/testwebbläsare");
  EXPECT_EQ(länk.startade[0].second, Hemsida);
  ASSERT_EQ(länk.sökta.size(), 1u);
  const auto& sida = länk.sökta[0];
  EXPECT_EQ(sida.extension(), ".HTM");
  EXPECT_FALSE(std::filesystem::exists(sida));
  // The page is 18 bytes: two quotes (2), "<HTML>" (6), one blank (1), "<\HTML>" (7, the backslash
  // is one byte) and CR LF (2).
  const std::string väntat = "\"<HTML> <\\HTML>\"\r\n";
  ASSERT_EQ(länk.innehåll.size(), 1u);
  EXPECT_EQ(länk.innehåll[0].size(), 18u);
  EXPECT_EQ(std::string(länk.innehåll[0].begin(), länk.innehåll[0].end()), väntat);
}

// Each click makes its own page, looks it up and removes it. A second click finds nothing left
// over from the first, and both pages hold the full 18 bytes.
TEST_F(Hemsidan, TvåGångerIRadGårBådaGångerna) {
  mnuKoppla_Click(*p);
  mnuKoppla_Click(*p);
  EXPECT_TRUE(länk.meddelanden.empty());
  EXPECT_EQ(länk.startade.size(), 2u);
  ASSERT_EQ(länk.sökta.size(), 2u);
  for (const auto& sida : länk.sökta) EXPECT_FALSE(std::filesystem::exists(sida)) << sida;
  for (const auto& i : länk.innehåll) EXPECT_EQ(i.size(), 18u);
}

// The first click has an empty browser and gives "Browser Not Found". The second has a browser
// whose start fails and gives "URL Failed". In both cases a page was made, looked up and removed,
// so sökta has two entries and neither file remains.
TEST_F(Hemsidan, IngenWebbläsareEllerEnSomInteStartar) {
  länk.webbläsare.clear();
  mnuKoppla_Click(*p);
  EXPECT_TRUE(länk.startade.empty());
  länk.webbläsare = "/usr/bin/testwebbläsare";
  länk.startLyckas = false;
  mnuKoppla_Click(*p);
  ASSERT_EQ(länk.meddelanden.size(), 2u);
  EXPECT_EQ(länk.meddelanden[0].ikon, Ikon::Utrop);
  EXPECT_EQ(länk.meddelanden[0].titel, "Browser Not Found");
  EXPECT_EQ(länk.meddelanden[0].text, "Could not find associated Browser");
  EXPECT_EQ(länk.meddelanden[1].ikon, Ikon::Utrop);
  EXPECT_EQ(länk.meddelanden[1].titel, "URL Failed");
  EXPECT_EQ(länk.meddelanden[1].text, "Web Page not Opened");
  ASSERT_EQ(länk.sökta.size(), 2u);
  for (const auto& sida : länk.sökta) EXPECT_FALSE(std::filesystem::exists(sida)) << sida;
}

// TMPDIR is a wish: when it names no folder the page can be made in, the
// page goes to /tmp and the browser opens all the same.
TEST_F(Hemsidan, EnOanvändbarTmpdirGerTmp) {
  // egen is a real folder. en-fil is a plain file, so one case names something that exists but is
  // no folder.
  const auto egen = mapp / "egen-tmp";
  std::filesystem::create_directories(egen);
  skrivFil(mapp / "en-fil", {1});
  struct Fall {
    const char* namn;
    std::optional<std::string> tmpdir;
    std::filesystem::path mapp;  // where the page is made
  };
  const Fall fall[] = {
      {"tom", "", "/tmp"},
      {"saknas", std::nullopt, "/tmp"},
      {"finns inte", (mapp / "finns-inte").string(), "/tmp"},
      {"en fil", (mapp / "en-fil").string(), "/tmp"},
      {"relativ", "egen-tmp", "/tmp"},
      {"användbar", egen.string(), egen},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    // Cleared per case so that index 0 always belongs to the current case.
    länk.sökta.clear();
    länk.startade.clear();
    Miljövariabel tmp("TMPDIR", f.tmpdir);
    mnuKoppla_Click(*p);
    EXPECT_TRUE(länk.meddelanden.empty());
    ASSERT_EQ(länk.startade.size(), 1u);
    ASSERT_EQ(länk.sökta.size(), 1u);
    EXPECT_EQ(länk.sökta[0].parent_path(), f.mapp);
    EXPECT_FALSE(std::filesystem::exists(länk.sökta[0]));
  }
}

// The browser lookup on the desktop: desktop entries in a list of folders.
class Skrivbordsfiler : public ProgramTest {
 protected:
  // The personal folder comes first in mappar, so its entry wins over the system one of the same
  // name (686).
  std::filesystem::path personlig = mapp / "hem" / "applications";
  std::filesystem::path system = mapp / "usr" / "applications";
  std::vector<std::filesystem::path> mappar{personlig, system};

  Skrivbordsfiler() {
    std::filesystem::create_directories(personlig);
    std::filesystem::create_directories(system);
  }
  // Binary mode writes "\r\n" untouched, which the CR LF entry at 685 depends on.
  static void skriv(const std::filesystem::path& fil, const std::string& text) {
    std::ofstream(fil, std::ios::binary) << text;
  }
};

// Only the first word of Exec is taken, without field codes such as %u. A quoted path keeps its
// blank and loses its quotes.
TEST_F(Skrivbordsfiler, FörstaOrdetPåExecRadenIDenFörstaMappenSomHarPosten) {
  skriv(system / "wb.desktop", "[Desktop Entry]\nName=Webb\nExec=webbläsare --ny %u\n");
  EXPECT_EQ(programISkrivbordsfil("wb.desktop", mappar), "webbläsare");
  skriv(personlig / "wb.desktop", "[Desktop Entry]\r\nExec=/opt/egen/wb %U\r\n");
  EXPECT_EQ(programISkrivbordsfil("wb.desktop", mappar), "/opt/egen/wb");
  EXPECT_EQ(programISkrivbordsfil("saknas.desktop", mappar), "");
  skriv(system / "citat.desktop", "[Desktop Entry]\nExec=\"/opt/Min webbläsare/wb\" %u\n");
  EXPECT_EQ(programISkrivbordsfil("citat.desktop", mappar), "/opt/Min webbläsare/wb");
}

// Exec lines in Desktop Action groups are ignored, whether they come before or after [Desktop
// Entry]. A Desktop Entry with no Exec gives "" even when an action group has one.
TEST_F(Skrivbordsfiler, BaraPostgruppensExecRäknas) {
  skriv(system / "wb.desktop",
        "# kommentar\n[Desktop Action ny]\nExec=fel-program\n[Desktop Entry]\nType=Application\n"
        "Exec=rätt-program %u\n[Desktop Action privat]\nExec=annat\n");
  EXPECT_EQ(programISkrivbordsfil("wb.desktop", mappar), "rätt-program");
  skriv(system / "tom.desktop", "[Desktop Entry]\nName=Utan program\n[Desktop Action x]\nExec=x\n");
  EXPECT_EQ(programISkrivbordsfil("tom.desktop", mappar), "");
}

// "../utanför.desktop" would resolve from personlig to hem/utanför.desktop, which exists. The
// empty string is refused as well.
TEST_F(Skrivbordsfiler, EttIdKanInteLedaUtUrMapparna) {
  skriv(mapp / "hem" / "utanför.desktop", "[Desktop Entry]\nExec=utanför\n");
  EXPECT_EQ(programISkrivbordsfil("../utanför.desktop", mappar), "");
  EXPECT_EQ(programISkrivbordsfil("", mappar), "");
}

TEST_F(Skrivbordsfiler, ProgrammetSlåsUppISökvägen) {
  const auto bin = mapp / "bin";
  std::filesystem::create_directories(bin);
  skriv(bin / "wb", "#!/bin/sh\n");
  std::filesystem::permissions(bin / "wb", std::filesystem::perms::owner_all);
  skriv(bin / "ej-körbar", "text");
  std::filesystem::permissions(bin / "ej-körbar", std::filesystem::perms::owner_read);
  // The first PATH folder does not exist, so the lookup has to skip it and go on to bin.
  Miljövariabel sökväg("PATH", (mapp / "tom").string() + ":" + bin.string());
  EXPECT_EQ(iSökvägen("wb"), (bin / "wb").string());
  // A path that is already absolute comes back as it is when it names an executable file.
  EXPECT_EQ(iSökvägen((bin / "wb").string()), (bin / "wb").string());
  EXPECT_EQ(iSökvägen("saknas"), "");
  EXPECT_EQ(iSökvägen("ej-körbar"), "");
  EXPECT_EQ(iSökvägen("bin"), "");  // a folder is no program
  EXPECT_EQ(iSökvägen(""), "");
}

// XDG_DATA_HOME comes first. Each absolute XDG_DATA_DIRS entry then gets "applications" appended;
// "relativ" is dropped, and "/b/" yields "/b/applications".
TEST_F(Skrivbordsfiler, MapparnaFrånMiljön) {
  Miljövariabel hem("XDG_DATA_HOME", "/hem/data");
  Miljövariabel data("XDG_DATA_DIRS", "/a:relativ:/b/");
  EXPECT_EQ(programmappar(),
            (std::vector<std::filesystem::path>{"/hem/data/applications", "/a/applications", "/b/applications"}));
}

TEST_F(ProgramTest, OmrutanFinnsEnGångOchStängsMedStäng) {
  medTimfaktor(175);
  starta();
  mnuOm_Click(*p);
  auto& om = p->frmOm;
  EXPECT_TRUE(om.synlig());
  EXPECT_EQ(om.titel(), "Om Lön Vimra 4");
  EXPECT_EQ(p->aktivt(), &om);
  EXPECT_EQ(om.k("Label3").text(), "Version 4.03");
  EXPECT_TRUE(om.k("Label1").text().starts_with("Lön Vimra 4 Gör det enklare att räkna ut månadslönen."));
  // Opening it again while open brings the same window to the front.
  p->aktivera(p->frmLön4);
  mnuOm_Click(*p);
  EXPECT_EQ(p->aktivt(), &om);
  // cmdStäng unloads the form instead of hiding it, and the main window becomes active again. A
  // later click shows it anew.
  om.klick(om.k("cmdStäng"));
  EXPECT_FALSE(om.laddad());
  EXPECT_EQ(p->aktivt(), &p->frmLön4);
  mnuOm_Click(*p);
  EXPECT_TRUE(om.synlig());
}

}  // namespace
}  // namespace lönvimra::test
