// lonvimra-calc's options for the month archive: restore a month before the
// actions, save it after them, set comp-time hours taken out, and print or
// write a year's table, and write or read back the settings folder's
// backup copy.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arkiv/Månadspost.h"

namespace lönvimra {

class Program;

class Arkivval {
 public:
  // Takes the option at argv[i] (and its value, moving i past it) when it is
  // one of the archive's. Returns false when it is not; a usage error is
  // left in `användningsfel`.
  bool ta(int& i, int argc, char** argv);
  std::string användningsfel;

  // Run once the program has started, before the actions: every date, hour
  // figure and target is checked and the month to open restored. 0 to go
  // on, else the exit status after one line on standard error.
  int föreÅtgärder(Program& p);
  // Run on the settings folder before the program starts: a --backup target
  // is checked and a --restore copy read back, replacing without a
  // question, so that the program starts on what it holds. 0 to go on,
  // else the exit status after one line on standard error.
  int föreStart(const std::filesystem::path& mapp) const;
  // Run after the actions: -1 to go on and print the main window, else the
  // exit status, the year's table printed or written. The archive is
  // written only when `skriva`: a run that has failed (a PDF asked for and
  // not written) leaves it as it was. `föreSkrivning` runs once the checks
  // have passed, before the archive is written; what it throws refuses the
  // run as they do.
  int efterÅtgärder(Program& p, std::FILE* ut, bool skriva, const std::function<void()>& föreSkrivning) const;

  static constexpr const char* Hjälp =
      "The month archive:\n"
      "  --open-month YYYY-MM restores a saved month before the actions;\n"
      "  --save-month YYYY-MM saves the month after them, replacing it;\n"
      "  --komp-out YYYY-MM=HOURS sets the comp-time hours taken out that month\n"
      "    (less than 10000 either way);\n"
      "  --year YYYY prints that year's table as CSV instead of the controls;\n"
      "  --csv FILE writes the year's table to FILE instead.\n"
      "The archive is written only once every action has been carried out.\n";

 private:
  std::string öppna_, spara_, år_;
  std::vector<std::string> kompUt_;
  std::filesystem::path csv_, kopia_, återställ_;
  // What the options say, once checked.
  std::vector<std::pair<Månad, float>> uttag_;
  std::optional<Månad> sparas_;
  int årtal_ = 0;
};

}  // namespace lönvimra
