// The month archive when things go wrong: killed in the middle of saves,
// damaged, locked, from a newer version, or where it cannot be written. The
// file is never deleted or overwritten, and the rest of the program goes on.
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <random>
#include <thread>

#include "arkivmiljö.h"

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
};

void arkivMedTreMånader(const std::filesystem::path& fil) {
  Månadsarkiv a(fil);
  for (int m = 1; m <= 3; ++m) {
    Sparadmånad s;
    s.månad = {2026, m};
    s.etiketter = {{"lblNettoAllt", std::string(3000, 'x')}};  // several pages
    a.spara(s);
  }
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
       sql(f, "PRAGMA user_version = 2");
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
};

void PrintTo(const Obrukbart& f, std::ostream* ut) { *ut << f.namn; }

class ObrukbartArkiv : public ArkivTest, public ::testing::WithParamInterface<Obrukbart> {};

TEST_P(ObrukbartArkiv, GerSittMeddelandeRörInteFilenOchProgrammetFortsätter) {
  const auto& fall = GetParam();
  fall.lägg(*this, arkivfil());
  const auto före = läsFil(arkivfil());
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
  for (const std::vector<std::string>& val : {std::vector<std::string>{"--save-month", "2026-03"},
                                              {"--open-month", "2026-01"},
                                              {"--year", "2026"},
                                              {"--komp-out", "2026-01=2"}}) {
    std::vector<std::string> a = {"--dir", mapp.string()};
    a.insert(a.end(), val.begin(), val.end());
    const auto k = kalk(a);
    EXPECT_EQ(k.status, 1) << val[0];
    EXPECT_EQ(std::count(k.fel.begin(), k.fel.end(), '\n'), 1) << k.fel;
    EXPECT_NE(k.fel.find(arkivfil().string()), std::string::npos) << k.fel;
  }
  EXPECT_EQ(läsFil(arkivfil()), före);
  EXPECT_EQ(namnI(mapp), [] {
    auto n = sexFiler();
    n.insert(Arkivfilnamn);
    return n;
  }());
}

INSTANTIATE_TEST_SUITE_P(Fel, ObrukbartArkiv, ::testing::ValuesIn(Obrukbara),
                         [](const auto& info) { return std::string(info.param.namn); });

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
      const bool gammal = sparad->inmatning == versioner[0].inmatning && sparad->etiketter == versioner[0].etiketter;
      const bool ny = sparad->inmatning == versioner[1].inmatning && sparad->etiketter == versioner[1].etiketter;
      ASSERT_TRUE(gammal || ny) << "varv " << varv << ", månad " << m;
    }
  }
}

}  // namespace
}  // namespace lönvimra::test
