#include "arkiv/Månadsarkiv.h"

#include <sqlite3.h>

#include <array>
#include <memory>
#include <set>
#include <system_error>

#include "common/mappregler.h"
#include "common/postfil.h"

namespace lönvimra {

namespace {

// The hour and day boxes' columns, in the order of Månadsinmatning::rutor.
constexpr std::array<const char*, AntalMånadsrutor> Rutkolumner = {
    "vard_peng",          "vard_komp",        "fri_vard_peng",
    "fri_vard_komp",      "sondag_peng",      "sondag_komp",
    "vard_prod_peng",     "vard_prod_komp",   "fri_vard_prod_peng",
    "fri_vard_prod_komp", "sondag_prod_peng", "sondag_prod_komp",
    "hem_tidigare",       "karens",           "sjuk_hemma",
    "varda_barn"};

std::string rutkolumner(const char* efter) {
  std::string s;
  for (const char* k : Rutkolumner) s += std::string(", ") + k + efter;
  return s;
}

std::string schema() {
  return "CREATE TABLE manader (\n"
         "  ar INTEGER NOT NULL,\n"
         "  manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12),\n"
         "  arbetsplats INTEGER NOT NULL,\n"
         "  avgrupp_index INTEGER NOT NULL, avgrupp_text TEXT NOT NULL,\n"
         "  att_index INTEGER NOT NULL, att_text TEXT NOT NULL,\n"
         "  resultatlon INTEGER NOT NULL, fackavgift INTEGER NOT NULL, vvk INTEGER NOT NULL,\n"
         "  skatt_procent INTEGER NOT NULL" +
         rutkolumner(" TEXT NOT NULL") +
         ",\n"
         "  sparad TEXT NOT NULL,\n"
         "  PRIMARY KEY (ar, manad));\n"
         "CREATE TABLE etiketter (\n"
         "  ar INTEGER NOT NULL, manad INTEGER NOT NULL, etikett TEXT NOT NULL, text TEXT NOT NULL,\n"
         "  PRIMARY KEY (ar, manad, etikett));\n"
         "CREATE TABLE komp_uttag (\n"
         "  ar INTEGER NOT NULL, manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12), timmar REAL NOT NULL,\n"
         "  PRIMARY KEY (ar, manad));\n"
         "CREATE TABLE komp_ingaende (ar INTEGER PRIMARY KEY, timmar REAL NOT NULL);\n"
         "PRAGMA user_version = " +
         std::to_string(Arkivversion) + ";\n";
}

struct Stängning {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Avslut {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// One use of the archive: opened, checked, used and closed within one call,
// so that no lock is held between the worker's actions.
class Anslutning {
 public:
  // nullopt inside: the file does not exist and was not to be created.
  Anslutning(const std::filesystem::path& fil, bool skriva) : fil_(fil) {
    // The settings files' rule for links holds here too: a link another user
    // planted, or one to a device or FIFO, is refused before SQLite sees it.
    Filmål mål;
    if (int e = säkertMål(fil, mål))
      throw Arkivfel("Månadsarkivet " + fil.string() + " kan inte öppnas (" + systemtext(e) +
                     "). Filen har lämnats orörd.");
    if (!skriva && !mål.finns) return;
    sqlite3* db = nullptr;
    const int flaggor = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (skriva ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(mål.väg.c_str(), &db, flaggor, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) fel_(rc);
    // Another copy of the program may be saving this very moment.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_extended_result_codes(db, 1);

    const int version = heltal("PRAGMA user_version");
    if (version > Arkivversion) nyare();
    if (version == 0 && heltal("SELECT count(*) FROM sqlite_master") > 0) skadad();
    tomt_ = version == 0;
  }

  explicit operator bool() const { return db_ != nullptr; }
  bool tomt() const { return tomt_; }

  // Runs the steps in one transaction that takes the write lock at once;
  // anything that fails rolls the whole change back.
  template <class F>
  void transaktion(F&& steg) {
    // A damaged file is never written into: SQLite could spread the damage.
    kör("BEGIN IMMEDIATE");
    try {
      // Looked at again under the lock: another copy may have made the
      // tables since the file was opened.
      const int version = heltal("PRAGMA user_version");
      if (version > Arkivversion) nyare();
      if (version == 0) {
        if (heltal("SELECT count(*) FROM sqlite_master") > 0) skadad();
        kör(schema());
      } else if (text("PRAGMA quick_check") != "ok") {
        skadad();
      }
      steg();
      kör("COMMIT");
    } catch (...) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
    tomt_ = false;
  }

  void kör(const std::string& sql) {
    char* text = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &text);
    sqlite3_free(text);
    if (rc != SQLITE_OK) fel_(rc);
  }

