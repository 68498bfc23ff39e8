// The backup copy: the folder written as one file and read back whole, or
// not at all; the menu's question; lonvimra-calc's two options.
#include <sqlite3.h>

#include <map>

#include "arkiv/Säkerhetskopia.h"
#include "arkivmiljö.h"
#include "settings/Programtillstånd.h"

namespace lönvimra::test {
namespace {

namespace fs = std::filesystem;

// Runs the statements on the file, or collects every row they give into
// `ut`, one line each.
void sql(const fs::path& fil, const std::string& text, std::string* ut = nullptr) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(fil.c_str(), &db), SQLITE_OK);
  auto rad = [](void* ut, int n, char** v, char**) {
    for (int k = 0; k < n; ++k) *static_cast<std::string*>(ut) += std::string(v[k] ? v[k] : "NULL") + "|";
    *static_cast<std::string*>(ut) += "\n";
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(db, text.c_str(), ut ? +rad : nullptr, ut, nullptr), SQLITE_OK) << text;
  sqlite3_close(db);
}

// The archive by content, as its pages may lie differently in a file made
// anew: its version, its schema and every row of every table.
std::string arkivinnehåll(const fs::path& fil) {
  std::string ut;
  sql(fil, "PRAGMA user_version; SELECT sql FROM sqlite_master ORDER BY name", &ut);
  for (const char* t : {"manader", "komp_uttag", "komp_ingaende", "skattear", "skatterad"})
    sql(fil, std::string("SELECT * FROM ") + t + " ORDER BY 1, 2", &ut);
  return ut;
}

class Säkerhetskopior : public ::testing::Test {
 protected:
  fs::path mapp = nyTestmapp(), annan = nyTestmapp();
  fs::path kopia = annan / "kopia.lvk";

  Säkerhetskopior() {
    läggNedAllt(mapp);
    skrivFil(mapp / Programtillstånd::Filnamn, {'x', '=', '1', '\n'});
    Månadsarkiv a(mapp / Arkivfilnamn);
    Sparadmånad m{{2026, 3}, {}, {}, "2026-03-31 16:05:12"};
    m.inmatning.rutor[0] = "7,5";
    a.spara(m);
    a.sättKompUttag({2026, 3}, 4.5);
    a.sättIngående(2026, 12);
  }
  ~Säkerhetskopior() override { fs::remove_all(mapp), fs::remove_all(annan); }

  // The folder's files by name, the archive by its rows.
  std::map<std::string, std::string> mappen() const {
    std::map<std::string, std::string> ut;
    for (const auto& post : fs::directory_iterator(mapp)) {
      const auto b = läsFil(post.path());
      const std::string namn = post.path().filename();
      ut[namn] = namn == Arkivfilnamn ? arkivinnehåll(post.path()) : std::string(b.begin(), b.end());
    }
    return ut;
  }
  void läsIn(const fs::path& fil) { återställSäkerhetskopia(mapp, läsSäkerhetskopia(fil)); }
};

TEST_F(Säkerhetskopior, EnKopiaLästTillbakaGerAllaFilerOchMånaderSomNärDenSparades) {
  const auto förut = mappen();
  sparaSäkerhetskopia(mapp, kopia);

  // Every kind of change the copy must undo: a settings file rewritten,
  // the state file changed, a month removed and another saved.
  skrivFil(mapp / "Fack.lvi", kodaFack({3, 99, 160}));
  skrivFil(mapp / Programtillstånd::Filnamn, {'y', '=', '2', '\n'});
  Månadsarkiv a(mapp / Arkivfilnamn);
  a.taBort({2026, 3});
  a.spara(Sparadmånad{{2026, 4}, {}, {}, ""});
  ASSERT_NE(mappen(), förut);

  läsIn(kopia);
  EXPECT_EQ(mappen(), förut);
  // The archive put back is one the archive itself takes.
  EXPECT_EQ(a.månader(), (std::vector<Månad>{{2026, 3}}));
  EXPECT_EQ(a.läsÅr(2026).kompUttag.at(3), 4.5);
}

