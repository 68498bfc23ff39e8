// What the benchmarks share: a platform that shows nothing, and a settings
// folder with an hour factor, so that start-up runs as a worker's does.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "settings/ModulFack.h"
#include "startup/Program.h"
#include "ui/main/frmLön4.h"
#include "ui/plattform.h"

namespace lönvimra {

class Tyst : public Plattform {
 public:
  void meddelande(Ikon, const std::string&, const std::string&) override {}
  Skrivare* skrivare() override { return nullptr; }
  std::string hittaProgram(const std::filesystem::path&) override { return {}; }
  bool startaProgram(const std::string&, const std::string&) override { return false; }
};

inline std::filesystem::path mappMedTimfaktor() {
  auto mapp = std::filesystem::temp_directory_path() / ("lonvimra-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(mapp);
  auto bytes = kodaFack({1.5f, 30, 175});
  FILE* f = std::fopen((mapp / "Fack.lvi").c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return mapp;
}

// Every box of the main window filled, fees and a tax chosen: the worst
// case of what a keystroke sets off.
inline void fyllMånaden(Program& p) {
  p.frmLön4.chkFack->sättVärde(1);
  p.frmLön4.chkVVK->sättVärde(1);
  p.frmLön4.UpDownSkatt->sättVärde(30);
  for (const auto& k : p.frmLön4.kontroller())
    if (k->slag() == Slag::Textruta && k->namn().rfind("txtÄndra", 0) != 0) k->sättText("1,5");
}

}  // namespace lönvimra
