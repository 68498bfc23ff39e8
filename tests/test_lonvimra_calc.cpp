// The headless front-end's contract, tested against the real program.
#include <sys/wait.h>

#include <cfloat>
#include <cstdio>
#include <sstream>

#include "arkiv/Månadsarkiv.h"
#include "calc/Skattetabell.h"
#include "testmiljö.h"

namespace lönvimra::test {
namespace {

// status stays -1 when the command cannot be started or does not end by a normal exit; ut holds
// standard output and fel holds standard error.
struct Körning {
  int status = -1;
  std::string ut;
  std::string fel;
  // getline drops the empty piece after a final line feed, so output ending in '\n' gives no
  // trailing empty line.
  std::vector<std::string> rader() const {
    std::vector<std::string> r;
    std::istringstream in(ut);
    for (std::string rad; std::getline(in, rad);) r.push_back(rad);
    return r;
  }
  // Only whole lines match, so a string that appears inside a longer line, such as a forged
  // "lblAv=1", does not count.
  bool har(const std::string& rad) const {
    for (const auto& r : rader())
      if (r == rad) return true;
    return false;
  }
};

// Shell single-quoting: each ' becomes '\'' (close the quote, add an escaped quote, reopen). For
// example, a'b becomes 'a'\''b', and an empty string becomes '', which the shell still passes as
// one empty argument.
std::string citera(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// popen runs the command through the shell. Standard error goes to a file named after this
// process's id, and standard input comes from /dev/null, so a run that waits for input reads
// end-of-file instead.
Körning kör(const std::vector<std::string>& argument) {
  auto felfil = std::filesystem::temp_directory_path() / ("lonvimra-calc-fel-" + std::to_string(::getpid()));
  std::string kommando = citera(LONVIMRA_CALC);
  for (const auto& a : argument) kommando += " " + citera(a);
  kommando += " 2>" + citera(felfil.string()) + " </dev/null";
  Körning k;
  FILE* rör = ::popen(kommando.c_str(), "r");
  if (!rör) return k;
  char buf[4096];
  // All output is read to end-of-file before pclose, which then waits for the child and returns
  // its raw wait status.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, rör)) > 0;) k.ut.append(buf, n);
  int s = ::pclose(rör);
  // WIFEXITED is false when a signal ended the child; such a run is reported as -1.
  k.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  // The error file is read and then removed.
  auto fel = läsFil(felfil);
  k.fel.assign(fel.begin(), fel.end());
  std::filesystem::remove(felfil);
  return k;
}

class Kommandorad : public ::testing::Test {
 protected:
  // Each test gets a fresh folder, and the destructor removes it.
  std::filesystem::path mapp = nyTestmapp();
  ~Kommandorad() override { std::filesystem::remove_all(mapp); }
  // --dir and the folder always come first, then --all if requested, then the actions in the given
  // order.
  Körning körIMappen(std::vector<std::string> åtgärder, bool allt = false) {
    std::vector<std::string> a = {"--dir", mapp.string()};
    if (allt) a.push_back("--all");
    a.insert(a.end(), åtgärder.begin(), åtgärder.end());
    return kör(a);
  }
};

TEST_F(Kommandorad, EnTomMappFårSexTommaFilerMeddelandetOchTommaListor) {
  auto k = körIMappen({});
  EXPECT_EQ(k.status, 0) << k.fel;
  // A start in an empty folder creates all six data files, each with size zero.
  for (const char* namn : {"Fack.lvi", "Att.lvi", "Avgrupp.lvi", "Result.lvi", "Overtid.lvi", "Sjuk.lvi"}) {
    ASSERT_TRUE(std::filesystem::exists(mapp / namn)) << namn;
    EXPECT_EQ(std::filesystem::file_size(mapp / namn), 0u);
  }
  auto rader = k.rader();
  ASSERT_FALSE(rader.empty());
  EXPECT_EQ(rader[0],
            "message critical Viktigt värde saknas: Viktigt värde saknas! skriv ett värde under rubriken "
            "Beräkning av månadslön");
  EXPECT_TRUE(k.har("cboAV=Välj AV-grupp"));
  // Exactly eight job-level entries, indices 0 to 7, each shown as ";0"; no index 8 is printed.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(k.har("cboAV(" + std::to_string(i) + ")=;0")) << i;
  EXPECT_FALSE(k.har("cboAV(8)=;0"));
  EXPECT_TRUE(k.har("cboAtt=Anställningstidstillägg"));
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(k.har("cboAtt(" + std::to_string(i) + ")=;0")) << i;
  EXPECT_TRUE(k.har("optPlats(1)=1"));
  EXPECT_TRUE(k.har("optPlats(2)=0"));
  EXPECT_TRUE(k.har("UpDownSkatt=0"));
  EXPECT_TRUE(k.har("chkResult=0"));
  EXPECT_TRUE(k.har("chkResult.Caption="));
  EXPECT_TRUE(k.har("Label69=Kronor i månaden"));
  EXPECT_TRUE(k.har("lblGrundlönBrutto="));
}

TEST_F(Kommandorad, FackredigerarenSkriverTolvByteOchNästaStartGårTyst) {
  auto k = körIMappen({"mnuFack", "ÄndraFack.txtÄndraFackavgift=7,75", "ÄndraFack.txtÄndraVVK=40",
                       "ÄndraFack.txtTimfaktor=175", "ÄndraFack.cmdSpara"});
  EXPECT_EQ(k.status, 0) << k.fel;
  // The exact byte sequence is compared, so any change in field order or encoding fails here.
  EXPECT_EQ(läsFil(mapp / "Fack.lvi"),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xF8, 0x40, 0x00, 0x00, 0x20, 0x42, 0x00, 0x00, 0x2F, 0x43}));
  auto igen = körIMappen({});
  EXPECT_EQ(igen.status, 0);
  // After the save, a new run in the same folder prints no "message" line at all.
  EXPECT_EQ(igen.ut.find("message"), std::string::npos) << igen.ut;
}

TEST_F(Kommandorad, AllaLaddadeFönsterMedPrefixTitelOchSynlighet) {
  auto k = körIMappen({}, true);
  EXPECT_EQ(k.status, 0);
  auto rader = k.rader();
  // The main window comes first, its title and visibility before its controls.
  auto första = std::find(rader.begin(), rader.end(), "frmLön4.Caption=Lön Vimra 4");
  ASSERT_NE(första, rader.end());
  // The line immediately after the main window's caption must be its visibility line.
  EXPECT_EQ(*(första + 1), "frmLön4.Visible=1");
  EXPECT_TRUE(k.har("ÄndraFack.Visible=1"));
  EXPECT_TRUE(k.har("ÄndraFack.Caption=Ändra fackföreningsavgift och VVK försäkring"));
  EXPECT_TRUE(k.har("ÄndraFack.txtTimfaktor=0"));
  // A loaded but hidden window is still listed, with Visible=0.
  EXPECT_TRUE(k.har("ÄndraATT.Visible=0"));
  EXPECT_TRUE(k.har("frmÄndraResultatlön.Caption=Ändra "));
  // Windows nobody touched are not loaded and not listed.
  EXPECT_FALSE(k.har("frmÄndraNivå.Visible=0"));
  EXPECT_FALSE(k.har("frmStatistik.Visible=0"));
  // With --all, controls of the main window carry the window prefix too.
  EXPECT_TRUE(k.har("frmLön4.optPlats(1)=1"));
}

TEST_F(Kommandorad, FelaktigaÅtgärderStopparKörningenMedStatusTvå) {
  // A fee file is written first, so each run below starts from a stored setting rather than an
  // empty folder.
  skrivFil(mapp / "Fack.lvi", kodaFack({0, 0, 175}));
  struct Fall {
    std::string åtgärd;
  };
  for (const std::string åtgärd :
       {"txtFinnsInte=1", "frmÄndraNivå.txtLön(0)=5", "chkFack=2", "optPlats(2)=0", "cboAV=8", "cboAV=-1", "cboAV=x",
        "lblAv=5", "txtKarens", "mnuFack=1", "frmOkänt.txt=1", "UpDownSkatt=tio"}) {
    auto k = körIMappen({åtgärd});
    EXPECT_EQ(k.status, 2) << åtgärd;
    EXPECT_FALSE(k.fel.empty()) << åtgärd;
    // A bad action gives exactly one line on standard error.
    EXPECT_EQ(std::count(k.fel.begin(), k.fel.end(), '\n'), 1) << k.fel;
  }
  // Usage errors too; an empty folder name would quietly mean the
  // program's own folder.
  for (const std::vector<std::string>& argument : std::vector<std::vector<std::string>>{
           {"--okänd"}, {"--dir"}, {"--dir="}, {"--dir", ""}, {"--dir=", "txtKarens=1"}, {"--pdf="}}) {
    // These calls go straight to kör without --dir, so the bad option is all the program receives;
    // standard output must stay empty.
    auto k = kör(argument);
    EXPECT_EQ(k.status, 2) << argument[0];
    EXPECT_EQ(k.ut, "") << argument[0];
  }
}

// A name from a settings file, or a typed text, holding a line break, a tab,
// a terminal's escape codes or a backslash prints as one line that says
// what it holds, and forges no CONTROL=VALUE line.
TEST_F(Kommandorad, StyrteckenSkrivsUtSomFöljderPåEnRad) {
  skrivFil(mapp / "Fack.lvi", kodaFack({0, 0, 175}));
  AvGruppPost plats;
  // The job title holds a line feed followed by text shaped like a CONTROL=VALUE line.
  plats.Befattning[1] = fastBredd("A\nlblAv=1", AvTextbredd);
  plats.Lön[0] = 20000;
  auto av = kodaAvGrupp(plats);
  // The job-level file is padded with zero bytes to three records.
  av.resize(3 * AvPostlängd, 0);
  skrivFil(mapp / "Avgrupp.lvi", av);
  // Windows-1252 bytes: "Bo", line feed, ESC "[2J", tab, backslash, DEL.
  auto resultat = kodaResultat({1000, fastBredd("", ResultatNamnbredd)});
  const std::uint8_t namn[] = {'B', 'o', '\n', 0x1B, '[', '2', 'J', '\t', '\\', 0x7F, 'x'};
  // The raw name bytes go straight into the encoded record from offset 4, so the control bytes
  // reach the file as they are.
  std::copy(std::begin(namn), std::end(namn), resultat.begin() + 4);
  skrivFil(mapp / "Result.lvi", resultat);
  struct Fall {
    const char* namn;
    std::string rad;
  };
  // The typed text carries a carriage return and a line feed.
  auto k = körIMappen({"txtHemTidigare=1\r\n2"});
  ASSERT_EQ(k.status, 0) << k.fel;
  const Fall fall[] = {
      {"job title", "cboAV(0)=A\\nlblAv=1;20000"},
      {"result-pay name", "chkResult.Caption=Bo\\n\\x1B[2J\\t\\\\\\x7Fx     "},
      {"typed text", "txtHemTidigare=1\\x0D\\n2"},
  };
  for (const auto& f : fall) EXPECT_TRUE(k.har(f.rad)) << f.namn << "\n" << k.ut;
  // The forged text must never appear as a line of its own.
  EXPECT_FALSE(k.har("lblAv=1"));
  EXPECT_EQ(k.ut.find('\x1B'), std::string::npos);
  // Neither a raw escape byte nor a raw carriage return may appear anywhere in the output.
  EXPECT_EQ(k.ut.find('\r'), std::string::npos);
}

TEST_F(Kommandorad, TextKapasTillRutansMaxlängdOchSnurranHållsInomGränserna) {
  skrivFil(mapp / "Fack.lvi", kodaFack({0, 0, 175}));
  auto k = körIMappen({"txtVardPeng=123456789", "txtKarens=1234567", "txtVardProdPeng=123456789012", "UpDownSkatt=75"});
  EXPECT_EQ(k.status, 0) << k.fel;
  // Nine digits typed into txtVardPeng keep the first six, and seven in txtKarens keep five.
  EXPECT_TRUE(k.har("txtVardPeng=123456"));
  EXPECT_TRUE(k.har("txtKarens=12345"));
  EXPECT_TRUE(k.har("txtVardProdPeng=123456789012"));  // this tab's boxes have no limit
  // 75 is held at the spinner's upper bound 60, and the percent label then shows 60%.
  EXPECT_TRUE(k.har("UpDownSkatt=60"));
  EXPECT_TRUE(k.har("lblSkattProcent=60%"));
  // This is a new run in the same folder: -5 is held at 0.
  auto ner = körIMappen({"UpDownSkatt=-5"});
  EXPECT_TRUE(ner.har("UpDownSkatt=0"));
  // Already at 0: no change, so the label stays empty.
  EXPECT_TRUE(ner.har("lblSkattProcent="));
}

TEST_F(Kommandorad, AvslutaAvslutarUtanUtskrift) {
  skrivFil(mapp / "Fack.lvi", kodaFack({0, 0, 175}));
  // mnuAvsluta ends the run before txtKarens=1 is applied, and nothing is printed at all.
  auto k = körIMappen({"mnuAvsluta", "txtKarens=1"});
  EXPECT_EQ(k.status, 0);
  EXPECT_EQ(k.ut, "");
}

// Amounts near the largest single from a damaged file: the statistics'
// bars print as coordinates inside the window, never a wrapped integer.
TEST_F(Kommandorad, StatistikensStaplarFrånOrimligaBeloppHållerSigIFönstret) {
  skrivFil(mapp / "Fack.lvi", kodaFack({1.5f, 30, 175}));
  AvGruppPost plats;
  plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
  // The largest finite single as the job-level salary, next to a seniority amount of minus half of
  // it.
  plats.Lön[0] = FLT_MAX;
  auto av = kodaAvGrupp(plats);
  av.resize(3 * AvPostlängd, 0);
  skrivFil(mapp / "Avgrupp.lvi", av);
  AttPost att;
  att.AttText[0] = fastBredd("1 år", AttTextbredd);
  att.AttBelopp[0] = -FLT_MAX / 2;
  skrivFil(mapp / "Att.lvi", kodaAtt(att));
  // --all is needed so that the statistics window's lines are printed.
  auto k = körIMappen({"cboAV=0", "cboAtt=0", "UpDownSkatt=30", "chkFack=1", "mnuStatistik"}, true);
  ASSERT_EQ(k.status, 0) << k.fel;
  int staplar = 0;
  for (const auto& rad : k.rader()) {
    // rfind with position 0 tests for a prefix; only bar lines marked visible are checked.
    if (rad.rfind("frmStatistik.Line", 0) != 0 || rad.find(",visible") == std::string::npos) continue;
    ++staplar;
    // The value after '=' is read as four comma-separated integers. v starts at -1, so a number
    // that fails to parse also fails the lower-bound check.
    std::istringstream in(rad.substr(rad.find('=') + 1));
    for (int i = 0; i < 4; ++i) {
      long v = -1;
      char komma = 0;
      in >> v >> komma;
      EXPECT_GE(v, 0) << rad;
      EXPECT_LE(v, 6780) << rad;
    }
  }
  // At least one visible bar must have been printed, or the loop above checked nothing.
  EXPECT_GT(staplar, 0) << k.ut;
}

TEST_F(Kommandorad, EnOläsbarMappAvslutarMedStatusEtt) {
  std::filesystem::remove_all(mapp);
  // A plain file is written where the folder should be, so the folder cannot be read.
  skrivFil(mapp, {1});  // a file where the folder should be
  auto k = kör({"--dir", mapp.string()});
  EXPECT_EQ(k.status, 1);
  EXPECT_EQ(k.ut.rfind("message critical Lön Vimra 4: ", 0), 0u) << k.ut;
  // Puts a directory back at the path for the fixture's destructor.
  std::filesystem::remove(mapp);
  std::filesystem::create_directories(mapp);
}

}  // namespace
}  // namespace lönvimra::test

