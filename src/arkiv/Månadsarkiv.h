// The month archive: an SQLite database beside the settings files that keeps
// the saved months, the comp-time hours taken out, each year's comp-time
// balance brought in and the tax tables of the years imported, each asked
// for as a query on a connection of its own. Every change is one
// transaction; a file that cannot be used is reported and left exactly as
// it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arkiv/Arkivfel.h"
#include "arkiv/Arkivschema.h"
#include "arkiv/Månadspost.h"
#include "calc/Skattetabell.h"

namespace lönvimra {

inline constexpr const char* Arkivfilnamn = "Manader.db";

// What the year's table is made of, read in one go.
struct Årsdata {
  int år = 0;
  std::vector<Sparadmånad> månader;  // the saved months of the year, in order
  std::map<int, double> kompUttag;   // month -> hours taken out
  double ingående = 0;               // comp-time balance brought in
};

class Månadsarkiv {
 public:
  explicit Månadsarkiv(std::filesystem::path fil) : fil_(std::move(fil)) {}
  const std::filesystem::path& fil() const { return fil_; }

  // Reading never creates the file: a missing archive is an empty one.
  std::optional<Sparadmånad> läs(Månad m) const;
  bool finns(Månad m) const;
  std::vector<Månad> månader() const;  // every saved month, newest first
  Årsdata läsÅr(int år) const;
  // The year, after the years before it that the archive holds without a
  // gap (a saved month, hours taken out or a balance brought in), oldest
  // first: each brings its comp-time balance to the next.
  std::vector<Årsdata> läsÅrMedFöregående(int år) const;

  // Each is one transaction, which creates the file when it is missing.
  void spara(const Sparadmånad& m);  // replaces a month saved before
  void taBort(Månad m);              // the month and its hours taken out
  void sättKompUttag(Månad m, double timmar);
  void sättIngående(int år, double timmar);

  // The years whose tax tables were imported, ascending.
  std::vector<int> skatteår() const;
  // The year's tables as imported; none when the year is not kept, or when
  // what is kept no longer passes every check of an import.
  std::optional<Skattetabeller> läsSkatteår(int år) const;
  // One transaction each, as the changes above.
  void sparaSkatteår(const Skattetabeller& tabeller);  // replaces the year kept before
  void taBortSkatteår(int år);

  // Throws Arkivfel: the month saved for `m` cannot be used, the rest can.
  [[noreturn]] void skadadMånad(Månad m) const;

  // The whole archive as one state of it, checked as before a write
  // (integrity_check) and brought to this version as a read brings it, as
  // the bytes of an SQLite database: what a backup copy is made from.
  // Empty when there is no archive or it holds no tables yet.
  std::vector<std::uint8_t> somDatabas() const;

 private:
  std::filesystem::path fil_;
};

}  // namespace lönvimra
