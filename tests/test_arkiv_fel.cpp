// The month archive when things go wrong: killed in the middle of saves,
// damaged, locked, from a newer version, or where it cannot be written. The
// file is never deleted or overwritten, and the rest of the program goes on.
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <random>
#include <thread>

#include "arkiv/Skatteår.h"
#include "arkivmiljö.h"
#include "ui/editors/frmSkatt.h"

namespace lönvimra::test {
namespace {

const Månadssteg Steg = {{"cboAV", "0"}, {"UpDownSkatt", "30"}, {"txtVardPeng", "2"}};

void sql(const std::filesystem::path& fil, const char* text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fil.c_str(), &db), SQLITE_OK);
  char* fel = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, &fel), SQLITE_OK) << (fel ? fel : "");
  sqlite3_free(fel);
  sqlite3_close(db);
}

std::string integritet(const std::filesystem::path& fil) {
  sqlite3* db = nullptr;
  std::string svar = "går ej att öppna";
  if (sqlite3_open_v2(fil.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      svar = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return svar;
}

// An archive that cannot be used, laid down before the program starts.
struct Obrukbart {
  const char* namn;
  void (*lägg)(ArkivTest&, const std::filesystem::path&);
  const char* iTexten;
  bool annanAnvändare = false;  // the file belongs to Obehörig
  const char* sql = nullptr;    // run on the archive afterwards
};

// Another user's file beside the worker's archive, in a folder shared as /tmp is.
void hosAnnan(const std::filesystem::path& fil) {
  ::chmod(fil.parent_path().c_str(), 01777);
  ::chmod(fil.c_str(), 0666);
  ASSERT_EQ(::chown(fil.c_str(), Obehörig, Obehörig), 0);
}

// Another user's link to a good file beside it, in such a folder.
void annansLänk(const std::filesystem::path& fil) {
  std::filesystem::rename(fil, fil.parent_path() / "tabeller.txt");
  std::filesystem::create_symlink("tabeller.txt", fil);
  ::chmod(fil.parent_path().c_str(), 01777);
  ASSERT_EQ(::lchown(fil.c_str(), Obehörig, Obehörig), 0);
}

void arkivMedTreMånader(const std::filesystem::path& fil) {
  Månadsarkiv a(fil);
  for (int m = 1; m <= 3; ++m) {
    Sparadmånad s;
    s.månad = {2026, m};
    s.inmatning.avText = std::string(3000, 'x');  // several pages
    a.spara(s);
  }
}

void medTreMånader(ArkivTest&, const std::filesystem::path& f) { arkivMedTreMånader(f); }
void förstaVersionen(ArkivTest&, const std::filesystem::path& f) {
  std::filesystem::copy_file(LONVIMRA_TESTDATA "/manader-v1/mapp/Manader.db", f);
}

const Obrukbart Obrukbara[] = {
    {"Skrap", [](ArkivTest&, const std::filesystem::path& f) { skrivFil(f, std::vector<std::uint8_t>(5000, 0x5A)); },
     "skadat"},
    {"AnnanDatabas",
     [](ArkivTest&, const std::filesystem::path& f) {
       sql(f, "CREATE TABLE recept (namn TEXT); INSERT INTO recept VALUES ('bullar');");
     },
     "inte ett månadsarkiv från Lön Vimra"},
    {"NyareVersion",
     [](ArkivTest&, const std::filesystem::path& f) {
       arkivMedTreMånader(f);
       sql(f, ("PRAGMA user_version = " + std::to_string(Arkivversion + 1)).c_str());
     },
     "nyare version"},
    {"SonderskrivenSida",
     [](ArkivTest&, const std::filesystem::path& f) {
       arkivMedTreMånader(f);
       auto bytes = läsFil(f);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 2 * 4096 + 500, 0xA5);
       skrivFil(f, bytes);
     },
     "skadat"},
    // A device behind the name is no archive, and SQLite never opens it.
    {"LankTillEnhet",
     [](ArkivTest&, const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/null", f); },
     "kan inte öppnas ("},
    {"AnnansJournal",
     [](ArkivTest&, const std::filesystem::path& f) {
       arkivMedTreMånader(f);
       skrivFil(f.string() + "-journal", läsFil(f));
       hosAnnan(f.string() + "-journal");
     },
     "Manader.db-journal tillhör en annan användare", true},
    {"AnnansArkiv",
     [](ArkivTest&, const std::filesystem::path& f) {
       arkivMedTreMånader(f);
       hosAnnan(f);
     },
     "Manader.db tillhör en annan användare", true},
    {"FifoSomJournal",
     [](ArkivTest&, const std::filesystem::path& f) {
       arkivMedTreMånader(f);
       ASSERT_EQ(::mkfifo((f.string() + "-journal").c_str(), 0600), 0);
     },
     "Manader.db-journal är ingen vanlig fil"},
    // A schema the program did not make: sql run on an archive of three months.
    {"Utlosare", medTreMånader, "inte ett månadsarkiv från Lön Vimra", false,
     "CREATE TRIGGER t AFTER INSERT ON manader BEGIN INSERT INTO komp_uttag VALUES (2026, 1, 999); END;"},
    {"RekursivVy", medTreMånader, "inte ett månadsarkiv från Lön Vimra", false,
     "ALTER TABLE manader RENAME TO m; CREATE VIEW manader AS WITH RECURSIVE r(x) AS "
     "(SELECT 1 UNION ALL SELECT x + 1 FROM r) SELECT * FROM r;"},
    {"FrammandeKolumner", medTreMånader, "inte ett månadsarkiv från Lön Vimra", false,
     "DROP TABLE komp_ingaende; CREATE TABLE komp_ingaende (ar INTEGER PRIMARY KEY, timmar REAL NOT NULL, x);"},
    {"NegativVersion", medTreMånader, "inte ett månadsarkiv från Lön Vimra", false, "PRAGMA user_version = -5"},
    {"AnnatProgramsId", medTreMånader, "inte ett månadsarkiv från Lön Vimra", false, "PRAGMA application_id = 1"},
    {"TomFilAvAnnatProgram", [](ArkivTest&, const std::filesystem::path& f) { sql(f, "PRAGMA application_id = 7"); },
     "inte ett månadsarkiv från Lön Vimra"},
    {"ForstaVersionenMedId", förstaVersionen, "inte ett månadsarkiv från Lön Vimra", false,
     "PRAGMA application_id = 1280724276"},
    {"ForstaVersionenMedAndraVersionensTabell", förstaVersionen, "inte ett månadsarkiv från Lön Vimra", false,
     "ALTER TABLE komp_ingaende ADD COLUMN brutto_ore INTEGER"},
    // Bringing it over fails on the one month, and nothing is changed.
    {"ForstaVersionenMedOlasligSiffra", förstaVersionen,
     "kan inte föras över till den här versionen av Lön Vimra: den sparade månaden mars 2026 visar \"12,3,4\"", false,
     "UPDATE etiketter SET text = '12,3,4' WHERE ar = 2026 AND manad = 3 AND etikett = 'lblTimmarKomp'"},
};

void PrintTo(const Obrukbart& f, std::ostream* ut) { *ut << f.namn; }

class ObrukbartArkiv : public ArkivTest, public ::testing::WithParamInterface<Obrukbart> {};

TEST_P(ObrukbartArkiv, GerSittMeddelandeRörInteFilenOchProgrammetFortsätter) {
  const auto& fall = GetParam();
  if (fall.annanAnvändare && !ärRoot()) GTEST_SKIP() << "only root can give a file to another user";
  fall.lägg(*this, arkivfil());
  if (fall.sql) sql(arkivfil(), fall.sql);
  const auto före = läsFil(arkivfil());
  const auto namn = namnI(mapp);
  starta();
  gör(Steg);

  dialog.månadSvar = Månad{2026, 3};
  dialog.valSvar = Månad{2026, 1};
  for (const char* meny : {"mnuSparaMånad", "mnuÖppnaMånad", "mnuÅret"}) {
    plattform.meddelanden.clear();
    klicka(p->frmLön4, meny);
    ASSERT_EQ(plattform.meddelanden.size(), 1u) << meny;
    const auto& m = plattform.meddelanden[0];
    EXPECT_EQ(m.ikon, Ikon::Kritisk) << meny;
    EXPECT_EQ(m.titel, "Månadsarkivet") << meny;
    EXPECT_NE(m.text.find(arkivfil().string()), std::string::npos) << meny << ": " << m.text;
    EXPECT_NE(m.text.find(fall.iTexten), std::string::npos) << meny << ": " << m.text;
  }
  EXPECT_TRUE(dialog.visadeÅr.empty());
  EXPECT_EQ(läsFil(arkivfil()), före);

  // The program itself goes on as before.
  plattform.meddelanden.clear();
  gör({{"UpDownSkatt", "31"}});
  EXPECT_EQ(huvud("lblSkattProcent").text(), "31%");
  EXPECT_TRUE(plattform.meddelanden.empty());

  // lonvimra-calc refuses with one line that names the file.
  for (const std::vector<std::string>& val : {std::vector<std::string>{"--save-month", "2026-03", "cboAV=0"},
                                              {"--open-month", "2026-01"},
                                              {"--year", "2026"},
                                              {"--komp-out", "2026-01=2"},
                                              // The year's tables are looked for in the archive too.
                                              {"--tax-table", "33", "--save-month", "2031-01", "cboAV=0"}}) {
    std::vector<std::string> a = {"--dir", mapp.string()};
    a.insert(a.end(), val.begin(), val.end());
    const auto k = kalk(a);
    EXPECT_EQ(k.status, 1) << val[0];
    EXPECT_EQ(std::count(k.fel.begin(), k.fel.end(), '\n'), 1) << k.fel;
    // Reading the tax years does not reach a page damaged elsewhere: that
    // archive truly holds no tables for the year.
    if (val[0] != "--tax-table" || fall.namn != std::string("SonderskrivenSida")) {
      EXPECT_NE(k.fel.find(arkivfil().string()), std::string::npos) << k.fel;
    }
  }
  EXPECT_EQ(läsFil(arkivfil()), före);
  EXPECT_EQ(namnI(mapp), namn);
}

INSTANTIATE_TEST_SUITE_P(Fel, ObrukbartArkiv, ::testing::ValuesIn(Obrukbara),
                         [](const auto& info) { return std::string(info.param.namn); });

// An emptied primary-key index, which quick_check lets pass (the fuzz
// corpus holds one): a save would add a second row for the month.
TEST_F(ArkivTest, EttArkivSomIntegritetskontrollenUnderkännerSkrivsInteI) {
  std::filesystem::copy_file(LONVIMRA_KORPUS "/fuzz_arkiv/tomt-index", arkivfil());
  ASSERT_NE(integritet(arkivfil()), "ok");
  const auto före = läsFil(arkivfil());
  const auto k = kalk({"--dir", mapp.string(), "--save-month", "2026-03", "cboAV=0"});
  EXPECT_EQ(k.status, 1);
  EXPECT_NE(k.fel.find(arkivfil().string() + " är skadat"), std::string::npos) << k.fel;
  EXPECT_EQ(läsFil(arkivfil()), före);
}

// An archive another program switched to WAL mode, in a folder the worker
// may not write in: read as it is, or, with changes in the WAL file that
// cannot be read without writing in the folder, refused with the reason.
// An archive of the first version there is read as this version in memory.
TEST_F(ArkivTest, EttArkivIWalLägeISkrivskyddadMappLäsesEllerSägerVarför) {
  struct Fall {
    bool version1, wal, walFil;
  };
  for (const auto [version1, wal, walFil] :
       {Fall{false, true, false}, Fall{false, true, true}, Fall{true, false, false}, Fall{true, true, false}}) {
    läggNedAlltIgen(mapp);
    if (version1)
      förstaVersionen(*this, arkivfil());
    else
      arkivMedTreMånader(arkivfil());
    if (wal) sql(arkivfil(), "PRAGMA journal_mode = WAL");
    if (walFil) skrivFil(arkivfil().string() + "-wal", std::vector<std::uint8_t>(100, 1));
    const auto före = läsFil(arkivfil());
    överlåt(mapp);
    ::chmod(mapp.c_str(), 0555);
    const auto utfall = iBarnprocess([&] {
      try {
        return "månader: " + std::to_string(Månadsarkiv(arkivfil()).läsÅr(2026).månader.size());
      } catch (const Arkivfel& fel) {
        return std::string(fel.what());
      }
    });
    ::chmod(mapp.c_str(), 0755);
    const std::string väntat = walFil ? arkivfil().string() + " har ställts om till WAL-läge" : "månader: 3";
    EXPECT_NE(utfall.ut.find(väntat), std::string::npos) << utfall.ut;
    EXPECT_EQ(läsFil(arkivfil()), före);
  }
}

// A copy that reads while another makes the archive sees it empty or whole,
// never the version of one moment and the tables of the next.
TEST_F(ArkivTest, EnLäsningMedanArkivetSkapasSerDetTomtEllerHelt) {
  Sparadmånad s;
  s.månad = {2026, 1};
  auto fil = [&](int i) { return mapp / std::to_string(i) / Arkivfilnamn; };
  const auto barn = startaBarn(
      [&] {
        for (int i = 0; i < 100; ++i) {
          std::filesystem::create_directory(fil(i).parent_path());
          Månadsarkiv(fil(i)).spara(s);
        }
        return std::string();
      },
      false);
  // Read, again and again, the archive that is being made.
  std::string fel;
  int i = 0;
  for (pollfd slut{barn.rör, POLLIN, 0}; ::poll(&slut, 1, 0) == 0;) try {
      while (std::filesystem::exists(fil(i + 1).parent_path())) ++i;
      Månadsarkiv(fil(i)).finns(s.månad);
    } catch (const Arkivfel& f) {
      fel = f.what();
    }
  EXPECT_EQ(vänta(barn).ut, "");
  EXPECT_EQ(fel, "");
}

TEST_F(ArkivTest, EttLåstArkivGerMeddelandetOchGårAttAnvändaNärLåsetSläpps) {
  starta();
  gör(Steg);
  p->arkiv.sparaMånad({2026, 1});
  const auto före = läsFil(arkivfil());

  sqlite3* annan = nullptr;
  ASSERT_EQ(sqlite3_open(arkivfil().c_str(), &annan), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(annan, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  dialog.månadSvar = Månad{2026, 2};
  klicka(p->frmLön4, "mnuSparaMånad");
  EXPECT_EQ(p->frmLön4.visadMånad(), (Månad{2026, 1}));  // nothing kept, so not the month on screen
  klicka(p->frmLön4, "mnuÅret");
  ASSERT_EQ(plattform.meddelanden.size(), 2u);
  for (const auto& m : plattform.meddelanden) {
    EXPECT_NE(m.text.find("används just nu av ett annat program"), std::string::npos) << m.text;
    EXPECT_NE(m.text.find(arkivfil().string()), std::string::npos) << m.text;
  }
  sqlite3_exec(annan, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(annan);
  EXPECT_EQ(läsFil(arkivfil()), före);

  plattform.meddelanden.clear();
  klicka(p->frmLön4, "mnuSparaMånad");
  EXPECT_TRUE(plattform.meddelanden.empty());
  EXPECT_TRUE(p->arkiv.arkiv().finns({2026, 2}));
}

// A folder the worker may not write in (a child as an ordinary user when
// the tests run as root): with no archive there, and with one he may read.
TEST_F(ArkivTest, EnMappSomInteGårAttSkrivaIGerMeddelandetOchProgrammetFortsätter) {
  struct Fall {
    const char* namn;
    bool medArkiv;
  };
  for (const Fall& fall : {Fall{"utan arkiv", false}, Fall{"med arkiv", true}}) {
    std::filesystem::remove(arkivfil());
    if (fall.medArkiv) arkivMedTreMånader(arkivfil());
    const auto före = fall.medArkiv ? läsFil(arkivfil()) : std::vector<std::uint8_t>{};
    // The worker owns his settings, but may not make files in the folder.
    överlåt(mapp);
    ::chmod(mapp.c_str(), 0555);
    if (fall.medArkiv) ::chmod(arkivfil().c_str(), 0444);
    const auto utfall = iBarnprocess([&] {
      Testplattform pl;
      Testdialog d;
      d.månadSvar = Månad{2026, 5};
      Program prog(pl, mapp);
      prog.arkiv.sättDialog(&d);
      prog.starta();
      for (const auto& s : Steg) test::gör(prog, s);
      klicka(prog.frmLön4, "mnuSparaMånad");
      std::string ut;
      for (const auto& m : pl.meddelanden) ut += m.titel + ": " + m.text + "\n";
      return ut + "netto=" + prog.frmLön4.k("lblNettoAllt").text();
    });
    ::chmod(mapp.c_str(), 0755);
    EXPECT_TRUE(utfall.normalt) << fall.namn;
    EXPECT_NE(utfall.ut.find("Månadsarkivet: Månadsarkivet " + arkivfil().string() + " kan inte skapas eller skrivas"),
              std::string::npos)
        << fall.namn << ": " << utfall.ut;
    EXPECT_EQ(std::count(utfall.ut.begin(), utfall.ut.end(), '\n'), 1) << utfall.ut;
    EXPECT_EQ(utfall.ut.find("netto=\n"), std::string::npos);
    EXPECT_NE(utfall.ut.find("netto="), std::string::npos) << utfall.ut;
    EXPECT_EQ(std::filesystem::exists(arkivfil()), fall.medArkiv) << fall.namn;
    if (fall.medArkiv) {
      EXPECT_EQ(läsFil(arkivfil()), före) << fall.namn;
    }
  }
}

// Two hundred saves killed at random moments: each time the archive passes
// its integrity check and every month is whole, either as it was or new.
TEST_F(ArkivTest, TvåHundraAvbrutnaSparningarLämnarVarjeMånadGammalEllerNy) {
  starta();
  std::array<Sparadmånad, 2> versioner;
  for (int v = 0; v < 2; ++v) {
    gör({{"cboAV", "0"}, {"UpDownSkatt", v == 0 ? "30" : "25"}, {"txtVardPeng", v == 0 ? "2" : "7,5"}});
    versioner[static_cast<std::size_t>(v)] = p->arkiv.nuvarande({2026, 1});
  }
  auto som = [&](int v, int månad) {
    Sparadmånad s = versioner[static_cast<std::size_t>(v)];
    s.månad = {2026, månad};
    return s;
  };
  Månadsarkiv arkiv(arkivfil());
  for (int m = 1; m <= 12; ++m) arkiv.spara(som(0, m));

  std::mt19937 slump(14);
  for (int varv = 0; varv < 200; ++varv) {
    const auto barn = startaBarn(
        [&] {
          Månadsarkiv a(arkivfil());
          for (int i = 0;; ++i) a.spara(som((varv + i) % 2, i % 12 + 1));
          return std::string();
        },
        false);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(slump)));
    ::kill(barn.pid, SIGKILL);
    const auto utfall = vänta(barn);
    ASSERT_EQ(utfall.status, -SIGKILL) << utfall.ut;

    ASSERT_EQ(integritet(arkivfil()), "ok") << "varv " << varv;
    for (int m = 1; m <= 12; ++m) {
      const auto sparad = arkiv.läs({2026, m});
      ASSERT_TRUE(sparad) << varv << " " << m;
      const bool gammal = sparad->inmatning == versioner[0].inmatning && sparad->figurer == versioner[0].figurer;
      const bool ny = sparad->inmatning == versioner[1].inmatning && sparad->figurer == versioner[1].figurer;
      ASSERT_TRUE(gammal || ny) << "varv " << varv << ", månad " << m;
    }
  }
}

// A tax year kept in the archive beside a saved month, read back as a
// program started again reads it: what no import would take counts as
// missing, as does a file of the earlier versions that does not read; one
// that reads is moved in. An archive of version 2 is brought over with its
// month.
TEST_F(ArkivTest, EttSkatteårLäsesTillbakaHeltEllerInteAlls) {
  const Skattetabeller hela = läsSkattetabeller(standardfil2026(), 2027);
  std::string fil33;
  for (std::string_view t = standardfil2026(); !t.empty(); t.remove_prefix(t.find('\n') + 1))
    if (t.substr(3, 2) == "33") fil33 += t.substr(0, t.find('\n') + 1);
  const Skattetabeller bara33 = läsSkattetabeller(fil33, 2027);
  // The open data's CSV may hold figures wider than the fixed-width fields.
  const Skattetabeller bred = läsSkattetabeller(
      "År;Antal dgr;Tabellnr;Inkomst fr.o.m.;Inkomst t.o.m.;Kolumn 1;Kolumn 2;Kolumn 3;Kolumn 4;Kolumn 5;Kolumn 6\n"
      "2027;30B;33;1;9999999;0;0;0;0;0;0\n2027;30%;33;10000000;;50;50;50;50;50;50\n",
      2027);
  const std::string förra(standardfil2026());
  const std::string version2 = somVersion(2);
  const std::string annans = "Skattetabell-2027.txt tillhör en annan användare och används inte.";
  const struct {
    const char* namn;
    std::vector<const Skattetabeller*> importer;
    bool taBort;
    const char* sql;  // run afterwards
    std::string fil;  // the earlier versions' file of the year, laid down first
    const Skattetabeller* väntat;
    std::vector<int> år;
    void (*ge)(const std::filesystem::path&) = nullptr;  // gives the file away
    std::string varför = "";                             // why the year has no tables
  } fall[] = {
      {"importerat", {&hela}, false, nullptr, "", &hela, {2027}},
      {"ersatt", {&hela, &bara33}, false, nullptr, "", &bara33, {2027}},
      {"bredare än fasta fält", {&bred}, false, nullptr, "", &bred, {2027}},
      {"borttaget", {&hela}, true, nullptr, "", nullptr, {}},
      {"version 2", {&hela}, false, version2.c_str(), "", nullptr, {}},
      {"glapp", {&hela}, false, "DELETE FROM skatterad WHERE tabell = 33 AND fran = 20001", "", nullptr, {2027}},
      {"tabell borta", {&hela}, false, "DELETE FROM skatterad WHERE tabell = 35", "", nullptr, {2027}},
      {"negativ skatt", {&hela}, false, "UPDATE skatterad SET k2 = -1 WHERE fran = 1", "", nullptr, {2027}},
      {"fil", {}, false, nullptr, förra, &hela, {2027}},
      {"oläslig fil", {}, false, nullptr, "30B33 x\n", nullptr, {}},
      {"annans fil", {}, false, nullptr, förra, nullptr, {}, hosAnnan, annans},
      {"annans länk", {}, false, nullptr, förra, nullptr, {}, annansLänk, annans},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    if (f.ge && !ärRoot()) continue;  // only root gives a file away
    std::filesystem::remove_all(mapp);
    std::filesystem::create_directories(mapp);
    Månadsarkiv a(arkivfil());
    Sparadmånad m;
    m.månad = {2026, 3};
    a.spara(m);
    const auto filen = mapp / Skatteår::filnamn(2027);
    if (!f.fil.empty()) skrivFil(filen, {f.fil.begin(), f.fil.end()});
    if (f.ge) f.ge(filen);
    Skatteår först(a);
    for (const auto* t : f.importer) först.ersätt(*t);
    if (f.taBort) först.taBort(2027);
    if (f.sql) sql(arkivfil(), f.sql);
    Skatteår sedan(a);
    const Skattetabeller* t = sedan.tabeller(2027);
    EXPECT_TRUE(t && f.väntat ? *t == *f.väntat : t == f.väntat);
    EXPECT_EQ(sedan.varförSaknas(2027), f.varför);
    // Told again once a new choice forgets the missing years.
    sedan.glömSaknade();
    EXPECT_EQ(sedan.varförSaknas(2027), "");
    if (!sedan.tabeller(2027)) {
      EXPECT_EQ(sedan.varförSaknas(2027), f.varför);
    }
    EXPECT_EQ(sedan.år(), f.år);
    EXPECT_EQ(std::filesystem::exists(filen), f.fil.size() > 0 && !f.väntat);
    EXPECT_EQ(a.månader(), std::vector<Månad>{m.månad});
  }
}

// The tax window's import: a file that does not state its year is asked
// for it, the year in its name suggested before the box's; any year the
// program holds, the built-in one too, is replaced only on a yes; a file
// that is no regular file, or too large, is refused before it is read.
TEST_F(ArkivTest, FönstretSkattFrågarOmÅretOchInnanDetErsätterEttÅr) {
  const std::string hel(standardfil2026());
  ::mkfifo((mapp / "fifo-2027").c_str(), 0600);
  starta();
  const struct {
    const char* namn;
    const char* fil;  // in the folder; written with `innehåll` unless empty
    std::string innehåll;
    const char* ruta;  // the year box
    bool importerat, ja;
    std::optional<int> föreslaget;
    std::size_t frågor;
    int år;             // the year the test looks at afterwards
    std::size_t rader;  // of that year kept in the archive
    const char* meddelande;
  } fall[] = {
      {"nytt år", "tabeller.txt", hel, "2027", false, false, 2027, 0, 2027, 7966, "är importerade"},
      {"nej", "tabeller.txt", hel, "2027", true, false, 2027, 1, 2027, 2, ""},
      {"ja", "tabeller.txt", hel, "2027", true, true, 2027, 1, 2027, 7966, "är importerade"},
      {"året i namnet", "allmanna-tabeller-manad-2028.txt", hel, "2027", false, false, 2028, 0, 2028, 7966, ""},
      {"det inbyggda året, nej", "tabeller.txt", hel, "2026", false, false, 2026, 1, 2026, 0, ""},
      {"en FIFO", "fifo-2027", "", "2027", false, false, std::nullopt, 0, 2027, 0, "ingen vanlig fil"},
      {"en mapp", "", "", "2027", false, false, std::nullopt, 0, 2027, 0, "en mapp, inte en fil"},
      {"för stor", "stor-2027.txt", std::string((16 << 20) + 1, ' '), "2027", false, false, std::nullopt, 0, 2027, 0,
       "större än 16 MB"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    auto& år = p->skatteår;
    for (int a : år.år()) år.taBort(a);
    if (f.importerat)
      år.ersätt(
          läsSkattetabeller("30B33      1  99999    0    0    0    0    0    0\n"
                            "30%33 100000          30   30   30   30   30   30\n",
                            2027));
    plattform.fil = mapp / f.fil;
    if (!f.innehåll.empty()) skrivFil(*plattform.fil, {f.innehåll.begin(), f.innehåll.end()});
    dialog.frågor.clear();
    dialog.föreslagnaÅr.clear();
    plattform.meddelanden.clear();
    dialog.jaSvar = f.ja;
    p->frmSkatt.visa();
    p->frmSkatt.txtÅr->sättText(f.ruta);
    klicka(p->frmSkatt, "cmdImportera");
    EXPECT_EQ(dialog.föreslagnaÅr, f.föreslaget ? std::vector<int>{*f.föreslaget} : std::vector<int>{});
    EXPECT_EQ(dialog.frågor.size(), f.frågor);
    const auto kvar = p->arkiv.arkiv().läsSkatteår(f.år);
    EXPECT_EQ(kvar ? kvar->antalRader() : 0, f.rader);
    if (*f.meddelande) {
      ASSERT_FALSE(plattform.meddelanden.empty());
      EXPECT_NE(plattform.meddelanden.back().text.find(f.meddelande), std::string::npos)
          << plattform.meddelanden.back().text;
    }
  }
  // Opened in table mode, the focus stands on the chosen option.
  p->frmSkatt.laddaUr();
  p->räkna.skatt.skattetabell = true;
  p->frmSkatt.visa();
  EXPECT_EQ(p->frmSkatt.fokus(), &*p->frmSkatt.optSkatt1);
}

}  // namespace
}  // namespace lönvimra::test
