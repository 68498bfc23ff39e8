// The month archive: an SQLite database beside the settings files that keeps
// the saved months, the comp-time hours taken out, each year's comp-time
// balance brought in and the tax tables of the years imported. Every change is one transaction; a file that cannot be
// used is reported and left exactly as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "arkiv/Månadspost.h"
#include "calc/Skattetabell.h"

struct sqlite3;

namespace lönvimra {

// Steps of SQLite's machine, in thousands, one use of a file of the
// archive's kind may take: some two hundred times what checking and saving
// into thirty years of months takes, about a second.
constexpr long ArkivetsSteggräns = 100'000;

// The archive's rules on a connection to any file of its kind: nothing the
// file holds may do more than hold data (defensive, no trusted schema, no
// trigger or view runs, nothing attached), no text or row past what the
// program could ever write, and every step of SQLite's machine counted in
// `steg`, the statement stopped past ArkivetsSteggräns.
void skyddaAnslutningen(::sqlite3* db, long& steg);

// The archive cannot be used: damaged, not this program's, locked by another
// program, from a newer version, kept with files that break the folder rules,
// or not possible to create or write. The text is a whole sentence for the
// worker that names the file.
struct Arkivfel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* Arkivfilnamn = "Manader.db";
// The version a new archive is made in; the versions read are listed where
// their tables are made.
inline constexpr int Arkivversion = 3;
// The archive's application_id, "LVM4" read as a big-endian number, which
// file(1) and other tools can tell it by; an archive of the first version
// has none.
inline constexpr std::int32_t ArkivetsProgramid = 0x4C564D34;

// The statements this build makes a new archive's tables with, the schema
// a backup copy is checked against.
std::string arkivetsTabeller();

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