namespace lönvimra::test {
namespace {

// The tax options: a choice checked before anything is written, and an
// import that keeps a year only when the whole file reads.
TEST_F(Kommandorad, Skatteflaggorna) {
  skrivFil(mapp / "Fack.lvi", kodaFack({0, 0, 175}));
  AvGruppPost plats;
  plats.Lön[0] = 30000;
  auto av = kodaAvGrupp(plats);
  av.resize(3 * AvPostlängd, 0);
  skrivFil(mapp / "Avgrupp.lvi", av);
  tabellerFörDettaÅr(mapp);
  const auto fil = mapp / "tabeller.txt", felaktig = mapp / "fel.txt";
  std::string text(standardfil2026());
  skrivFil(fil, {text.begin(), text.end()});
  // The inner find locates the first "\n30B29"; the outer search starts just past it and finds the
  // second. Offset 5 from that newline is the final '9'.
  text[text.find("\n30B29", text.find("\n30B29") + 1) + 5] = 'x';  // line 3's table number
  skrivFil(felaktig, {text.begin(), text.end()});
  // The expected shown tax for table 30, column 3, at a pay of 30000, in whole kronor with ",00"
  // appended.
  const auto kolumn3 = std::to_string(skatt(standardtabeller2026(), 30, 3, 30000)) + ",00";
  // Table 33 alone, as the open data give a table at a time.
  const auto bara33 = mapp / "tabell33.txt";
  std::string text33;
  // Each pass keeps a line whose characters 3 and 4 are "33", then drops everything through its
  // line feed.
  for (std::string_view t = standardfil2026(); !t.empty(); t.remove_prefix(t.find('\n') + 1))
    if (t.substr(3, 2) == "33") text33 += t.substr(0, t.find('\n') + 1);
  skrivFil(bara33, {text33.begin(), text33.end()});
  const struct {
    const char* namn;
    std::vector<std::string> argument;
    int status;
    const char* rad;  // a line of the output, or of standard error
    bool tillstånd;   // the state file written
  } rader[] = {
      {"tabell utan kolumn", {"--tax-table", "33", "cboAV=0"}, 0, "lblSkattProcent=T33", true},
      {"tabell och kolumn", {"--tax-table=30:3", "cboAV=0"}, 0, "lblSkatt=", true},
      {"tom", {"--tax-table="}, 2, "", false},
      {"saknas", {"--tax-table"}, 2, "", false},
      {"ingen tabell", {"--tax-table", "43", "cboAV=0"}, 2, "", false},
      {"ingen kolumn", {"--tax-table", "33:7"}, 2, "", false},
      {"fönstret Skatt",
       {"cboAV=0", "mnuSkatt", "frmSkatt.optSkatt(1)=1", "frmSkatt.cboTabell=4", "frmSkatt.cboKolumn=2",
        "frmSkatt.cmdSpara"},
       0,
       "lblSkattProcent=T33/3",
       true},
      {"karensavdrag",
       {"cboAV=0", "mnuSjuklön", "frmSjuk.chkKarensavdrag=1", "frmSjuk.txtProcentSjuklön=80",
        "frmSjuk.txtTimmarVecka=37,5", "frmSjuk.cmdSpara", "txtKarens=1"},
       0,
       "lblSummaFörlustSjukdom=1028,58",
       true},
      {"vecka utan timmar", {"mnuSjuklön", "frmSjuk.txtTimmarVecka=0", "frmSjuk.cmdSpara"}, 0, "Fel tecken", false},
      {"import", {"--import-tax", "2025=" + fil.string()}, 0, "", false},
      {"import fel rad", {"--import-tax", "2024=" + felaktig.string()}, 1, "rad 3", false},
      {"import utan år", {"--import-tax", fil.string()}, 2, "", false},
      {"import år 0000", {"--import-tax", "0000=" + fil.string()}, 2, "", false},
      {"import av en del av det inbyggda året",
       {"--import-tax", "2026=" + bara33.string()},
       1,
       "saknar tabellerna 29–32 och 34–42",
       false},
      {"import av en tabell", {"--import-tax", "2024=" + bara33.string()}, 0, "", false},
      // Nothing of a refused run is kept, the tax choice included.
      {"sparas under ett år utan tabeller",
       {"--tax-table", "33", "--save-month", "2031-01", "cboAV=0"},
       1,
       "2031",
       false},
      {"sparas med en tabell som året saknar",
       {"--tax-table", "34", "--save-month", "2024-01", "cboAV=0"},
       1,
       "saknar tabell 34",
       false},
      {"tabell och en felaktig månad", {"--tax-table", "40:2", "--open-month", "2026-13"}, 1, "2026-13", false},
      {"tabell och en månad som inte sparats", {"--tax-table", "40:2", "--open-month", "2020-01"}, 1, "2020-01", false},
      {"tabell och för många kompttimmar", {"--tax-table", "40:2", "--komp-out", "2026-01=10000"}, 1, "10000", false},
  };
  for (const auto& rad : rader) {
    SCOPED_TRACE(rad.namn);
    // The state file is removed before each run, so its presence afterwards reflects that run
    // alone.
    std::filesystem::remove(mapp / "Tillstand.txt");
    auto k = körIMappen(rad.argument);
    EXPECT_EQ(k.status, rad.status) << k.fel;
    EXPECT_EQ(std::filesystem::exists(mapp / "Tillstand.txt"), rad.tillstånd);
    // For status 0, rad is searched in standard output only when it is non-empty.
    if (rad.status == 0 && *rad.rad) EXPECT_NE(k.ut.find(rad.rad), std::string::npos) << k.ut;
    if (rad.status == 1) EXPECT_NE(k.fel.find(rad.rad), std::string::npos) << k.fel;
    // For a refused run, standard error must hold exactly one line when the status is 1, and any
    // other count when it is 2.
    if (rad.status != 0) EXPECT_EQ(std::count(k.fel.begin(), k.fel.end(), '\n') == 1, rad.status == 1) << k.fel;
  }
  // Column 3 of table 30 must give the tax computed directly from the built-in 2026 tables.
  EXPECT_TRUE(körIMappen({"--tax-table", "30:3", "cboAV=0"}).har("lblSkatt=" + kolumn3));
  const Månadsarkiv arkiv(mapp / Arkivfilnamn);
  // Only 2024 and 2025 remain: the imports under 0000, without a year, with a bad line or leaving
  // the built-in 2026 incomplete are all refused.
  EXPECT_EQ(arkiv.skatteår(), (std::vector<int>{2024, 2025}));
  EXPECT_EQ(std::filesystem::file_size(mapp / "Sjuk.lvi"), 16u);
  // Saved under another year, the month is taxed by that year's tables.
  EXPECT_EQ(körIMappen({"--tax-table", "33", "--save-month", "2025-03", "cboAV=0"}).status, 0);
  // The month saved under 2025 records 2025 as its tax year.
  EXPECT_EQ(arkiv.läs({2025, 3})->inmatning.skatteår, 2025);
  // Removing a year asks first; run headless, the answer is no.
  EXPECT_EQ(körIMappen({"mnuSkatt", "frmSkatt.txtÅr=2025", "frmSkatt.cmdTaBort"}).status, 0);
  // The removal run exits with status 0 but leaves both years in place.
  EXPECT_EQ(arkiv.skatteår(), (std::vector<int>{2024, 2025}));
}

}  // namespace
}  // namespace lönvimra::test
