// When the disk says no: a read-only folder, a full disk, a settings file
// that became a folder or cannot be read. And what a save keeps of what the
// user set up around a file: its permissions, its owner, a symbolic link.
#include <sys/resource.h>
#include <sys/stat.h>

#include <map>

#include "felmiljö.h"

namespace lönvimra::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

std::map<std::string, Bytes> allaFiler(const fs::path& mapp) {
  std::map<std::string, Bytes> innehåll;
  std::error_code fel;
  for (const auto& namn : sexFiler())
    if (fs::is_regular_file(mapp / namn, fel)) innehåll[namn] = läsFil(mapp / namn);
  return innehåll;
}

class Diskfel : public ::testing::Test {
 protected:
  fs::path mapp = nyTestmapp();
  ~Diskfel() override {
    std::error_code fel;
    fs::permissions(mapp, fs::perms::owner_all, fs::perm_options::add, fel);
    for (const auto& post : fs::recursive_directory_iterator(mapp, fel))
      fs::permissions(post.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, fel);
    fs::remove_all(mapp, fel);
  }

  // Starts the program in a child of its own, lets `hinder` spoil the disk
  // and makes the save. The report: "slut: " and the text the program ends
  // with, or what the program shows when it goes on.
  Barnutfall startaOchSpara(const std::string& fil, const std::function<void()>& hinder) {
    överlåt(mapp);
    return iBarnprocess([&] {
      Testplattform plattform;
      Program p(plattform, mapp);
      p.starta();
      hinder();
      try {
        sparaVia(p, fil);
      } catch (const Programslut& fel) {
        return std::string("slut: ") + fel.what();
      }
      return "vidare: " + std::to_string(plattform.meddelanden.size()) +
             " meddelanden, cboAV(0)=" + p.frmLön4.k("cboAV").poster().at(0).text;
    });
  }

  Barnutfall starta() {
    överlåt(mapp);
    return iBarnprocess([&] { return startaOchBerätta(mapp, [](Program&) { return std::string("startade"); }); });
  }
};

struct Hinder {
  const char* namn;
  const char* systemtext;
  std::function<void(const fs::path& mapp, const std::string& fil)> gör;
};

const std::vector<Hinder>& hindren() {
  static const std::vector<Hinder> h = {
      // A read-only folder alone is no hindrance: the file is written in
      // place (see SkrivskyddadMappMedSkrivbaraFilerSparasPåPlats).
      {"skrivskyddad mapp och fil", "Permission denied",
       [](const fs::path& mapp, const std::string& fil) {
         ::chmod((mapp / fil).c_str(), 0444);
         ::chmod(mapp.c_str(), 0555);
       }},
      // The file-size limit stands in for a full disk: the write itself fails.
      {"full disk", "File too large",
       [](const fs::path&, const std::string&) {
         rlimit gräns{0, 0};
         ::setrlimit(RLIMIT_FSIZE, &gräns);
       }},
      {"filen är en mapp", "Is a directory",
       [](const fs::path& mapp, const std::string& fil) {
         fs::remove(mapp / fil);
         fs::create_directory(mapp / fil);
         skrivFil(mapp / fil / "inuti", {7});
       }},
  };
  return h;
}

TEST_F(Diskfel, EttNekatSparandeAvslutarMedSystemetsTextOchRörIngenting) {
  for (const auto& hinder : hindren()) {
    for (const auto& fil : sexFiler()) {
      SCOPED_TRACE(std::string(hinder.namn) + ", " + fil);
      läggNedAlltIgen(mapp);
      const auto före = allaFiler(mapp);

      auto utfall = startaOchSpara(fil, [&] { hinder.gör(mapp, fil); });
      ASSERT_TRUE(utfall.normalt) << "the program was killed by signal " << -utfall.status;
      // The job-level take-over alone goes on past a failed write, silently,
      // the table keeping what was typed.
      if (fil == "Avgrupp.lvi")
        EXPECT_EQ(utfall.ut, "vidare: 0 meddelanden, cboAV(0)=Nytt");
      else
        EXPECT_EQ(utfall.ut, "slut: " + fil + ": " + hinder.systemtext);

      std::error_code fel;
      fs::permissions(mapp, fs::perms::owner_all, fs::perm_options::add, fel);
      auto efter = allaFiler(mapp);
      if (std::string(hinder.namn) == "filen är en mapp") {
        EXPECT_TRUE(fs::is_directory(mapp / fil));
        EXPECT_EQ(läsFil(mapp / fil / "inuti"), Bytes{7});
        efter[fil] = före.at(fil);
      }
      EXPECT_EQ(efter, före);
      EXPECT_EQ(namnI(mapp), sexFiler()) << "something was left behind";
    }
  }
}