// A copy an earlier version made holds that version's archive, which is
// brought to this one as the archive itself would be.
TEST_F(Säkerhetskopior, EnKopiaFrånEnÄldreVersionLäsesInSomDennaVersionensArkiv) {
  const auto förut = mappen();
  sparaSäkerhetskopia(mapp, kopia);
  sql(kopia, somVersion(2));
  Månadsarkiv(mapp / Arkivfilnamn).taBort({2026, 3});
  läsIn(kopia);
  EXPECT_EQ(mappen(), förut);
}

TEST_F(Säkerhetskopior, EnMappUtanArkivOchTillståndGerEnKopiaSomTömmerDemIgen) {
  fs::remove(mapp / Arkivfilnamn);
  fs::remove(mapp / Programtillstånd::Filnamn);
  sparaSäkerhetskopia(mapp, kopia);
  Månadsarkiv(mapp / Arkivfilnamn).sättIngående(2025, 3);
  skrivFil(mapp / Programtillstånd::Filnamn, {'y', '=', '2', '\n'});
  läsIn(kopia);
  EXPECT_EQ(Månadsarkiv(mapp / Arkivfilnamn).läsÅr(2025).ingående, 0);
  EXPECT_EQ(läsFil(mapp / Programtillstånd::Filnamn).size(), 0u);
}

TEST_F(Säkerhetskopior, EnKopiaSomInteGårAttAnvändaÄndrarIngenting) {
  sparaSäkerhetskopia(mapp, kopia);
  const auto ren = läsFil(kopia);
  auto skadad = ren;
  std::fill(skadad.begin() + 4096 + 8, skadad.begin() + 2 * 4096, 0xEE);  // the first table's page
  const struct {
    std::vector<std::uint8_t> bytes;  // the copy laid down, changed by `ändring`
    std::string ändring, iMeddelandet;
  } fall[] = {
      {ren, "CREATE TABLE extra (x)", "ingen säkerhetskopia"},
      {ren,
       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'timmar REAL', 'timmar TEXT') "
       "WHERE name = 'komp_ingaende'",
       "ingen säkerhetskopia"},
      {läsFil(mapp / Arkivfilnamn), "", "ingen säkerhetskopia"},
      {std::vector<std::uint8_t>(4096, 'a'), "", "ingen säkerhetskopia"},
      {ren, "PRAGMA user_version = " + std::to_string(Arkivversion + 1), "nyare version"},
      {ren, "PRAGMA user_version = 2", "ingen säkerhetskopia"},
      {skadad, "", "skadad"},
      {ren, "UPDATE filer SET innehall = zeroblob(100) WHERE namn = 'Avgrupp.lvi'", "Avgrupp.lvi med 100 byte"},
      {ren, "UPDATE filer SET innehall = zeroblob(65537) WHERE namn = 'Tillstand.txt'", "Tillstand.txt med 65537"},
      {ren, "INSERT INTO filer VALUES ('../Manader.db', x'00')", "\"../Manader.db\""},
  };
  const auto förut = mappen();
  for (const auto& f : fall) {
    SCOPED_TRACE(f.iMeddelandet + " " + f.ändring);
    skrivFil(kopia, f.bytes);
    if (!f.ändring.empty()) sql(kopia, f.ändring);
    try {
      läsIn(kopia);
      ADD_FAILURE() << "läst in";
    } catch (const Arkivfel& fel) {
      EXPECT_NE(std::string(fel.what()).find(f.iMeddelandet), std::string::npos) << fel.what();
      EXPECT_NE(std::string(fel.what()).find(kopia.string()), std::string::npos) << fel.what();
    }
    EXPECT_EQ(mappen(), förut);
  }
}

