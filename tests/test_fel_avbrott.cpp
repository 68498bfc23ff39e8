// Saving that is cut short: a program killed at any moment of a save, two
// copies saving into one folder at once, and what start-up clears away.
#include <chrono>
#include <map>
#include <thread>

#include "felmiljö.h"

namespace lönvimra::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One complete set of the six records; every set differs from every other
// in every file, so a file's bytes tell which set it holds.
struct Inställningar {
  FackPost fack;
  AttPost att;
  std::array<AvGruppPost, 4> av;
  ResultatPost resultat;
  ÖvertidPost övertid;
  SjukPost sjuk;
};

Inställningar uppsättning(int k) {
  const float f = static_cast<float>(k + 1);
  Inställningar s;
  s.fack = {1.5f * f, 40 * f, 170 + f};
  for (std::size_t i = 0; i < AttAntal; ++i) {
    s.att.AttText[i] = fastBredd(std::to_string(i + 1) + " år v" + std::to_string(k), AttTextbredd);
    s.att.AttBelopp[i] = 100 * f + static_cast<float>(i);
  }
  for (std::size_t plats = 1; plats <= 3; ++plats)
    for (std::size_t n = 1; n <= AvNivåer; ++n) {
      s.av[plats].Befattning[n] = fastBredd("Nivå " + std::to_string(n) + " sats " + std::to_string(k), AvTextbredd);
      s.av[plats].Lön[n - 1] = 20000 * f + static_cast<float>(plats * 100 + n);
    }
  s.resultat = {1000 * f, fastBredd("Bonus " + std::to_string(k), ResultatNamnbredd)};
  s.övertid = {40 * f, 60 * f, 45.5f * f, 65 * f, 80 * f, 100 * f};
  s.sjuk.SjukMedAv = static_cast<std::uint8_t>(k % 2);
  s.sjuk.SjukMedÖvertid = static_cast<std::uint8_t>(1 - k % 2);
  s.sjuk.ProcentSjuklön = 70 + f;
  s.sjuk.ProcentVårdBarn = 60 + f;
  s.sjuk.TimmarHeldag = 8 + f / 10;
  return s;
}

Bytes avgruppBytes(const std::array<AvGruppPost, 4>& av) {
  Bytes b;
  for (std::size_t r = 1; r <= 3; ++r) {
    auto post = kodaAvGrupp(av[r]);
    b.insert(b.end(), post.begin(), post.end());
  }
  return b;
}

std::map<std::string, Bytes> filinnehåll(const Inställningar& s) {
  return {{"Fack.lvi", kodaFack(s.fack)},          {"Att.lvi", kodaAtt(s.att)},
          {"Avgrupp.lvi", avgruppBytes(s.av)},     {"Result.lvi", kodaResultat(s.resultat)},
          {"Overtid.lvi", kodaÖvertid(s.övertid)}, {"Sjuk.lvi", kodaSjuk(s.sjuk)}};
}

void läggNed(const std::filesystem::path& mapp, const Inställningar& s) {
  for (const auto& [namn, bytes] : filinnehåll(s)) skrivFil(mapp / namn, bytes);
}

// Saves the set through the six modules' own save operations, as the
// editors' save buttons end in them.
void sparaAllt(Program& p, const Inställningar& s) {
  p.fack.post = s.fack;
  p.fack.SparaFack();
  p.att.post = s.att;
  p.att.SparaAtt();
  p.avGrupp.AvLöner = s.av;
  p.avGrupp.SparaAvGrupp();
  p.resultat.post = s.resultat;
  p.resultat.SparaResultat();
  p.övertid.post = s.övertid;
  p.övertid.SparaÖvertid();
  p.sjuk.post = s.sjuk;
  p.sjuk.SparaSjuk();
}

// Which of the sets each file holds; "" names a file that holds none of
// them whole.
std::string vilkaSatser(const std::filesystem::path& mapp, const std::vector<Inställningar>& satser) {
  std::string fel;
  std::vector<std::map<std::string, Bytes>> möjliga;
  for (const auto& s : satser) möjliga.push_back(filinnehåll(s));
  for (const auto& namn : sexFiler()) {
    auto bytes = läsFil(mapp / namn);
    bool hel = false;
    for (const auto& m : möjliga) hel = hel || m.at(namn) == bytes;
    if (!hel) fel += namn + " (" + std::to_string(bytes.size()) + " bytes) ";
  }
  return fel;
}

