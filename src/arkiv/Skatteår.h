// The years of tax tables the program holds beside the built-in 2026: each
// imported year kept whole in the month archive, so that the month's tax can
// be taken from the table of its own year. The archive is opened only when a
// year is first asked for, never at start.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arkiv/Månadsarkiv.h"
#include "calc/Skattetabell.h"

namespace lönvimra {

class Skatteår {
 public:
  explicit Skatteår(Månadsarkiv& arkiv) : arkiv_(arkiv) {}

  // The imported years, ascending. Throws Arkivfel.
  std::vector<int> år();
  // The year's tables: the imported ones, else for 2026 the built-in ones;
  // none when the program holds no tables for the year, the kept copy no
  // longer reads, or the archive cannot be read. Each year is read once; one
  // found missing is read again after glömSaknade().
  const Skattetabeller* tabeller(int år);
  // Why tabeller() found none for the year, when that is more than their
  // absence: the archive's message, or that the year's file is another
  // user's. Empty otherwise, so that the caller gives the usual advice.
  std::string varförSaknas(int år) const;
  void glömSaknade();
  // Keeps the year, replacing any kept before, in one transaction; forgets
  // an imported year (the built-in 2026 stays). Both throw Arkivfel.
  void ersätt(const Skattetabeller& tabeller);
  void taBort(int år);

  // The file the program's earlier versions kept an imported year in, in
  // the settings folder.
  static std::filesystem::path filnamn(int år);
  // The year such a file is named for; 0 for any other name.
  static int filnamnetsÅr(std::string_view namn);

  // The import of a year's file, the same in every front-end. The file is
  // read whole, when it is a regular file within a size no year comes near;
  // a FIFO, a device or a folder is refused at once. Throws Skattetabellfel
  // (line 0) saying why.
  static std::string läsFil(const std::filesystem::path& fil);
  // The year a file's name gives ("…-2027.txt"), as the year to suggest
  // when the file itself states none.
  static std::optional<int> åretINamnet(const std::filesystem::path& fil);
  // The file's tables for the year, with every check an import makes; for
  // a year built in, also every table built in, so that no table of it is
  // lost by an import. Throws Skattetabellfel.
  static Skattetabeller läsImport(std::string_view innehåll, int år);

 private:
  void flyttaFiler();

  Månadsarkiv& arkiv_;
  bool flyttat_ = false;
  bool lämnadeFiler_ = false;  // another user's file left in the folder
  // Years read, the missing ones as null with the archive's message.
  std::map<int, std::unique_ptr<const Skattetabeller>> lästa_;
  std::map<int, std::string> varför_;
  // Years whose file could not be moved into the archive: read from it.
  std::set<int> iFiler_;
};

}  // namespace lönvimra
