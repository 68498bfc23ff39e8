// The one running program: the settings records, the calculation's variables
// and every window, assembled and started.
#pragma once

#include <filesystem>

#include "ui/programyta.h"

namespace lönvimra {

class Program : public Programyta {
 public:
  // `mapp` is the folder the six settings files live in.
  Program(Plattform& plattform, std::filesystem::path mapp);
  ~Program();

  // Loads the main window, which runs the start-up sequence, and shows it.
  void starta();

  void startsekvens() override;
};

}  // namespace lönvimra
