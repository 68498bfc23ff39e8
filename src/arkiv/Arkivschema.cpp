#include "arkiv/Arkivschema.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "arkiv/Arkivanslutning.h"
#include "arkiv/Månadskolumner.h"

// trusted_schema, which keeps what a file's schema holds from calling the
// program's functions, came with SQLite 3.31, and the STRICT tables the tax
// years are kept in with 3.37.
#if SQLITE_VERSION_NUMBER < 3037000
#error "the month archive needs SQLite 3.37 or newer"
#endif

namespace lönvimra {

namespace {

// The table of the months as the version has it, made from the columns it
// has, laid out as every version has made it: a file's schema must be the
// very text.
std::string månadstabellen(int version) {
  std::string sql = "CREATE TABLE manader (\n";
  bool först = true;
  for (const auto& k : månadskolumner()) {
    if (k.version > version) continue;
    sql += först ? "  " : k.egenRad ? ",\n  " : ", ";
    sql += k.deklaration();
    först = false;
  }
  return sql + ",\n  PRIMARY KEY (ar, manad));\n";
}

// The tables every version has: the hours taken out and the balances
// brought in.
constexpr const char* Komptabeller =
    "CREATE TABLE komp_uttag (\n"
    "  ar INTEGER NOT NULL, manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12), timmar REAL NOT NULL,\n"
    "  PRIMARY KEY (ar, manad));\n"
    "CREATE TABLE komp_ingaende (ar INTEGER PRIMARY KEY, timmar REAL NOT NULL);\n";

// The first version kept each value label's text under the label's name.
constexpr const char* Etikettabell =
    "CREATE TABLE etiketter (\n"
    "  ar INTEGER NOT NULL, manad INTEGER NOT NULL, etikett TEXT NOT NULL, text TEXT NOT NULL,\n"
    "  PRIMARY KEY (ar, manad, etikett));\n";

// The third added the tax years imported from Skatteverket's files: a row a
// year with the number of its rows, so that a table lost whole is noticed,
// and each row of each table as the file held it, NULL for the upper limit
// of the open last row.
constexpr const char* Skatteårstabeller =
    "CREATE TABLE skattear (ar INTEGER PRIMARY KEY, rader INTEGER NOT NULL) STRICT;\n"
    "CREATE TABLE skatterad (\n"
    "  ar INTEGER NOT NULL,\n"
    "  tabell INTEGER NOT NULL CHECK (tabell BETWEEN 29 AND 42),\n"
    "  slag TEXT NOT NULL CHECK (slag IN ('B', '%')),\n"
    "  fran INTEGER NOT NULL CHECK (fran >= 1),\n"
    "  till INTEGER CHECK (till >= fran),\n"
    "  k1 INTEGER NOT NULL, k2 INTEGER NOT NULL, k3 INTEGER NOT NULL,\n"
    "  k4 INTEGER NOT NULL, k5 INTEGER NOT NULL, k6 INTEGER NOT NULL,\n"
    "  PRIMARY KEY (ar, tabell, fran)) STRICT, WITHOUT ROWID;\n";

// The statements that make a version's tables. From the second the figures
// are numbers in columns named for what they are, NULL where the label
// showed none; every later version differs only in its months' columns.
std::string schemat(int version) {
  if (version == 1) return månadstabellen(1) + Etikettabell + Komptabeller;
  return månadstabellen(version) + Komptabeller + (version >= 3 ? Skatteårstabeller : "");
}

// The application_id each version is kept under.
std::int32_t programid(int version) { return version >= 2 ? ArkivetsProgramid : 0; }

// Every version from the first to this build's is read. An archive of any
// other version, or whose schema is not exactly what its version's
// statements make, is refused untouched.
bool kändVersion(int version) { return version >= 1 && version <= Arkivversion; }

// The schema as SQLite itself records the version's statements: the file
// must hold that and nothing else, no trigger, view, index or table of
// anyone else's.
const std::vector<Schemarad>& förväntatSchema(int version) { return schemaFör(schemat(version)); }

[[noreturn]] void nyare(const Anslutning& a) {
  throw arkivfel(a.fil(), "kommer från en nyare version av Lön Vimra och kan inte användas här");
}

[[noreturn]] void främmande(const Anslutning& a) {
  throw arkivfel(a.fil(), "är inte ett månadsarkiv från Lön Vimra och kan inte användas");
}

// The version and the schema, read within one transaction; 0 for a file
// that holds nothing yet.
int granska(Anslutning& a) {
  const int version = a.heltal("PRAGMA user_version");
  const int id = a.heltal("PRAGMA application_id");
  std::vector<Schemarad> rader;
  Sats s(a, Schemafråga);
  while (s.steg()) rader.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
  // Another program's file, by its application_id, however empty.
  if (id != 0 && id != ArkivetsProgramid) främmande(a);
  if (version == 0 && rader.empty()) return 0;
  if (version > Arkivversion) nyare(a);
  if (!kändVersion(version) || id != programid(version) || rader != förväntatSchema(version)) främmande(a);
  return version;
}

// The months' table made anew as the later version makes it, each row
// copied with the columns both versions have, and every column the later
// one adds holding what a month not given it holds (Sparadmånad's own
// value): a column added to the month's table is brought in here.
void nyaKolumner(Anslutning& a, int från, int till) {
  std::vector<const Månadskolumn*> nya;
  for (const auto& k : månadskolumner())
    if (k.version > från && k.version <= till) nya.push_back(&k);
  if (nya.empty()) return;
  a.kör("ALTER TABLE manader RENAME TO manader_forut");
  a.kör(månadstabellen(till));
  std::string kolumner = kolumnnamn(från), värden = kolumner;
  for (const auto* k : nya) kolumner += ", " + k->namn, värden += ", ?";
  Sats s(a, ("INSERT INTO manader (" + kolumner + ") SELECT " + värden + " FROM manader_forut").c_str());
  const Sparadmånad ingen{};
  int n = 1;
  for (const auto* k : nya) bindKolumn(s, n++, *k, ingen);
  s.körKlart();
  a.kör("DROP TABLE manader_forut");
}

// The first version's figures, the value labels' texts, read back into
// the columns of the second; a text that is no figure stops the whole
// change. The first version knew the percent only, and the tables then
// were those of the month's own year.
void figurernaFrånEtiketterna(Anslutning& a) {
  a.kör("UPDATE manader SET skatt_ar = ar");
  std::map<Månad, Sparadmånad> månader;
  {
    Sats s(a, "SELECT ar, manad, etikett, text FROM etiketter ORDER BY rowid");
    while (s.steg()) {
      const std::string etikett = s.text(2);
      const auto f = std::find_if(Figurkolumner.begin(), Figurkolumner.end(),
                                  [&](const Figurkolumn& k) { return etikett == k.etikett; });
      if (f == Figurkolumner.end()) continue;
      const std::string text = s.text(3);
      const Månad m{s.heltal(0), s.heltal(1)};
      const auto figur = figurAvText(f->enhet, text);
      if (!figur)
        throw arkivfel(a.fil(), "kan inte föras över till den här versionen av Lön Vimra: den sparade månaden " +
                                    månadsnamn(m) + " visar \"" + text + "\" där en siffra ska stå");
      månader[m].figurer[static_cast<std::size_t>(f - Figurkolumner.begin())] = *figur;
    }
  }
  std::vector<const Månadskolumn*> figurer;
  for (const auto& k : månadskolumner())
    if (k.ärFigur() && k.version == 2) figurer.push_back(&k);
  std::string sql = "UPDATE manader SET ";
  for (const auto* k : figurer) sql += (k == figurer.front() ? "" : ", ") + k->namn + " = ?";
  sql += " WHERE ar = ? AND manad = ?";
  Sats u(a, sql.c_str());
  for (auto& [månad, m] : månader) {
    int n = 1;
    for (const auto* k : figurer) bindKolumn(u, n++, *k, m);
    u.bind(n, månad.år).bind(n + 1, månad.månad).körKlart();
  }
  a.kör("DROP TABLE etiketter");
}

// Each older version is brought one step at a time, all in the one
// transaction: a step that fails leaves the file as it was.
void förOver(Anslutning& a, int version) {
  for (int v = version; v < Arkivversion; ++v) {
    nyaKolumner(a, v, v + 1);
    if (v == 1) figurernaFrånEtiketterna(a);
    if (v == 2) a.kör(Skatteårstabeller);
  }
  a.kör("PRAGMA user_version = " + std::to_string(Arkivversion) +
        "; PRAGMA application_id = " + std::to_string(ArkivetsProgramid));
}

bool läsningen(Anslutning& a) {
  a.kör("BEGIN");
  const int version = granska(a);
  if (version == 0 || version == Arkivversion) return version != 0;
  a.kör("ROLLBACK");
  if (!a.kanSkrivas()) a.iMinnet();
  skrivning(a, [] {});
  a.kör("BEGIN");
  return granska(a) != 0;
}

}  // namespace

std::string arkivetsTabeller(int version) { return kändVersion(version) ? schemat(version) : std::string(); }

const std::vector<Schemarad>& schemaFör(const std::string& tabeller) {
  static std::mutex lås;
  static std::map<std::string, std::vector<Schemarad>> gjorda;
  std::lock_guard<std::mutex> l(lås);
  if (const auto det = gjorda.find(tabeller); det != gjorda.end()) return det->second;
  std::vector<Schemarad> rader;
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, tabeller.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, Schemafråga, -1, &s, nullptr) != SQLITE_OK)
    throw std::logic_error("the program's own schema cannot be made");
  while (sqlite3_step(s) == SQLITE_ROW) {
    Schemarad r;
    for (int k = 0; k < 4; ++k)
      r[static_cast<std::size_t>(k)] = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    rader.push_back(r);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return gjorda.emplace(tabeller, std::move(rader)).first->second;
}

std::vector<std::uint8_t> tillDennaVersion(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes) {
  Anslutning a(fil, bytes);
  skrivning(a, [] {});
  return a.somDatabas();
}

bool börjaLäsning(Anslutning& a) {
  try {
    return läsningen(a);
  } catch (const Anslutning::WalISkrivskyddadMapp&) {
    a.somOföränderlig();
    return läsningen(a);
  }
}

void skrivning(Anslutning& a, const std::function<void()>& steg) {
  a.transaktion([&] {
    // Looked at under the lock: another copy may have made the tables
    // since the file was opened.
    if (const int version = granska(a); version == 0) {
      a.kör(arkivetsTabeller());
      a.kör("PRAGMA user_version = " + std::to_string(Arkivversion));
      a.kör("PRAGMA application_id = " + std::to_string(ArkivetsProgramid));
    } else {
      // A damaged file is never written into: SQLite could spread the
      // damage, as a second row under a month whose index was lost.
      if (a.text("PRAGMA integrity_check(1)") != "ok") a.skadad();
      if (version < Arkivversion) förOver(a, version);
    }
    steg();
  });
}

}  // namespace lönvimra