  class Sats {
   public:
    Sats(Anslutning& a, const char* sql) : a_(a) {
      sqlite3_stmt* s = nullptr;
      if (int rc = sqlite3_prepare_v2(a.db_.get(), sql, -1, &s, nullptr); rc != SQLITE_OK) a.fel_(rc);
      s_.reset(s);
    }
    Sats& bind(int i, int v) {
      sqlite3_bind_int(s_.get(), i, v);
      return *this;
    }
    Sats& bind(int i, double v) {
      sqlite3_bind_double(s_.get(), i, v);
      return *this;
    }
    Sats& bind(int i, const std::string& v) {
      sqlite3_bind_text(s_.get(), i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return *this;
    }
    // True while there is a row.
    bool steg() {
      const int rc = sqlite3_step(s_.get());
      if (rc == SQLITE_ROW) return true;
      if (rc != SQLITE_DONE) a_.fel_(rc);
      return false;
    }
    void körKlart() {
      while (steg()) {
      }
      sqlite3_reset(s_.get());
      sqlite3_clear_bindings(s_.get());
    }
    int heltal(int k) const { return sqlite3_column_int(s_.get(), k); }
    double tal(int k) const { return sqlite3_column_double(s_.get(), k); }
    std::string text(int k) const {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_.get(), k));
      return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s_.get(), k))) : std::string();
    }

   private:
    Anslutning& a_;
    std::unique_ptr<sqlite3_stmt, Avslut> s_;
  };

 private:
  int heltal(const char* sql) {
    Sats s(*this, sql);
    return s.steg() ? s.heltal(0) : 0;
  }
  std::string text(const char* sql) {
    Sats s(*this, sql);
    return s.steg() ? s.text(0) : std::string();
  }

  [[noreturn]] void nyare() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() +
                   " kommer från en nyare version av Lön Vimra och kan inte användas här. Filen har lämnats orörd.");
  }

  [[noreturn]] void skadad() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() +
                   " är skadat eller inget månadsarkiv och kan inte användas. Filen har lämnats orörd.");
  }

  [[noreturn]] void fel_(int rc) const {
    const std::string namn = fil_.string();
    switch (rc & 0xff) {
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB: skadad();
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        throw Arkivfel("Månadsarkivet " + namn +
                       " används just nu av ett annat program. Försök igen om en stund; filen har lämnats orörd.");
      default: break;
    }
    std::string orsak;
    switch (rc & 0xff) {
      case SQLITE_READONLY: orsak = "filen eller mappen är skrivskyddad"; break;
      case SQLITE_FULL: orsak = "disken är full"; break;
      case SQLITE_CANTOPEN: orsak = "filen kan inte öppnas eller skapas i mappen"; break;
      default: orsak = sqlite3_errstr(rc); break;
    }
    if (const int sys = db_ ? sqlite3_system_errno(db_.get()) : 0; sys != 0) orsak += ": " + systemtext(sys);
    throw Arkivfel("Månadsarkivet " + namn + " kan inte skapas eller skrivas (" + orsak +
                   "). Resten av programmet fungerar som vanligt.");
  }

  std::filesystem::path fil_;
  std::unique_ptr<sqlite3, Stängning> db_;
  bool tomt_ = true;
};

