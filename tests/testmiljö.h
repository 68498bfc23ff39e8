// A platform for tests: records every message box, printed line and started
// browser instead of showing them, and a fresh settings folder per test.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/ModulRäkna.h"
#include "calc/ModulStatistik.h"
#include "calc/Skattetabell.h"
#include "common/binär.h"
#include "common/postfil.h"
#include "common/tal.h"
#include "common/text.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "startup/Program.h"
#include "startup/Start.h"
#include "ui/main/frmLön4.h"

namespace lönvimra::test {

struct Meddelande {
  Ikon ikon;
  std::string titel;
  std::string text;
};

class Testskrivare : public Skrivare {
 public:
  std::vector<std::string> rader;
  std::vector<int> xLägen;  // the horizontal position in force for each line
  std::string teckensnitt;
  double storlek = 0;
  int x = 0, y = 0;
  bool avslutad = false;
  bool lyckas = true;

  void sättStorlek(double p) override { storlek = p; }
  void sättTeckensnitt(const std::string& n) override { teckensnitt = n; }
  void sättX(int t) override { x = t; }
  void sättY(int t) override { y = t; }
  void skrivRad(const std::string& text) override {
    rader.push_back(text);
    xLägen.push_back(x);
    x = 0;  // a line break returns to the left edge
  }
  bool avsluta() override {
    avslutad = true;
    return lyckas;
  }
};

class Testplattform : public Plattform {
 public:
  std::vector<Meddelande> meddelanden;
  Testskrivare skrivaren;
  bool harSkrivare = true;
  std::string webbläsare = "/usr/bin/testwebbläsare";
  bool startLyckas = true;
  std::vector<std::pair<std::string, std::string>> startade;
  std::vector<std::filesystem::path> sökta;  // files whose program was asked for
  bool avslutad = false;
  std::optional<std::filesystem::path> fil;  // the file the worker chooses

  std::optional<std::filesystem::path> väljFil(const std::string&) override { return fil; }

  void meddelande(Ikon ikon, const std::string& titel, const std::string& text) override {
    meddelanden.push_back({ikon, titel, text});
  }
  Skrivare* skrivare() override { return harSkrivare ? &skrivaren : nullptr; }
  std::string hittaProgram(const std::filesystem::path& fil) override {
    sökta.push_back(fil);
    return webbläsare;
  }
  bool startaProgram(const std::string& program, const std::string& adress) override {
    startade.emplace_back(program, adress);
    return startLyckas;
  }
  void programmetAvslutas() override { avslutad = true; }
};

inline std::filesystem::path nyTestmapp() {
  static std::mt19937_64 slump{std::random_device{}()};
  auto mapp = std::filesystem::temp_directory_path() / ("lonvimra-test-" + std::to_string(slump()));
  std::filesystem::create_directories(mapp);
  return mapp;
}

inline void skrivFil(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes) {
  std::ofstream ut(fil, std::ios::binary | std::ios::trunc);
  ut.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The built-in tables are 2026's, and a month with no saved year is taxed
// by the tables of the current year: a run in a later year keeps 2026's
// under that year's name, so that table mode has tables to read. Laid down
// as the earlier versions kept a year, it is moved into the archive when
// first read.
inline void tabellerFörDettaÅr(const std::filesystem::path& mapp) {
  const std::time_t nu = std::time(nullptr);
  std::tm t{};
  localtime_r(&nu, &t);
  const int år = t.tm_year + 1900;
  if (år == 2026) return;
  const std::string_view fil = standardfil2026();
  skrivFil(mapp / ("Skattetabell-" + std::to_string(år) + ".txt"), {fil.begin(), fil.end()});
}

inline std::vector<std::uint8_t> läsFil(const std::filesystem::path& fil) {
  std::ifstream in(fil, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test gets its own settings folder, removed afterwards. Settings files
// can be laid down before `starta()` runs the start-up sequence.
class ProgramTest : public ::testing::Test {
 protected:
  std::filesystem::path mapp = nyTestmapp();
  Testplattform plattform;
  std::unique_ptr<Program> p = std::make_unique<Program>(plattform, mapp);

  ~ProgramTest() override {
    p.reset();
    std::error_code fel;
    std::filesystem::remove_all(mapp, fel);
  }

  // Starts the program; the start-up messages are checked by the tests that
  // care and then cleared, so each test sees only what its own actions show.
  void starta(bool behållMeddelanden = false) {
    p->starta();
    if (!behållMeddelanden) plattform.meddelanden.clear();
  }

  // Stores an hour factor, so start-up and the calculation run normally.
  void medTimfaktor(float timfaktor, float fackProcent = 0, float vvk = 0) {
    skrivFil(mapp / "Fack.lvi", kodaFack({fackProcent, vvk, timfaktor}));
  }

  std::filesystem::path fil(const char* namn) const { return mapp / namn; }

  // Seniority "1 år" of 500, result pay "Bonus" of 1000, and overtime
  // supplements that all differ, so a mixed-up supplement shows.
  void skrivTilläggOchÖvertid() {
    AttPost att;
    att.AttText[0] = fastBredd("1 år", AttTextbredd);
    att.AttBelopp[0] = 500;
    skrivFil(fil("Att.lvi"), kodaAtt(att));
    skrivFil(fil("Result.lvi"), kodaResultat({1000, fastBredd("Bonus", ResultatNamnbredd)}));
    skrivFil(fil("Overtid.lvi"), kodaÖvertid({40, 60, 45.5f, 65, 80, 100}));
  }

  // Avgrupp.lvi with these workplaces' records in order, the rest empty.
  void skrivAvgrupp(std::initializer_list<AvGruppPost> platser) {
    std::vector<std::uint8_t> bytes;
    for (const auto& plats : platser) {
      auto post = kodaAvGrupp(plats);
      bytes.insert(bytes.end(), post.begin(), post.end());
    }
    bytes.resize(3 * AvPostlängd, 0);
    skrivFil(fil("Avgrupp.lvi"), bytes);
  }
  Kontroll& huvud(std::string_view namn, int index = -1) { return p->frmLön4.k(namn, index); }
  // A window by its name, for a test that needs no more of it than any
  // window has.
  Formulär& fönster(std::string_view namn) {
    auto* f = p->formulär(namn);
    if (!f) throw std::logic_error("no window " + std::string(namn));
    return *f;
  }
};

}  // namespace lönvimra::test
