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
std::string schemaV1() {
  return månadstabellen(1) +
         "CREATE TABLE etiketter (\n"
         "  ar INTEGER NOT NULL, manad INTEGER NOT NULL, etikett TEXT NOT NULL, text TEXT NOT NULL,\n"
         "  PRIMARY KEY (ar, manad, etikett));\n" +
         Komptabeller;
}

// The second keeps each figure as a number in a column named for what it
// is, NULL where the label showed none, and how the tax was taken.
std::string schemaV2() { return månadstabellen(2) + Komptabeller; }

// The third adds the tax years imported from Skatteverket's files: a row a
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
std::string schemaV3() { return schemaV2() + Skatteårstabeller; }

// The application_id each version is kept under.
std::int32_t programid(int version) { return version >= 2 ? ArkivetsProgramid : 0; }

// Every version of the archive this build can use, with the statements that
// make its tables. An archive of any other version, or whose schema is not
// exactly what its version's statements make, is refused untouched.
struct Schemaversion {
  int version;
  std::string (*tabeller)();
};
constexpr std::array<Schemaversion, 3> KändaVersioner = {{{1, &schemaV1}, {2, &schemaV2}, {3, &schemaV3}}};
static_assert(KändaVersioner.back().version == Arkivversion, "a new archive is made in the newest version");

const Schemaversion* kändVersion(int version) {
  for (const auto& v : KändaVersioner)
    if (v.version == version) return &v;
  return nullptr;
}

// What sqlite_master holds: type, name, table and statement of each object.
using Schemarad = std::array<std::string, 4>;
constexpr const char* Schemafråga =
    "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master ORDER BY type, name";

// The schema as SQLite itself records the version's statements, made once in
// memory: the file must hold that and nothing else, no trigger, view, index
// or table of anyone else's.
const std::vector<Schemarad>& förväntatSchema(const Schemaversion& v) {
  static std::mutex lås;
  static std::vector<std::pair<int, std::vector<Schemarad>>> gjorda;
  std::lock_guard<std::mutex> l(lås);
  for (const auto& [version, rader] : gjorda)
    if (version == v.version) return rader;
  std::vector<Schemarad> rader;
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, v.tabeller().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, Schemafråga, -1, &s, nullptr) != SQLITE_OK)
    throw std::logic_error("the archive's own schema cannot be made");
  while (sqlite3_step(s) == SQLITE_ROW) {
    Schemarad r;
    for (int k = 0; k < 4; ++k)
      r[static_cast<std::size_t>(k)] = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    rader.push_back(r);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return gjorda.emplace_back(v.version, std::move(rader)).second;
}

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
  if (version > KändaVersioner.back().version) nyare(a);
  const Schemaversion* v = kändVersion(version);
  if (!v || id != programid(version) || rader != förväntatSchema(*v)) främmande(a);
  return version;
}

// The first version's figures, the value labels' texts, read back into
// the columns of the second; a text that is no figure stops the whole
// change.
void frånFörsta(Anslutning& a) {
  a.kör("ALTER TABLE manader RENAME TO manader_v1");
  a.kör(månadstabellen(2));
  const std::string kolumner = kolumnnamn(1);
  // The first version knew the percent only; the tables then are those
  // of the month's own year.
  a.kör("INSERT INTO manader (" + kolumner + ", skattetabell, skatt_tabell, skatt_kolumn, skatt_ar) SELECT " +
        kolumner + ", 0, 33, 1, ar FROM manader_v1");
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
    if (k.ärFigur()) figurer.push_back(&k);
  std::string sql = "UPDATE manader SET ";
  for (const auto* k : figurer) sql += (k == figurer.front() ? "" : ", ") + k->namn + " = ?";
  sql += " WHERE ar = ? AND manad = ?";
  Sats u(a, sql.c_str());
  for (auto& [månad, m] : månader) {
    int n = 1;
    for (const auto* k : figurer) bindKolumn(u, n++, *k, m);
    u.bind(n, månad.år).bind(n + 1, månad.månad).körKlart();
  }
  a.kör("DROP TABLE etiketter; DROP TABLE manader_v1");
}

// Each older version is brought one step at a time, all in the one
// transaction: a step that fails leaves the file as it was.
void förOver(Anslutning& a, int version) {
  if (version < 2) frånFörsta(a);
  // The third only adds the tax years' tables, empty.
  a.kör(std::string(Skatteårstabeller) + "PRAGMA user_version = " + std::to_string(Arkivversion) +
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

std::string arkivetsTabeller() { return KändaVersioner.back().tabeller(); }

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
