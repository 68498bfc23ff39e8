// Symbolic links among the settings files: followed only when the link is
// the user's own or its folder owner's, and only to a regular file, so that
// another user's planted link or a link to a device never turns a save into
// a write somewhere else.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "felmiljö.h"

namespace lönvimra::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr uid_t Root = 0;

class Länkar : public ::testing::Test {
 protected:
  fs::path mapp = nyTestmapp();
  fs::path annan = nyTestmapp();
  ~Länkar() override {
    std::error_code fel;
    fs::remove_all(mapp, fel);
    fs::remove_all(annan, fel);
  }

  // "slut: " and the text a start ends with, or "startade" and the union
  // percent read.
  static std::string starta(const fs::path& mapp) {
    return startaOchBerätta(mapp, [](Program& p) { return "startade " + allmäntFormat(p.fack.post.FackProcent); });
  }

  // Starts with a plain Fack.lvi, lets `byt` put a link in its place and
  // saves the fee settings: "slut: " and the text, or "sparat".
  static std::string startaBytOchSpara(const fs::path& mapp, const std::function<void()>& byt) {
    Testplattform plattform;
    Program p(plattform, mapp);
    p.starta();
    byt();
    try {
      sparaVia(p, "Fack.lvi");
    } catch (const Programslut& fel) {
      return std::string("slut: ") + fel.what();
    }
    return "sparat";
  }
};

// Who owns the link and the folder that holds it decides; the program runs
// as root, who would otherwise follow anything.
TEST_F(Länkar, EnLänkFöljsBaraOmDenÄrAnvändarensEllerMappägarens) {
  if (!ärRoot()) GTEST_SKIP() << "links and folders of other users need root to make";
  struct Fall {
    const char* namn;
    uid_t länkägare, mappägare;
    mode_t mappläge;
    bool följs;
  };
  const Fall fall[] = {
      {"egen länk", Root, Root, 0755, true},
      {"mappägarens länk", Obehörig, Obehörig, 0775, true},
      {"planterad i delad mapp", Obehörig, Root, 0777, false},
      {"planterad i gruppskrivbar mapp", Obehörig, Root, 02775, false},
  };
  // A root-only file outside, as the planted link's target.
  const fs::path utanför = annan / "hemlig";
  const Bytes hemligt = kodaFack({7, 30, 175});
  for (const auto& f : fall) {
    for (bool viaSparande : {true, false}) {
      SCOPED_TRACE(std::string(f.namn) + (viaSparande ? ", sparande" : ", läsning"));
      läggNedAlltIgen(mapp);
      skrivFil(utanför, hemligt);
      ::chmod(utanför.c_str(), 0600);
      ASSERT_EQ(::chown(mapp.c_str(), f.mappägare, f.mappägare), 0);
      ASSERT_EQ(::chmod(mapp.c_str(), f.mappläge), 0);
      auto plantera = [&] {
        fs::remove(mapp / "Fack.lvi");
        fs::create_symlink(utanför, mapp / "Fack.lvi");
        ASSERT_EQ(::lchown((mapp / "Fack.lvi").c_str(), f.länkägare, f.länkägare), 0);
      };
      std::string ut;
      if (viaSparande) {
        ut = startaBytOchSpara(mapp, plantera);
        EXPECT_EQ(ut, f.följs ? "sparat" : "slut: Fack.lvi: Permission denied");
      } else {
        plantera();
        ut = starta(mapp);
        EXPECT_EQ(ut, f.följs ? "startade 7" : "slut: Fack.lvi: Permission denied");
      }
      EXPECT_TRUE(fs::is_symlink(mapp / "Fack.lvi"));
      if (!f.följs || !viaSparande) {
        EXPECT_EQ(läsFil(utanför), hemligt);
      } else {
        EXPECT_EQ(avkodaFack(läsFil(utanför)).Timfaktor, 160.0f);
      }
      EXPECT_EQ(namnI(mapp), sexFiler());
    }
  }
}

// The same rule holds for an unprivileged user, whose own folder root may
// write into: a link root made there is not his to follow; his own is.
TEST_F(Länkar, EnObehörigFöljerBaraSinaEgnaLänkar) {
  if (!ärRoot()) GTEST_SKIP() << "a link of another user needs root to make";
  struct Fall {
    const char* namn;
    uid_t länkägare;
    bool följs;
  };
  const Fall fall[] = {{"rotens länk", Root, false}, {"egen länk", Obehörig, true}};
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    läggNedAlltIgen(mapp);
    skrivFil(annan / "fack", kodaFack({2, 30, 175}));
    överlåt(annan);
    överlåt(mapp);
    ::chmod(annan.c_str(), 0755);
    auto utfall = iBarnprocess([&] {
      return startaBytOchSpara(mapp, [&] {
        ::unlink((mapp / "Fack.lvi").c_str());
        (void)!::symlink((annan / "fack").c_str(), (mapp / "Fack.lvi").c_str());
      });
    });
    // The child made the link as its own; root takes it over for the other row.
    ASSERT_EQ(utfall.status, 0) << utfall.ut;
    EXPECT_EQ(utfall.ut, "sparat");
    ASSERT_EQ(::lchown((mapp / "Fack.lvi").c_str(), f.länkägare, f.länkägare), 0);
    skrivFil(annan / "fack", kodaFack({2, 30, 175}));
    auto start = iBarnprocess([&] { return starta(mapp); });
    EXPECT_EQ(start.ut, f.följs ? "startade 2" : "slut: Fack.lvi: Permission denied");
    EXPECT_EQ(läsFil(annan / "fack"), kodaFack({2, 30, 175}));
  }
}

// A link of the user's own to a FIFO or a device is refused by both the
// start and the save, at once, and the node stays what it was.
TEST_F(Länkar, EnLänkTillEnhetEllerFifoVägrasOchNodenLämnasKvar) {
  struct Fall {
    const char* namn;
    mode_t typ;
  };
  std::vector<Fall> fall = {{"fifo", S_IFIFO}};
  if (ärRoot()) fall.push_back({"teckenenhet", S_IFCHR});  // a copy of /dev/null's node
  for (const auto& f : fall) {
    for (bool viaSparande : {true, false}) {
      SCOPED_TRACE(std::string(f.namn) + (viaSparande ? ", sparande" : ", läsning"));
      läggNedAlltIgen(mapp);
      const fs::path nod = annan / f.namn;
      fs::remove(nod);
      ASSERT_EQ(::mknod(nod.c_str(), f.typ | 0666, f.typ == S_IFCHR ? makedev(1, 3) : 0), 0);
      auto länka = [&] {
        fs::remove(mapp / "Fack.lvi");
        fs::create_symlink(nod, mapp / "Fack.lvi");
      };
      std::string ut;
      if (viaSparande) {
        ut = startaBytOchSpara(mapp, länka);
      } else {
        länka();
        ut = starta(mapp);
      }
      EXPECT_EQ(ut, "slut: Fack.lvi: Permission denied");
      struct stat st {};
      ASSERT_EQ(::lstat(nod.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, f.typ);
      EXPECT_TRUE(fs::is_symlink(mapp / "Fack.lvi"));
    }
  }
}

}  // namespace
}  // namespace lönvimra::test