std::string väljMånadskolumner() {
  return "SELECT ar, manad, arbetsplats, avgrupp_index, avgrupp_text, att_index, att_text, resultatlon, "
         "fackavgift, vvk, skatt_procent" +
         rutkolumner("") + ", sparad FROM manader";
}

Sparadmånad läsRad(const Anslutning::Sats& s) {
  Sparadmånad m;
  m.månad = {s.heltal(0), s.heltal(1)};
  auto& in = m.inmatning;
  in.plats = s.heltal(2);
  in.avIndex = s.heltal(3);
  in.avText = s.text(4);
  in.attIndex = s.heltal(5);
  in.attText = s.text(6);
  in.resultat = s.heltal(7);
  in.fack = s.heltal(8);
  in.vvk = s.heltal(9);
  in.skatt = s.heltal(10);
  for (std::size_t i = 0; i < in.rutor.size(); ++i) in.rutor[i] = s.text(11 + static_cast<int>(i));
  m.sparad = s.text(11 + static_cast<int>(in.rutor.size()));
  return m;
}

void läsEtiketter(Anslutning& a, Sparadmånad& m) {
  Anslutning::Sats s(a, "SELECT etikett, text FROM etiketter WHERE ar = ? AND manad = ? ORDER BY rowid");
  s.bind(1, m.månad.år).bind(2, m.månad.månad);
  while (s.steg()) m.etiketter.emplace_back(s.text(0), s.text(1));
}

// A year before the one shown lends it only its comp-time balance, which
// needs no more of its months than the comp earned.
Årsdata läsÅret(Anslutning& a, int år, bool baraKomp = false) {
  Årsdata d;
  d.år = år;
  if (baraKomp) {
    Anslutning::Sats s(a,
                       "SELECT m.manad, e.text FROM manader m LEFT JOIN etiketter e ON e.ar = m.ar AND "
                       "e.manad = m.manad AND e.etikett = 'lblTimmarKomp' WHERE m.ar = ? ORDER BY m.manad");
    s.bind(1, år);
    while (s.steg()) {
      Sparadmånad m;
      m.månad = {år, s.heltal(0)};
      m.etiketter.emplace_back("lblTimmarKomp", s.text(1));
      d.månader.push_back(std::move(m));
    }
  } else {
    const std::string sql = väljMånadskolumner() + " WHERE ar = ? ORDER BY manad";
    Anslutning::Sats s(a, sql.c_str());
    s.bind(1, år);
    while (s.steg()) d.månader.push_back(läsRad(s));
    for (auto& m : d.månader) läsEtiketter(a, m);
  }
  Anslutning::Sats k(a, "SELECT manad, timmar FROM komp_uttag WHERE ar = ?");
  k.bind(1, år);
  while (k.steg()) d.kompUttag[k.heltal(0)] = k.tal(1);
  Anslutning::Sats i(a, "SELECT timmar FROM komp_ingaende WHERE ar = ?");
  i.bind(1, år);
  if (i.steg()) d.ingående = i.tal(0);
  return d;
}

}  // namespace

std::optional<Sparadmånad> Månadsarkiv::läs(Månad m) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return std::nullopt;
  const std::string sql = väljMånadskolumner() + " WHERE ar = ? AND manad = ?";
  Anslutning::Sats s(a, sql.c_str());
  s.bind(1, m.år).bind(2, m.månad);
  if (!s.steg()) return std::nullopt;
  Sparadmånad post = läsRad(s);
  läsEtiketter(a, post);
  return post;
}

bool Månadsarkiv::finns(Månad m) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return false;
  Anslutning::Sats s(a, "SELECT 1 FROM manader WHERE ar = ? AND manad = ?");
  s.bind(1, m.år).bind(2, m.månad);
  return s.steg();
}

std::vector<Månad> Månadsarkiv::månader() const {
  std::vector<Månad> ut;
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return ut;
  Anslutning::Sats s(a, "SELECT ar, manad FROM manader ORDER BY ar DESC, manad DESC");
  while (s.steg()) ut.push_back({s.heltal(0), s.heltal(1)});
  return ut;
}