TEST_F(Säkerhetskopior, MappensEgnaFilerTasInteSomMålOchLämnasOrörda) {
  fs::create_symlink(mapp / Arkivfilnamn, annan / "länk.lvk");
  const auto förut = mappen();
  for (const fs::path& mål : {mapp / Arkivfilnamn, mapp / "Sjuk.lvi", mapp / "Tillstand.txt",
                              mapp / (std::string(Arkivfilnamn) + "-wal"), annan / "länk.lvk"}) {
    SCOPED_TRACE(mål);
    EXPECT_THROW(sparaSäkerhetskopia(mapp, mål), Arkivfel);
    EXPECT_EQ(mappen(), förut);
  }
  EXPECT_FALSE(fs::exists(mapp / (std::string(Arkivfilnamn) + "-wal")));
}

// The menu: a question answered no reads nothing back; yes gives every
// window the settings of the copy.
class Kopiamenyn : public ArkivTest {};

TEST_F(Kopiamenyn, FråganBestämmerOmKopianLäsesInOchFönstrenVisarDen) {
  starta();
  const fs::path kopia = mapp / "kopia.lvk";
  ASSERT_NO_THROW(sparaSäkerhetskopia(mapp, kopia));
  p->fack.post.Timfaktor = 160;
  p->fack.SparaFack();
  const auto ändrad = läsFil(mapp / "Fack.lvi");
  plattform.fil = kopia;
  for (bool ja : {false, true}) {
    SCOPED_TRACE(ja);
    dialog.jaSvar = ja;
    dialog.frågor.clear();
    plattform.meddelanden.clear();
    p->frmLön4.klick(p->frmLön4.k("mnuLäsKopia"));
    ASSERT_EQ(dialog.frågor.size(), 1u);
    EXPECT_NE(dialog.frågor[0].find("Vill du ersätta inställningarna och månaderna"), std::string::npos);
    EXPECT_EQ(läsFil(mapp / "Fack.lvi"), ja ? kodaFack({1.5f, 40, 175}) : ändrad);
    EXPECT_EQ(p->fack.post.Timfaktor, ja ? 175 : 160);
    EXPECT_EQ(plattform.meddelanden.size(), ja ? 1u : 0u);
  }
}

// lonvimra-calc: --backup written, --restore read back before the start,
// and what each refuses, changing nothing.
TEST(Kopiaflaggorna, SkriverLäserInOchVägrar) {
  const fs::path mapp = nyTestmapp(), ut = nyTestmapp();
  läggNedAllt(mapp);
  const std::string dir = "--dir=" + mapp.string(), kopia = (ut / "k.lvk").string();
  const auto fack = kodaFack({1.5f, 40, 175}), ändrad = kodaFack({2, 50, 170});
  struct Fall {
    std::vector<std::string> argument;
    std::vector<std::uint8_t> före, efter;  // Fack.lvi
    int status;
    std::string fel;  // in the one line on standard error
  };
  const Fall fall[] = {
      {{dir, "--backup", kopia}, fack, fack, 0, ""},
      {{dir, "--backup", (mapp / "Fack.lvi").string()}, ändrad, ändrad, 1, "settings folder's own files"},
      {{dir, "--restore", (mapp / "Sjuk.lvi").string()}, ändrad, ändrad, 1, "ingen säkerhetskopia"},
      {{dir, "--restore=" + kopia, "--backup", ""}, ändrad, ändrad, 2, "--backup needs a file"},
      {{dir, "--restore", kopia}, ändrad, fack, 0, ""},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.argument[1]);
    skrivFil(mapp / "Fack.lvi", f.före);
    const Kalk k = kalk(f.argument);
    EXPECT_EQ(k.status, f.status) << k.fel;
    EXPECT_NE(k.fel.find(f.fel), std::string::npos) << k.fel;
    // A refusal is one line, a run that succeeds says nothing.
    EXPECT_TRUE(f.status == 2 || std::count(k.fel.begin(), k.fel.end(), '\n') == f.status) << k.fel;
    EXPECT_EQ(läsFil(mapp / "Fack.lvi"), f.efter);
  }
  fs::remove_all(mapp), fs::remove_all(ut);
}

}  // namespace
}  // namespace lönvimra::test