TEST_F(Diskfel, EnFilSomInteGårAttLäsaAvslutarStarten) {
  struct Fall {
    std::string fil;
    std::string hinder;  // "oläsbar", "mapp", "slinga"
    std::string text;
  };
  std::vector<Fall> fall;
  for (const auto& fil : sexFiler()) {
    fall.push_back({fil, "oläsbar", fil + ": Permission denied"});
    fall.push_back({fil, "mapp", fil + ": Is a directory"});
  }
  fall.push_back({"Sjuk.lvi", "slinga", "Sjuk.lvi: Too many levels of symbolic links"});
  for (const auto& f : fall) {
    SCOPED_TRACE(f.fil + " " + f.hinder);
    std::error_code fel;
    fs::permissions(mapp / f.fil, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, fel);
    fs::remove_all(mapp);
    fs::create_directories(mapp);
    läggNedAllt(mapp);
    auto före = allaFiler(mapp);
    if (f.hinder == "oläsbar") {
      ::chmod((mapp / f.fil).c_str(), 0200);
    } else if (f.hinder == "mapp") {
      fs::remove(mapp / f.fil);
      fs::create_directory(mapp / f.fil);
    } else {
      fs::remove(mapp / f.fil);
      fs::create_symlink(f.fil, mapp / f.fil);
    }
    EXPECT_EQ(starta().ut, "slut: " + f.text);
    fs::permissions(mapp / f.fil, fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, fel);
    auto efter = allaFiler(mapp);
    if (f.hinder != "oläsbar") före.erase(f.fil);
    EXPECT_EQ(efter, före);
  }
}

TEST_F(Diskfel, EnSkrivskyddadMappDärEnFilSaknasAvslutarStartenUtanAttSkapaNågot) {
  läggNedAllt(mapp);
  fs::remove(mapp / "Result.lvi");
  överlåt(mapp);
  ::chmod(mapp.c_str(), 0555);
  EXPECT_EQ(starta().ut, "slut: Result.lvi: Permission denied");
  auto väntat = sexFiler();
  väntat.erase("Result.lvi");
  EXPECT_EQ(namnI(mapp), väntat);
}

// The headless front-end shows the text and ends with status 1, the file
// left as it was. The program runs as the user the child becomes, from a
// copy that user can reach, also when the checkout lies in a private folder.
TEST_F(Diskfel, KommandoradenVisarTextenOchSlutarMedStatusEtt) {
  const auto program = nåbarKopia(LONVIMRA_CALC);
  if (program.empty()) GTEST_SKIP() << "no folder the unprivileged user can reach for a copy of the program";
  läggNedAllt(mapp);
  const auto före = läsFil(mapp / "Fack.lvi");
  överlåt(mapp);
  auto utfall = iBarnprocess([&] {
    ::chmod((mapp / "Fack.lvi").c_str(), 0444);
    ::chmod(mapp.c_str(), 0555);
    std::string kommando = "'" + program.string() + "' --dir '" + mapp.string() +
                           "' mnuFack ÄndraFack.txtTimfaktor=160 ÄndraFack.cmdSpara txtKarens=1 2>&1";
    FILE* rör = ::popen(kommando.c_str(), "r");
    std::string ut;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, rör)) > 0;) ut.append(buf, n);
    int s = ::pclose(rör);
    return "status " + std::to_string(WIFEXITED(s) ? WEXITSTATUS(s) : -1) + "\n" + ut;
  });
  fs::remove_all(program.parent_path());
  EXPECT_EQ(utfall.ut, "status 1\nmessage critical Lön Vimra 4: Fack.lvi: Permission denied\n");
  EXPECT_EQ(läsFil(mapp / "Fack.lvi"), före);
}

// A folder that takes no new file, holding files its user may write: each
// save writes the whole file in place and the program goes on, with nothing
// left beside the files and the other files untouched.
TEST_F(Diskfel, SkrivskyddadMappMedSkrivbaraFilerSparasPåPlats) {
  for (const auto& fil : sexFiler()) {
    SCOPED_TRACE(fil);
    läggNedAlltIgen(mapp);
    const auto före = allaFiler(mapp);
    struct stat förut {};
    ::stat((mapp / fil).c_str(), &förut);

    auto utfall = startaOchSpara(fil, [&] { ::chmod(mapp.c_str(), 0555); });
    EXPECT_EQ(utfall.ut.rfind("vidare: ", 0), 0u) << utfall.ut;
    struct stat efter {};
    ::stat((mapp / fil).c_str(), &efter);
    EXPECT_EQ(efter.st_ino, förut.st_ino) << "the file was replaced, not written in place";
    auto nu = allaFiler(mapp);
    EXPECT_NE(nu.at(fil), före.at(fil));
    EXPECT_EQ(nu.at(fil).size(), före.at(fil).size());
    nu[fil] = före.at(fil);
    EXPECT_EQ(nu, före);
    EXPECT_EQ(namnI(mapp), sexFiler());
  }
}