Årsdata Månadsarkiv::läsÅr(int år) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) {
    Årsdata d;
    d.år = år;
    return d;
  }
  return läsÅret(a, år);
}

std::vector<Årsdata> Månadsarkiv::läsÅrMedFöregående(int år) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) {
    std::vector<Årsdata> ut(1);
    ut.front().år = år;
    return ut;
  }
  std::set<int> hålls;
  Anslutning::Sats s(a, "SELECT ar FROM manader UNION SELECT ar FROM komp_uttag UNION SELECT ar FROM komp_ingaende");
  while (s.steg()) hålls.insert(s.heltal(0));
  int första = år;
  while (första > 1 && hålls.count(första - 1)) --första;
  std::vector<Årsdata> ut;
  for (int y = första; y <= år; ++y) ut.push_back(läsÅret(a, y, y < år));
  return ut;
}

void Månadsarkiv::spara(const Sparadmånad& m) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    const auto& in = m.inmatning;
    std::string frågetecken;
    for (std::size_t i = 0; i < in.rutor.size(); ++i) frågetecken += ", ?";
    const std::string sql =
        "INSERT OR REPLACE INTO manader (ar, manad, arbetsplats, avgrupp_index, avgrupp_text, att_index, att_text, "
        "resultatlon, fackavgift, vvk, skatt_procent" +
        rutkolumner("") + ", sparad) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?" + frågetecken + ", ?)";
    Anslutning::Sats s(a, sql.c_str());
    s.bind(1, m.månad.år).bind(2, m.månad.månad).bind(3, in.plats).bind(4, in.avIndex).bind(5, in.avText);
    s.bind(6, in.attIndex).bind(7, in.attText).bind(8, in.resultat).bind(9, in.fack).bind(10, in.vvk);
    s.bind(11, in.skatt);
    int n = 12;
    for (const auto& t : in.rutor) s.bind(n++, t);
    s.bind(n, m.sparad);
    s.körKlart();

    Anslutning::Sats bort(a, "DELETE FROM etiketter WHERE ar = ? AND manad = ?");
    bort.bind(1, m.månad.år).bind(2, m.månad.månad).körKlart();
    Anslutning::Sats e(a, "INSERT INTO etiketter (ar, manad, etikett, text) VALUES (?, ?, ?, ?)");
    for (const auto& [namn, text] : m.etiketter)
      e.bind(1, m.månad.år).bind(2, m.månad.månad).bind(3, namn).bind(4, text).körKlart();
  });
}

void Månadsarkiv::taBort(Månad m) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    for (const char* sql :
         {"DELETE FROM manader WHERE ar = ? AND manad = ?", "DELETE FROM etiketter WHERE ar = ? AND manad = ?",
          "DELETE FROM komp_uttag WHERE ar = ? AND manad = ?"}) {
      Anslutning::Sats s(a, sql);
      s.bind(1, m.år).bind(2, m.månad).körKlart();
    }
  });
}

void Månadsarkiv::sättKompUttag(Månad m, double timmar) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    Anslutning::Sats s(a, timmar == 0 ? "DELETE FROM komp_uttag WHERE ar = ? AND manad = ?"
                                      : "INSERT OR REPLACE INTO komp_uttag (ar, manad, timmar) VALUES (?, ?, ?)");
    s.bind(1, m.år).bind(2, m.månad);
    if (timmar != 0) s.bind(3, timmar);
    s.körKlart();
  });
}

void Månadsarkiv::sättIngående(int år, double timmar) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    Anslutning::Sats s(a, timmar == 0 ? "DELETE FROM komp_ingaende WHERE ar = ?"
                                      : "INSERT OR REPLACE INTO komp_ingaende (ar, timmar) VALUES (?, ?)");
    s.bind(1, år);
    if (timmar != 0) s.bind(2, timmar);
    s.körKlart();
  });
}

}  // namespace lönvimra
