// "Koppla upp..." on the desktop: the default program for the page's type,
// found and started through the desktop's registry, with a stand-in
// browser of the test's own that notes how it was started.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ui/main/hjälp.h"

namespace lönvimra::guitest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> läsRader(const fs::path& fil) {
  std::vector<std::string> r;
  std::ifstream in(fil);
  for (std::string rad; std::getline(in, rad);) r.push_back(rad);
  return r;
}

class Länk : public ::testing::Test {
 protected:
  fs::path rot = fs::temp_directory_path() / ("lonvimra-länk-" + std::to_string(std::random_device{}()));
  fs::path data = rot / "data", konfig = rot / "konfig", systemdata = rot / "system";
  fs::path läsare = rot / "bin med mellanslag" / "provläsare";
  fs::path protokoll = rot / "protokoll";
  fs::path tmp = rot / "tmp";

  void SetUp() override {
    for (const auto& m : {data / "applications", konfig, systemdata, läsare.parent_path(), tmp, rot / "hem"})
      fs::create_directories(m);
    // The system's MIME database, so that .HTM is HTML, but none of the
    // system's programs: only what the test registers can be the default.
    fs::create_directory_symlink("/usr/share/mime", systemdata / "mime");
    // Notes how it was started: a launcher variable, then each argument.
    std::ofstream(läsare)
        << "#!/bin/sh\n"
        << "{ printf 'via=%s\\n' \"$LONVIMRA_VIA\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
        << protokoll.string() << ".ny' && mv '" << protokoll.string() << ".ny' '" << protokoll.string() << "'\n";
    fs::permissions(läsare, fs::perms::owner_all);
  }
  void TearDown() override {
    std::error_code fel;
    fs::remove_all(rot, fel);
  }

  // A desktop file of the test's own, made the default for HTML pages.
  void registrera(const std::string& exec) {
    std::ofstream(data / "applications" / "lonvimra-provlasare.desktop")
        << "[Desktop Entry]\nType=Application\nName=Provläsare\nExec=" << exec << "\nMimeType=text/html;\n";
    std::ofstream(konfig / "mimeapps.list") << "[Default Applications]\ntext/html=lonvimra-provlasare.desktop\n";
  }

  // Chooses "Koppla upp..." in a process of its own under the test's
  // folders, and gives what it reported.
  std::vector<std::string> kopplaUpp() {
    auto miljö = QProcessEnvironment::systemEnvironment();
    auto sätt = [&](const char* namn, const fs::path& värde) {
      miljö.insert(QString::fromUtf8(namn), QString::fromStdString(värde.string()));
    };
    sätt("XDG_DATA_HOME", data);
    sätt("XDG_DATA_DIRS", systemdata);
    sätt("XDG_CONFIG_HOME", konfig);
    sätt("XDG_CONFIG_DIRS", rot / "inga");
    sätt("HOME", rot / "hem");
    sätt("TMPDIR", tmp);
    miljö.remove(QStringLiteral("LONVIMRA_VIA"));
    QProcess p;
    p.setProcessEnvironment(miljö);
    p.start(QStringLiteral(LONVIMRA_LANKPROV), {QString::fromStdString((rot / "inställningar").string())});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<std::string> r;
    std::istringstream in(p.readAllStandardOutput().toStdString());
    for (std::string rad; std::getline(in, rad);) r.push_back(rad);
    return r;
  }
  // What the stand-in browser noted, once it has run; empty when it did not.
  std::vector<std::string> väntaPåLäsaren() const {
    for (int i = 0; i < 200 && !fs::exists(protokoll); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return läsRader(protokoll);
  }
};

TEST_F(Länk, StandardprogrammetStartasMedAdressenSomEttArgument) {
  const std::string adress = Hemsida;
  struct Fall {
    const char* namn;
    std::string exec;
    std::vector<std::string> noterat;
  };
  const Fall fall[] = {
      {"the program itself", "\"" + läsare.string() + "\" %u", {"via=", adress}},
      // A launcher in front, as flatpak writes them, with its own markers
      // around the address and a field code for the program's name.
      {"a launcher and field codes",
       "env LONVIMRA_VIA=launcher \"" + läsare.string() +
           "\" run --branch=stable --file-forwarding org.test.Provlasare @@u %U @@ %c",
       {"via=launcher", "run", "--branch=stable", "--file-forwarding", "org.test.Provlasare", "@@u", adress, "@@",
        "Provläsare"}},
  };
  for (const auto& f : fall) {
    SCOPED_TRACE(f.namn);
    fs::remove(protokoll);
    registrera(f.exec);
    const auto rapport = kopplaUpp();
    ASSERT_GE(rapport.size(), 4u) << ::testing::PrintToString(rapport);
    ASSERT_TRUE(rapport[0].starts_with("asked: "));
    const fs::path sida = rapport[0].substr(7);
    EXPECT_EQ(sida.parent_path(), tmp);
    EXPECT_EQ(sida.extension(), ".HTM");
    EXPECT_EQ(rapport[1], "asked-exists: 1");
    EXPECT_EQ(rapport[2], "program: lonvimra-provlasare.desktop");
    EXPECT_EQ(rapport[3], "started: 1");
    EXPECT_EQ(rapport.size(), 4u) << "no message";
    EXPECT_EQ(väntaPåLäsaren(), f.noterat);
    EXPECT_FALSE(fs::exists(sida));
    EXPECT_TRUE(fs::is_empty(tmp));
  }
}

TEST_F(Länk, UtanStandardprogramFinnsIngenWebbläsare) {
  const auto rapport = kopplaUpp();
  const std::vector<std::string> väntat{"program: ", "message Browser Not Found: Could not find associated Browser"};
  ASSERT_EQ(rapport.size(), 4u) << ::testing::PrintToString(rapport);
  EXPECT_EQ(std::vector<std::string>(rapport.begin() + 2, rapport.end()), väntat);
  EXPECT_TRUE(fs::is_empty(tmp)) << "the page is removed";
  EXPECT_FALSE(fs::exists(protokoll));
}

}  // namespace
}  // namespace lönvimra::guitest