class Avbrott : public ::testing::Test {
 protected:
  std::filesystem::path mapp = nyTestmapp();
  ~Avbrott() override {
    std::error_code fel;
    std::filesystem::remove_all(mapp, fel);
  }
  // A start of the program in the folder, as the next run makes it.
  void startaIgen() {
    Testplattform plattform;
    Program p(plattform, mapp);
    p.starta();
  }
};

TEST_F(Avbrott, EttDödatSparandeLämnarVarjeFilHelOchStartenStädarUndan) {
  const std::vector<Inställningar> satser = {uppsättning(0), uppsättning(1)};
  läggNed(mapp, satser[0]);
  std::mt19937 slump{std::random_device{}()};
  int medNya = 0, medKvarlämnat = 0;
  constexpr int Varv = 220;
  for (int varv = 0; varv < Varv; ++varv) {
    int klar[2];
    ASSERT_EQ(::pipe(klar), 0);
    pid_t barn = ::fork();
    if (barn == 0) {
      ::close(klar[0]);
      Testplattform plattform;
      Program p(plattform, mapp);
      p.starta();
      (void)!::write(klar[1], "k", 1);
      for (int i = 1;; ++i) sparaAllt(p, satser[i % 2]);
    }
    ::close(klar[1]);
    char c;
    ASSERT_EQ(::read(klar[0], &c, 1), 1) << "the child did not start";
    ::close(klar[0]);
    // Most saves take a few milliseconds; a kill anywhere in them, or in
    // between, is as good.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(slump)));
    ::kill(barn, SIGKILL);
    int status = 0;
    ::waitpid(barn, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own at round " << varv;

    ASSERT_EQ(vilkaSatser(mapp, satser), "") << "torn at round " << varv;
    if (läsFil(mapp / "Fack.lvi") == kodaFack(satser[1].fack)) ++medNya;
    if (namnI(mapp) != sexFiler()) ++medKvarlämnat;
    startaIgen();
    ASSERT_EQ(namnI(mapp), sexFiler()) << "left behind at round " << varv;
  }
  // The kills really landed among saves, not only before the first.
  EXPECT_GT(medNya, 0);
  RecordProperty("kvarlämnat_före_start", medKvarlämnat);
}

TEST_F(Avbrott, TvåKopiorSomSpararSamtidigtSerAldrigEnHalvFil) {
  const std::vector<Inställningar> satser = {uppsättning(0), uppsättning(1), uppsättning(2), uppsättning(3)};
  läggNed(mapp, satser[0]);
  // Each copy saves its own two sets in turn and starts anew now and then,
  // so one copy's start-up clears leftovers while the other is saving.
  auto kopia = [&](int första) {
    return [&, första] {
      for (int start = 0; start < 5; ++start) {
        Testplattform plattform;
        Program p(plattform, mapp);
        p.starta();
        if (auto fel = vilkaSatser(mapp, satser); !fel.empty()) return "halv fil vid start: " + fel;
        for (int i = 0; i < 12; ++i) sparaAllt(p, satser[första + i % 2]);
      }
      return std::string("klar");
    };
  };
  Barn a = startaBarn(kopia(0), false);
  Barn b = startaBarn(kopia(2), false);
  int läsningar = 0;
  for (;;) {
    ASSERT_EQ(vilkaSatser(mapp, satser), "") << "torn while saving";
    ++läsningar;
    int s;
    if (::waitpid(a.pid, &s, WNOHANG | WNOWAIT) != 0 && ::waitpid(b.pid, &s, WNOHANG | WNOWAIT) != 0) break;
  }
  EXPECT_EQ(vänta(a).ut, "klar");
  EXPECT_EQ(vänta(b).ut, "klar");
  EXPECT_EQ(vilkaSatser(mapp, satser), "");
  EXPECT_EQ(namnI(mapp), sexFiler());
  RecordProperty("läsningar", läsningar);
}

TEST_F(Avbrott, StartenTarBaraBortEttAvbrutetSparandesFiler) {
  läggNed(mapp, uppsättning(0));
  struct Fall {
    std::string namn;
    bool bort;
  };
  const Fall fall[] = {
      // The program's own unfinished saves.
      {".Fack.lvi.lonvimra-tmp~a1B2c3d4", true},
      {".Avgrupp.lvi.lonvimra-tmp~XXXXXXXX", true},
      {".Sjuk.lvi.lonvimra-tmp~00000000", true},
      {".Overtid.lvi.lonvimra-tmp~Zz9Zz9Zz", true},
      {".Att.lvi.lonvimra-tmp~qwertyui", true},
      {".Result.lvi.lonvimra-tmp~ABCDEFGH", true},
      // A user's own backups, however they look.
      {".Fack.lvi.backup", false},
      {".Sjuk.lvi.COPY01", false},
      {".Fack.lvi.a1B2c3", false},
      {".Fack.lvi~", false},
      {"Fack.lvi.lonvimra-tmp~a1B2c3d4", false},
      // Almost the shape.
      {".Fack.lvi.lonvimra-tmp~a1B2c3d", false},
      {".Fack.lvi.lonvimra-tmp~a1B2c3d4e", false},
      {".Fack.lvi.lonvimra-tmp~a1B2-3d4", false},
      {".Fack.lvi.lonvimra-tmp~åäöxy", false},
      {".Fack.lvi.lonvimra-tmpXa1B2c3d4", false},
      {".fack.lvi.lonvimra-tmp~a1B2c3d4", false},
      {".Annan.lvi.lonvimra-tmp~a1B2c3d4", false},
      {".Fack.lvi.lonvimra-tmp~", false},
      {"anteckningar.txt", false},
  };
  for (const auto& f : fall) skrivFil(mapp / f.namn, {1, 2, 3});
  // A folder and a link under a leftover's name are nobody's leftovers.
  std::filesystem::create_directory(mapp / ".Att.lvi.lonvimra-tmp~MAPP0001");
  std::filesystem::create_symlink("Fack.lvi", mapp / ".Sjuk.lvi.lonvimra-tmp~LANK0001");
  startaIgen();
  auto kvar = namnI(mapp);
  for (const auto& f : fall) EXPECT_EQ(kvar.count(f.namn), f.bort ? 0u : 1u) << f.namn;
  EXPECT_EQ(kvar.count(".Att.lvi.lonvimra-tmp~MAPP0001"), 1u);
  EXPECT_EQ(kvar.count(".Sjuk.lvi.lonvimra-tmp~LANK0001"), 1u);
  EXPECT_EQ(vilkaSatser(mapp, {uppsättning(0)}), "");
}

// Only the settings folder itself is cleared: not the folder a file's link
// leads to, whatever lies there.
TEST_F(Avbrott, BredvidEnLänksMålRörsIngenting) {
  auto annan = nyTestmapp();
  skrivFil(annan / "fack-delad.bin", kodaFack({1, 2, 175}));
  const std::set<std::string> där = {"fack-delad.bin", ".fack-delad.bin.lonvimra-tmp~Q1w2E3r4",
                                     ".Fack.lvi.lonvimra-tmp~Q1w2E3r4", ".Fack.lvi.backup"};
  for (const auto& namn : där)
    if (namn != "fack-delad.bin") skrivFil(annan / namn, {9});
  std::filesystem::create_symlink(annan / "fack-delad.bin", mapp / "Fack.lvi");
  // A leftover's name on a link to a file elsewhere: neither goes.
  skrivFil(annan / "utanför", {7});
  std::filesystem::create_symlink(annan / "utanför", mapp / ".Sjuk.lvi.lonvimra-tmp~L1nk2Utx");
  startaIgen();
  auto väntat = där;
  väntat.insert("utanför");
  EXPECT_EQ(namnI(annan), väntat);
  EXPECT_TRUE(std::filesystem::is_symlink(mapp / ".Sjuk.lvi.lonvimra-tmp~L1nk2Utx"));
  EXPECT_EQ(läsFil(annan / "utanför"), std::vector<std::uint8_t>{7});
  std::filesystem::remove_all(annan);
}

}  // namespace
}  // namespace lönvimra::test
