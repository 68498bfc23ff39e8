// Where an installed copy keeps its settings: a bin folder that programs are
// installed into is never the settings folder, even when it can be written
// (root can write /usr/bin).
#include <pwd.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "felmiljö.h"
#include "miljövariabel.h"

namespace lönvimra::test {
namespace {

TEST(InstalleradKopia, ProgrammetIUsrBinHållerInställningarnaIDatamappen) {
  auto data = nyTestmapp();
  Miljövariabel xdg("XDG_DATA_HOME", data.string());
  EXPECT_EQ(inställningsmapp("/usr/bin"), data / "lonvimra");
  EXPECT_TRUE(std::filesystem::is_directory(data / "lonvimra"));
  std::filesystem::remove_all(data);
}

TEST(InstalleradKopia, EnSkrivbarLocalBinIHemmetÄrIngenBärbarKopia) {
  auto hem = nyTestmapp();
  std::filesystem::create_directories(hem / ".local" / "bin");
  Miljövariabel home("HOME", hem.string());
  Miljövariabel xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(inställningsmapp(hem / ".local" / "bin"), hem / ".local" / "share" / "lonvimra");
  // A folder of its own beside it is still a portable copy.
  std::filesystem::create_directories(hem / "sticka");
  EXPECT_EQ(inställningsmapp(hem / "sticka"), hem / "sticka");
  std::filesystem::remove_all(hem);
}

// What the password database gives the user the tests run as.
std::filesystem::path hemIDatabasen() {
  const passwd* post = ::getpwuid(::geteuid());
  return post && post->pw_dir ? post->pw_dir : "";
}

// Without a usable HOME or XDG_DATA_HOME (unset, empty or relative, as a
// service or a sudo may leave them) the home folder comes from the password
// database; nothing is ever written into the bin folder.
TEST(InstalleradKopia, UtanAnvändbartHemTasHemmappenFrånLösenordsdatabasen) {
  const auto hem = hemIDatabasen();
  if (hem.empty() || !std::filesystem::is_directory(hem)) GTEST_SKIP() << "the user has no home folder";
  const auto väntat = hem / ".local" / "share" / "lonvimra";
  const bool fanns = std::filesystem::exists(väntat);
  const auto bin = std::filesystem::path("/usr/local/bin");
  const auto iBin = std::filesystem::is_directory(bin) ? namnI(bin) : std::set<std::string>{};
  struct Fall {
    const char* namn;
    std::optional<std::string> home, xdg;
  };
  const Fall fall[] = {
      {"båda saknas", std::nullopt, std::nullopt},
      {"båda tomma", "", ""},
      {"båda relativa", "hem", "data"},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    Miljövariabel home("HOME", f.home);
    Miljövariabel xdg("XDG_DATA_HOME", f.xdg);
    EXPECT_EQ(inställningsmapp(bin), väntat);
    EXPECT_TRUE(std::filesystem::is_directory(väntat));
  }
  if (std::filesystem::is_directory(bin)) EXPECT_EQ(namnI(bin), iBin);
  std::error_code fel;
  if (!fanns) std::filesystem::remove(väntat, fel);  // only when empty, as it was made
}

// A data folder that cannot be made gives the reason of the call that
// failed, never a fallback; and the headless program shows it and ends with
// status 1. The child is an unprivileged user where the tests run as root,
// whom no permission would stop.
TEST(InstalleradKopia, EnDatamappSomInteKanSkapasGerDetVerkligaSkälet) {
  const auto program = nåbarKopia(LONVIMRA_CALC);
  if (program.empty()) GTEST_SKIP() << "no folder the unprivileged user can reach for a copy of the program";
  // A folder its user cannot write, so the copy is no portable one.
  ::chmod(program.parent_path().c_str(), 0555);
  auto data = nyTestmapp();
  överlåt(data);
  ::chmod(data.c_str(), 0555);
  auto utfall = iBarnprocess([&] {
    Miljövariabel xdg("XDG_DATA_HOME", data.string());
    std::string ut;
    try {
      inställningsmapp("/usr/bin");
      ut = "ingen fel\n";
    } catch (const Programslut& fel) {
      ut = std::string(fel.what()) + "\n";
    }
    FILE* rör = ::popen(("'" + program.string() + "' 2>&1").c_str(), "r");
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, rör)) > 0;) ut.append(buf, n);
    int s = ::pclose(rör);
    return ut + "status " + std::to_string(WIFEXITED(s) ? WEXITSTATUS(s) : -1);
  });
  const std::string text = (data / "lonvimra").string() + ": Permission denied";
  EXPECT_EQ(utfall.ut, text + "\nmessage critical Lön Vimra 4: " + text + "\nstatus 1");
  EXPECT_EQ(namnI(program.parent_path()), std::set<std::string>{program.filename().string()});
  ::chmod(program.parent_path().c_str(), 0755);
  std::filesystem::remove_all(program.parent_path());
  ::chmod(data.c_str(), 0755);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lönvimra::test
