// Chooses "Koppla upp..." once on the desktop platform and says what
// happened, one line each, so that a test can run the link in a process of
// its own: GIO reads the desktop's folders once per process, and each test
// gives it folders of its own.
//
//   lonvimra_lankprov SETTINGS-FOLDER
#include <QCoreApplication>
#include <cstdio>

#include "qt/Qtplattform.h"
#include "startup/Program.h"
#include "ui/main/hjälp.h"

using namespace lönvimra;

namespace {

class Provplattform : public Qtplattform {
 public:
  void meddelande(Ikon, const std::string& titel, const std::string& text) override {
    std::printf("message %s: %s\n", titel.c_str(), text.c_str());
  }
  std::string hittaProgram(const std::filesystem::path& fil) override {
    std::printf("asked: %s\nasked-exists: %d\n", fil.c_str(), std::filesystem::exists(fil) ? 1 : 0);
    auto program = Qtplattform::hittaProgram(fil);
    std::printf("program: %s\n", program.c_str());
    return program;
  }
  bool startaProgram(const std::string& program, const std::string& adress) override {
    const bool startat = Qtplattform::startaProgram(program, adress);
    std::printf("started: %d\n", startat ? 1 : 0);
    return startat;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: lonvimra_lankprov SETTINGS-FOLDER\n", stderr);
    return 2;
  }
  QCoreApplication app(argc, argv);
  Provplattform plattform;
  Program program(plattform, argv[1]);
  plattform.koppla(program);
  mnuKoppla_Click(program);
  return 0;
}