// --- What a save keeps -------------------------------------------------------

class Sparande : public ProgramTest {
 protected:
  void sparaFack(const char* timfaktor) {
    p->frmLön4.klick(huvud("mnuFack"));
    auto& fack = fönster("ÄndraFack");
    fack.k("txtTimfaktor").sättText(timfaktor);
    fack.klick(fack.k("cmdSpara"));
  }
  mode_t rättigheter(const fs::path& fil) {
    struct stat st {};
    ::stat(fil.c_str(), &st);
    return st.st_mode & 07777;
  }
};

TEST_F(Sparande, DenSparadeFilenBehållerDenGamlasRättigheter) {
  medTimfaktor(175);
  starta();
  const mode_t förut = ::umask(022);
  for (mode_t läge : {0600, 0640, 0604, 0660, 0664, 0644, 0400}) {
    ::chmod(fil("Fack.lvi").c_str(), läge);
    const std::string timfaktor = std::to_string(100 + läge % 100);
    sparaFack(timfaktor.c_str());
    EXPECT_EQ(rättigheter(fil("Fack.lvi")), läge) << std::oct << läge;
    EXPECT_EQ(avkodaFack(läsFil(fil("Fack.lvi"))).Timfaktor, std::stof(timfaktor)) << std::oct << läge;
  }
  ::umask(förut);
}

TEST_F(Sparande, DenSparadeFilenBehållerSinÄgare) {
  if (!ärRoot()) GTEST_SKIP() << "only root may save a file that another user owns";
  medTimfaktor(175);
  starta();
  ASSERT_EQ(::chown(fil("Fack.lvi").c_str(), Obehörig, Obehörig), 0);
  sparaFack("160");
  struct stat st {};
  ::stat(fil("Fack.lvi").c_str(), &st);
  EXPECT_EQ(st.st_uid, Obehörig);
  EXPECT_EQ(st.st_gid, Obehörig);
  EXPECT_EQ(avkodaFack(läsFil(fil("Fack.lvi"))).Timfaktor, 160.0f);
}

TEST_F(Sparande, EnLänkFörblirLänkOchMåletErsätts) {
  auto annan = nyTestmapp();
  fs::create_directories(annan / "djup");
  struct Fall {
    const char* namn;
    fs::path länk;                                      // what Fack.lvi points to
    fs::path mål;                                       // the file the chain ends at
    std::vector<std::pair<fs::path, fs::path>> mellan;  // further links: name, points to
    bool finns = true;                                  // whether the target exists before the start
  };
  const std::vector<Fall> fall = {
      {"absolut", annan / "fack.bin", annan / "fack.bin", {}},
      {"relativ", fs::relative(annan / "djup" / "fack.bin", mapp), annan / "djup" / "fack.bin", {}},
      {"kedja",
       annan / "länk1",
       annan / "djup" / "fack.bin",
       {{annan / "länk1", "djup/länk2"}, {annan / "djup" / "länk2", "fack.bin"}}},
      {"utan mål", annan / "ny.bin", annan / "ny.bin", {}, false},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    p.reset();
    for (const auto& post : fs::directory_iterator(mapp)) fs::remove_all(post.path());
    for (const auto& [namn, pekar] : f.mellan) fs::create_symlink(pekar, namn);
    if (f.finns) {
      skrivFil(f.mål, kodaFack({2, 30, 175}));
      ::chmod(f.mål.c_str(), 0640);
    }
    fs::create_symlink(f.länk, fil("Fack.lvi"));
    p = std::make_unique<Program>(plattform, mapp);
    starta();
    EXPECT_EQ(p->fack.post.FackProcent, f.finns ? 2.0f : 0.0f);

    sparaFack("160");
    EXPECT_TRUE(fs::is_symlink(fil("Fack.lvi")));
    EXPECT_EQ(fs::read_symlink(fil("Fack.lvi")), f.länk);
    for (const auto& [namn, pekar] : f.mellan) EXPECT_EQ(fs::read_symlink(namn), pekar);
    EXPECT_EQ(läsFil(f.mål), kodaFack({f.finns ? 2.0f : 0.0f, f.finns ? 30.0f : 0.0f, 160}));
    if (f.finns) {
      EXPECT_EQ(rättigheter(f.mål), 0640u);
    }
    EXPECT_EQ(namnI(mapp), sexFiler());
    for (const auto& namn : namnI(f.mål.parent_path())) EXPECT_NE(namn[0], '.') << namn;
    for (const auto& [namn, pekar] : f.mellan) fs::remove(namn);
    fs::remove(f.mål);
  }
  fs::remove_all(annan);
}

}  // namespace
}  // namespace lönvimra::test
