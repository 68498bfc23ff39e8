// Where an installed copy keeps its settings: a bin folder that programs are
// installed into is never the settings folder, even when it can be written
// (root can write /usr/bin).
#include <cstdlib>
#include <optional>
#include <string>

#include "miljövariabel.h"
#include "testmiljö.h"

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

}  // namespace
}  // namespace lönvimra::test
