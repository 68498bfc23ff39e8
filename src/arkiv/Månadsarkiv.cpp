#include "arkiv/Månadsarkiv.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include "arkiv/Årstabell.h"
#include "common/mappregler.h"
#include "common/postfil.h"

// trusted_schema, which keeps what a file's schema holds from calling the
// program's functions, came with SQLite 3.31, and the STRICT tables the tax
// years are kept in with 3.37.
#if SQLITE_VERSION_NUMBER < 3037000
#error "the month archive needs SQLite 3.37 or newer"
#endif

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

// The tables both versions share: the hours taken out and the balances
// brought in.
constexpr const char* Komptabeller =
    "CREATE TABLE komp_uttag (\n"
    "  ar INTEGER NOT NULL, manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12), timmar REAL NOT NULL,\n"
    "  PRIMARY KEY (ar, manad));\n"
    "CREATE TABLE komp_ingaende (ar INTEGER PRIMARY KEY, timmar REAL NOT NULL);\n";

std::string inmatningskolumner() {
  return "  ar INTEGER NOT NULL,\n"
         "  manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12),\n"
         "  arbetsplats INTEGER NOT NULL,\n"
         "  avgrupp_index INTEGER NOT NULL, avgrupp_text TEXT NOT NULL,\n"
         "  att_index INTEGER NOT NULL, att_text TEXT NOT NULL,\n"
         "  resultatlon INTEGER NOT NULL, fackavgift INTEGER NOT NULL, vvk INTEGER NOT NULL,\n"
         "  skatt_procent INTEGER NOT NULL" +
         rutkolumner(" TEXT NOT NULL") +
         ",\n"
         "  sparad TEXT NOT NULL,\n";
}

// The first version kept each value label's text under the label's name.
std::string schemaV1() {
  return "CREATE TABLE manader (\n" + inmatningskolumner() +
         "  PRIMARY KEY (ar, manad));\n"
         "CREATE TABLE etiketter (\n"
         "  ar INTEGER NOT NULL, manad INTEGER NOT NULL, etikett TEXT NOT NULL, text TEXT NOT NULL,\n"
         "  PRIMARY KEY (ar, manad, etikett));\n" +
         Komptabeller;
}

const char* sqltyp(Enhet e) {
  switch (e) {
    case Enhet::Öre:
    case Enhet::Procent: return " INTEGER";
    case Enhet::Timmar: return " REAL";
  }
  return "";
}

// How the month's tax was taken: by the percent or a table, the table and
// its column, and the year whose tables were used.
constexpr const char* Skattekolumner =
    "  skattetabell INTEGER NOT NULL CHECK (skattetabell IN (0, 1)),\n"
    "  skatt_tabell INTEGER NOT NULL CHECK (skatt_tabell BETWEEN 29 AND 42),\n"
    "  skatt_kolumn INTEGER NOT NULL CHECK (skatt_kolumn BETWEEN 1 AND 6),\n"
    "  skatt_ar INTEGER NOT NULL,\n";
constexpr const char* VäljSkatt = ", skattetabell, skatt_tabell, skatt_kolumn, skatt_ar";

// The second keeps each figure as a number in a column named for what it
// is; NULL where the label showed none.
std::string månaderV2() {
  std::string figurer;
  for (const auto& f : Figurkolumner) figurer += std::string("  ") + f.kolumn + sqltyp(f.enhet) + ",\n";
  return "CREATE TABLE manader (\n" + inmatningskolumner() + figurer + Skattekolumner + "  PRIMARY KEY (ar, manad));\n";
}
std::string schemaV2() { return månaderV2() + Komptabeller; }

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

// The columns of a month's inputs, as both versions keep them.
std::string väljInmatning() {
  return "ar, manad, arbetsplats, avgrupp_index, avgrupp_text, att_index, att_text, resultatlon, fackavgift, vvk, "
         "skatt_procent" +
         rutkolumner("") + ", sparad";
}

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

// The folder rules for every file the database keeps: a regular file that
// belongs to the user the program runs as or to the owner of its folder. A
// journal another user left beside the archive in a shared folder would be
// played back into it; an archive another user made would take the worker's
// months where that user can read them.
std::optional<std::string> brottMotMappreglerna(const std::string& väg, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return väg + " är ingen vanlig fil";
  if (ägarenGårAttLitaPå(väg, st.st_uid)) return std::nullopt;
  return väg + " tillhör en annan användare";
}

// The files SQLite keeps beside the archive while it works.
constexpr std::array<const char*, 4> Databasfiler = {"", "-journal", "-wal", "-shm"};

std::optional<std::string> brottBlandDatabasfilerna(const std::string& arkiv) {
  for (const char* slut : Databasfiler) {
    const std::string väg = arkiv + slut;
    struct stat st;
    if (::lstat(väg.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return väg + ": " + systemtext(errno);
    }
    if (auto brott = brottMotMappreglerna(väg, st)) return brott;
  }
  return std::nullopt;
}

// The same rule where SQLite opens a file, on the very file it opened: what
// another user swaps in after the check above is refused there too, and no
// open waits for the other end of a FIFO. Only the archive's own files are
// looked at; `bevakad` names the archive of the connection this thread uses.
using Öppning = int (*)(const char*, int, int);
Öppning systemetsÖppning = nullptr;
thread_local const std::string* bevakad = nullptr;
thread_local std::string vägrad;  // why the last open was refused

int öppnaBevakad(const char* väg, int flaggor, int läge) {
  if (!bevakad || std::string_view(väg).substr(0, bevakad->size()) != *bevakad)
    return systemetsÖppning(väg, flaggor, läge);
  const int fd = systemetsÖppning(väg, flaggor | O_NOFOLLOW | O_NONBLOCK, läge);
  if (fd < 0) {
    if (errno == ELOOP) {
      vägrad = std::string(väg) + " är ingen vanlig fil";
      errno = EACCES;
    }
    return fd;
  }
  struct stat st;
  std::optional<std::string> brott =
      ::fstat(fd, &st) == 0 ? brottMotMappreglerna(väg, st) : std::string(väg) + ": " + systemtext(errno);
  if (!brott) return fd;
  ::close(fd);
  vägrad = *brott;
  errno = EACCES;
  return -1;
}

void bevakaÖppningar() {
  static std::once_flag en;
  std::call_once(en, [] {
    sqlite3_initialize();
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return;
    systemetsÖppning = reinterpret_cast<Öppning>(vfs->xGetSystemCall(vfs, "open"));
    if (systemetsÖppning) vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&öppnaBevakad));
  });
}

class Bevakning {
 public:
  explicit Bevakning(const std::string& arkiv) : förut_(bevakad) {
    bevakad = &arkiv;
    vägrad.clear();
  }
  ~Bevakning() { bevakad = förut_; }
  Bevakning(const Bevakning&) = delete;
  Bevakning& operator=(const Bevakning&) = delete;

 private:
  const std::string* förut_;
};

// A write beyond the file-size limit raises SIGXFSZ, which would end the
// program in the middle of a transaction and leave its journal behind. Held
// back while SQLite writes, the write fails with EFBIG instead, SQLite rolls
// back, and the pending signal is taken back before it is let through.
class UtanStoppsignal {
 public:
  UtanStoppsignal() {
    sigemptyset(&xfsz_);
    sigaddset(&xfsz_, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &xfsz_, &förut_);
  }
  ~UtanStoppsignal() {
    sigset_t väntar;
    if (!sigismember(&förut_, SIGXFSZ) && ::sigpending(&väntar) == 0 && sigismember(&väntar, SIGXFSZ)) {
      const timespec genast{0, 0};
      ::sigtimedwait(&xfsz_, nullptr, &genast);
    }
    ::pthread_sigmask(SIG_SETMASK, &förut_, nullptr);
  }
  UtanStoppsignal(const UtanStoppsignal&) = delete;
  UtanStoppsignal& operator=(const UtanStoppsignal&) = delete;

 private:
  sigset_t xfsz_, förut_;
};

// The longest text or row the archive takes: far beyond any the program
// writes, short of what would take the memory.
constexpr int Längdgräns = 2'000'000;
constexpr long Steggräns = ArkivetsSteggräns;

int räknaSteg(void* steg) { return ++*static_cast<long*>(steg) > Steggräns; }

constexpr const char* Storleksgräns = "filen skulle bli större än programmet får skriva";

// The limit on the size of a file the program writes (ulimit -f).
rlim_t storleksgräns() {
  struct rlimit gräns;
  return ::getrlimit(RLIMIT_FSIZE, &gräns) == 0 ? gräns.rlim_cur : RLIM_INFINITY;
}

// "file:" and the path with every byte but the plainest escaped.
std::string uri(const std::string& väg) {
  std::string ut = "file:";
  for (unsigned char c : väg) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
        c == '-' || c == '_') {
      ut += static_cast<char>(c);
    } else {
      static constexpr char Hex[] = "0123456789ABCDEF";
      ut += '%';
      ut += Hex[c >> 4];
      ut += Hex[c & 15];
    }
  }
  return ut;
}

struct Stängning {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Avslut {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// A read-only folder keeps SQLite from making the shared-memory file an
// archive in WAL mode needs.
struct WalISkrivskyddadMapp {};

// Another program may have switched the archive to WAL mode, which the
// file's header tells (its bytes 18 and 19 are 2).
bool walLäge(const std::string& väg) {
  const int fd = ::open(väg.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char huvud[20] = {};
  const bool wal =
      ::pread(fd, huvud, sizeof huvud, 0) == static_cast<ssize_t>(sizeof huvud) && huvud[18] == 2 && huvud[19] == 2;
  ::close(fd);
  return wal;
}

// One use of the archive: opened, checked, used and closed within one call,
// so that no lock is held between the worker's actions.
class Anslutning {
 public:
  // nullopt inside: the file does not exist and was not to be created.
  Anslutning(const std::filesystem::path& fil, bool skriva) : fil_(fil), skriva_(skriva) {
    // The settings files' rule for links holds here too: a link another user
    // planted, or one to a device or FIFO, is refused before SQLite sees it.
    Filmål mål;
    if (int e = säkertMål(fil, mål)) kanInteÖppnas(systemtext(e));
    if (!skriva && !mål.finns) return;
    väg_ = mål.väg.string();
    if (auto brott = brottBlandDatabasfilerna(väg_)) kanInteÖppnas(*brott);
    bevakaÖppningar();
    bevakning_.emplace(väg_);
    öppna(väg_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (skriva ? SQLITE_OPEN_CREATE : 0));
    skapad_ = skriva && !mål.finns;
    if (skapad_) geMappensÄgare();
    if (skriva) return;
    // A read sees the version and the schema, and then the months, as one
    // state of the file, however another copy saves meanwhile.
    try {
      läsTransaktion();
    } catch (const WalISkrivskyddadMapp&) {
      // Nothing can have been written beside a file in a folder nobody may
      // write in, unless a WAL file is already there.
      struct stat st;
      if (::stat((väg_ + "-wal").c_str(), &st) == 0 && st.st_size > 0)
        throw Arkivfel("Månadsarkivet " + fil_.string() +
                       " har ställts om till WAL-läge av ett annat program, och dess ändringar i " + väg_ +
                       "-wal kan inte läsas eftersom mappen är skrivskyddad. Filen har lämnats orörd.");
      db_.reset();
      oföränderlig_ = true;
      öppna(uri(väg_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      läsTransaktion();
    }
  }

  ~Anslutning() {
    if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }

  explicit operator bool() const { return db_ != nullptr; }
  bool tomt() const { return tomt_; }

  // The read's state of the file, copied page by page into memory within
  // its own transaction, so that another copy's save meanwhile is either
  // all in it or not at all. Damage is never carried on into a copy.
  std::vector<std::uint8_t> somDatabas() {
    if (text("PRAGMA integrity_check(1)") != "ok") skadad();
    sqlite3* m = nullptr;
    const int öppnad = sqlite3_open_v2(":memory:", &m, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, Stängning> minne(m);
    if (öppnad != SQLITE_OK) fel_(öppnad);
    sqlite3_backup* b = sqlite3_backup_init(m, "main", db_.get(), "main");
    if (!b) fel_(sqlite3_extended_errcode(m));
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) fel_(rc);
    sqlite3_int64 n = 0;
    unsigned char* bytes = sqlite3_serialize(m, "main", &n, 0);
    if (!bytes) fel_(SQLITE_NOMEM);
    std::vector<std::uint8_t> ut(bytes, bytes + n);
    sqlite3_free(bytes);
    // Bytes 18 and 19 of the header name the journal's kind: the copy keeps
    // a journal beside itself as the archive does, whatever mode another
    // program may have switched the archive to.
    if (ut.size() > 19) ut[18] = ut[19] = 1;
    return ut;
  }
  // A failure of a text too long belongs to this month, not to the archive.
  void gällerMånad(const Månadsarkiv& a, Månad m) {
    arkiv_ = &a;
    månad_ = m;
  }

  // Runs the steps in one transaction that takes the write lock at once;
  // anything that fails rolls the whole change back.
  template <class F>
  void transaktion(F&& steg) {
    kör("BEGIN IMMEDIATE");
    try {
      inomStorleksgränsen();
      // Looked at under the lock: another copy may have made the tables
      // since the file was opened.
      granska();
      if (tomt_) {
        kör(KändaVersioner.back().tabeller());
        kör("PRAGMA user_version = " + std::to_string(Arkivversion));
        kör("PRAGMA application_id = " + std::to_string(ArkivetsProgramid));
      } else {
        // A damaged file is never written into: SQLite could spread the
        // damage, as a second row under a month whose index was lost.
        if (text("PRAGMA integrity_check(1)") != "ok") skadad();
        if (version_ < Arkivversion) förOver();
      }
      steg();
      kör("COMMIT");
    } catch (...) {
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      // An archive this use made and could not fill holds nothing: no empty
      // file is left behind to be taken for the worker's archive.
      struct stat st;
      if (skapad_ && ::lstat(väg_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) {
        db_.reset();
        ::unlink(väg_.c_str());
      }
      throw;
    }
    tomt_ = false;
    skapad_ = false;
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
    Sats& bind(int i, const std::optional<int>& v) {
      if (v)
        sqlite3_bind_int(s_.get(), i, *v);
      else
        sqlite3_bind_null(s_.get(), i);
      return *this;
    }
    Sats& bind(int i, double v) {
      sqlite3_bind_double(s_.get(), i, v);
      return *this;
    }
    // NULL for no figure; kronor as whole öre.
    Sats& bind(int i, Enhet e, const std::optional<double>& v) {
      if (!v)
        sqlite3_bind_null(s_.get(), i);
      else if (e == Enhet::Öre)
        sqlite3_bind_int64(s_.get(), i, tillÖre(*v));
      else
        sqlite3_bind_double(s_.get(), i, *v);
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
    // Held to the range of an int, so a figure beyond it stays beyond every
    // rule that checks it.
    int heltal(int k) const {
      return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s_.get(), k), INT_MIN, INT_MAX));
    }
    double tal(int k) const { return sqlite3_column_double(s_.get(), k); }
    std::optional<sqlite3_int64> stortHeltal(int k) const {
      if (sqlite3_column_type(s_.get(), k) == SQLITE_NULL) return std::nullopt;
      return sqlite3_column_int64(s_.get(), k);
    }
    std::optional<double> figur(int k, Enhet e) const {
      if (sqlite3_column_type(s_.get(), k) == SQLITE_NULL) return std::nullopt;
      if (e != Enhet::Öre) return tal(k);
      return static_cast<double>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s_.get(), k), -HögstaÖre, HögstaÖre)) /
             100.0;
    }
    std::string text(int k) const {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_.get(), k));
      return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s_.get(), k))) : std::string();
    }

   private:
    Anslutning& a_;
    std::unique_ptr<sqlite3_stmt, Avslut> s_;
  };

 private:
  void öppna(const std::string& namn, int flaggor) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(namn.c_str(), &db, flaggor, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) fel_(rc);
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the program may be saving this very moment. A save
    // waits longer: it queues behind every other copy's save, each of which
    // checks the whole file and waits for the readers to finish.
    sqlite3_busy_timeout(db, skriva_ ? 5000 : 1000);
    // Nothing the file holds may do more than hold data: no planted trigger
    // or view runs, the schema cannot be written around SQLite, and no
    // statement, however strange the file, runs for ever or takes the memory.
    skyddaAnslutningen(db, steg_);
    kör("PRAGMA cell_size_check = ON");
  }

  // A new archive made by root in a user's folder is the user's, as the
  // settings files he saves there stay his.
  void geMappensÄgare() const {
    struct stat mapp;
    const auto namn = std::filesystem::path(väg_).parent_path();
    if (::geteuid() == 0 && ::stat(namn.empty() ? "." : namn.c_str(), &mapp) == 0 && mapp.st_uid != 0)
      (void)!::lchown(väg_.c_str(), mapp.st_uid, mapp.st_gid);
  }

  // SQLite can roll a failed write back only where it may write: a file
  // already as large as the limit on the size of the files the program
  // writes would be left half-written with its journal beside it.
  void inomStorleksgränsen() const {
    struct stat st;
    if (!minne_ && ::stat(väg_.c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) >= storleksgräns())
      kanInteSkrivas(std::string(Storleksgräns) + ": " + systemtext(EFBIG));
  }

  void läsTransaktion() {
    kör("BEGIN");
    granska();
    if (tomt_ || version_ == Arkivversion) return;
    // An archive of an older version is brought to this one before it is
    // read, in one transaction of its own; where nothing may be written, a
    // copy in memory is brought over and read instead.
    kör("ROLLBACK");
    if (kanSkrivas()) {
      transaktion([] {});
    } else {
      iMinnet();
    }
    kör("BEGIN");
    granska();
  }

  bool kanSkrivas() const {
    const auto mapp = std::filesystem::path(väg_).parent_path();
    return !oföränderlig_ && sqlite3_db_readonly(db_.get(), "main") == 0 && ::access(väg_.c_str(), W_OK) == 0 &&
           ::access(mapp.empty() ? "." : mapp.c_str(), W_OK) == 0;
  }

  void iMinnet() {
    std::unique_ptr<sqlite3, Stängning> fil = std::move(db_);
    öppna(":memory:", SQLITE_OPEN_READWRITE);
    minne_ = true;
    sqlite3_backup* b = sqlite3_backup_init(db_.get(), "main", fil.get(), "main");
    if (!b) fel_(sqlite3_extended_errcode(db_.get()));
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) fel_(rc);
    fil.reset();
    transaktion([] {});
  }

  // Each older version is brought one step at a time, all in the one
  // transaction: a step that fails leaves the file as it was.
  void förOver() {
    if (version_ < 2) frånFörsta();
    // The third only adds the tax years' tables, empty.
    kör(std::string(Skatteårstabeller) + "PRAGMA user_version = " + std::to_string(Arkivversion) +
        "; PRAGMA application_id = " + std::to_string(ArkivetsProgramid));
  }

  // The first version's figures, the value labels' texts, read back into
  // the columns of the second; a text that is no figure stops the whole
  // change.
  void frånFörsta() {
    kör("ALTER TABLE manader RENAME TO manader_v1");
    kör(månaderV2());
    const std::string kolumner = väljInmatning();
    // The first version knew the percent only; the tables then are those
    // of the month's own year.
    kör("INSERT INTO manader (" + kolumner + VäljSkatt + ") SELECT " + kolumner + ", 0, 33, 1, ar FROM manader_v1");
    std::map<std::pair<int, int>, Månadsfigurer> figurer;
    {
      Sats s(*this, "SELECT ar, manad, etikett, text FROM etiketter ORDER BY rowid");
      while (s.steg()) {
        const std::string etikett = s.text(2);
        const auto f = std::find_if(Figurkolumner.begin(), Figurkolumner.end(),
                                    [&](const Figurkolumn& k) { return etikett == k.etikett; });
        if (f == Figurkolumner.end()) continue;
        const std::string text = s.text(3);
        const auto figur = figurAvText(f->enhet, text);
        if (!figur)
          throw Arkivfel("Månadsarkivet " + fil_.string() +
                         " kan inte föras över till den här versionen av Lön Vimra: den sparade månaden " +
                         månadsnamn({s.heltal(0), s.heltal(1)}) + " visar \"" + text +
                         "\" där en siffra ska stå. Filen har lämnats orörd.");
        figurer[{s.heltal(0), s.heltal(1)}][static_cast<std::size_t>(f - Figurkolumner.begin())] = *figur;
      }
    }
    std::string sql = "UPDATE manader SET ";
    for (const auto& f : Figurkolumner) sql += std::string(&f == Figurkolumner.data() ? "" : ", ") + f.kolumn + " = ?";
    sql += " WHERE ar = ? AND manad = ?";
    Sats u(*this, sql.c_str());
    for (const auto& [månad, f] : figurer) {
      int n = 1;
      for (std::size_t i = 0; i < f.size(); ++i) u.bind(n++, Figurkolumner[i].enhet, f[i]);
      u.bind(n, månad.first).bind(n + 1, månad.second).körKlart();
    }
    kör("DROP TABLE etiketter; DROP TABLE manader_v1");
  }

  // The version and the schema, read within one transaction.
  void granska() {
    const int version = heltal("PRAGMA user_version");
    const int id = heltal("PRAGMA application_id");
    std::vector<Schemarad> rader;
    Sats s(*this, Schemafråga);
    while (s.steg()) rader.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
    // Another program's file, by its application_id, however empty.
    if (id != 0 && id != ArkivetsProgramid) främmande();
    tomt_ = version == 0 && rader.empty();
    if (tomt_) return;
    if (version > KändaVersioner.back().version) nyare();
    const Schemaversion* v = kändVersion(version);
    if (!v || id != programid(version) || rader != förväntatSchema(*v)) främmande();
    version_ = version;
  }

  int heltal(const char* sql) {
    Sats s(*this, sql);
    return s.steg() ? s.heltal(0) : 0;
  }
  std::string text(const char* sql) {
    Sats s(*this, sql);
    return s.steg() ? s.text(0) : std::string();
  }

  [[noreturn]] void kanInteÖppnas(const std::string& orsak) const {
    throw Arkivfel("Månadsarkivet " + fil_.string() + " kan inte öppnas (" + orsak + "). Filen har lämnats orörd.");
  }

  [[noreturn]] void nyare() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() +
                   " kommer från en nyare version av Lön Vimra och kan inte användas här. Filen har lämnats orörd.");
  }

  [[noreturn]] void främmande() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() +
                   " är inte ett månadsarkiv från Lön Vimra och kan inte användas. Filen har lämnats orörd.");
  }

  // The limit on the work of one use, met by a sound file: more data than
  // the program can check in time, not damage.
  [[noreturn]] void förStort() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() +
                   " är för stort för att läsas eller sparas i inom programmets gränser. Filen har lämnats orörd.");
  }

  [[noreturn]] void skadad() const {
    throw Arkivfel("Månadsarkivet " + fil_.string() + " är skadat och kan inte användas. Filen har lämnats orörd.");
  }

  [[noreturn]] void fel_(int rc) const {
    const std::string namn = fil_.string();
    const int sys = db_ ? sqlite3_system_errno(db_.get()) : 0;
    if (!skriva_ && !oföränderlig_ && vägrad.empty() &&
        (rc == SQLITE_READONLY_DIRECTORY || rc == SQLITE_READONLY_CANTINIT || (rc & 0xff) == SQLITE_CANTOPEN) &&
        walLäge(väg_))
      throw WalISkrivskyddadMapp{};
    switch (rc & 0xff) {
      case SQLITE_TOOBIG:
        if (arkiv_) arkiv_->skadadMånad(månad_);
        skadad();
      // The program's own statements fail on a file only when its header
      // or schema is beyond what SQLite can read.
      case SQLITE_ERROR:
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB: skadad();
      case SQLITE_INTERRUPT:
        if (steg_ > Steggräns) förStort();
        skadad();
      // A header that forbids writing, in a file and folder that allow it.
      case SQLITE_READONLY:
        if (rc == SQLITE_READONLY && ::access(väg_.c_str(), W_OK) == 0 &&
            ::access(std::filesystem::path(väg_).parent_path().c_str(), W_OK) == 0)
          skadad();
        break;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        throw Arkivfel("Månadsarkivet " + namn +
                       " används just nu av ett annat program. Försök igen om en stund; filen har lämnats orörd.");
      case SQLITE_CANTOPEN:
      case SQLITE_IOERR:
        if (!vägrad.empty()) kanInteÖppnas(vägrad);
        break;
      default: break;
    }
    // A write that meets the limit on file size fails whole (EFBIG, which
    // SQLite may not keep) or short, which SQLite takes for a full disk.
    const bool överGränsen =
        sys == EFBIG || (((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE) && storleksgräns() != RLIM_INFINITY);
    std::string orsak;
    switch (överGränsen ? SQLITE_FULL : rc & 0xff) {
      case SQLITE_READONLY: orsak = "filen eller mappen är skrivskyddad"; break;
      case SQLITE_FULL:
        orsak = överGränsen ? std::string(Storleksgräns) + ": " + systemtext(EFBIG) : "disken är full";
        break;
      case SQLITE_CANTOPEN: orsak = "filen kan inte öppnas eller skapas i mappen"; break;
      default: orsak = sqlite3_errstr(rc); break;
    }
    if (sys != 0 && !överGränsen) orsak += ": " + systemtext(sys);
    if (!skriva_) throw Arkivfel("Månadsarkivet " + namn + " kan inte läsas (" + orsak + "). Filen har lämnats orörd.");
    kanInteSkrivas(orsak);
  }

  [[noreturn]] void kanInteSkrivas(const std::string& orsak) const {
    throw Arkivfel("Månadsarkivet " + fil_.string() + " kan inte skapas eller skrivas (" + orsak +
                   "). Resten av programmet fungerar som vanligt.");
  }

  std::filesystem::path fil_;
  bool skriva_;
  // Also a read may write: it rolls back a save another copy left half
  // done, and closing the file may move a WAL file's pages into it.
  UtanStoppsignal utanStoppsignal_;
  std::string väg_;  // the file itself, once the safe links are followed
  std::optional<Bevakning> bevakning_;
  std::unique_ptr<sqlite3, Stängning> db_;
  long steg_ = 0;
  bool tomt_ = true;
  int version_ = 0;
  bool oföränderlig_ = false;
  bool skapad_ = false;  // made by this use, and not yet committed to
  bool minne_ = false;   // a copy in memory, brought to this version
  const Månadsarkiv* arkiv_ = nullptr;
  Månad månad_;
};

std::string väljMånadskolumner() {
  std::string sql = "SELECT " + väljInmatning();
  for (const auto& f : Figurkolumner) sql += std::string(", ") + f.kolumn;
  return sql + VäljSkatt + " FROM manader";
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
  int k = 11 + static_cast<int>(in.rutor.size());
  m.sparad = s.text(k++);
  for (std::size_t i = 0; i < Figurkolumner.size(); ++i) m.figurer[i] = s.figur(k++, Figurkolumner[i].enhet);
  in.skatteval.skattetabell = s.heltal(k++) != 0;
  in.skatteval.tabell = s.heltal(k++);
  in.skatteval.kolumn = s.heltal(k++);
  in.skatteår = s.heltal(k);
  return m;
}

// A year before the one shown lends it only its comp-time balance, which
// needs no more of its months than the comp earned.
Årsdata läsÅret(Anslutning& a, int år, bool baraKomp = false) {
  Årsdata d;
  d.år = år;
  if (baraKomp) {
    const std::size_t komp = *figurIndex("komp_timmar");
    Anslutning::Sats s(a, "SELECT manad, komp_timmar FROM manader WHERE ar = ? ORDER BY manad");
    s.bind(1, år);
    while (s.steg()) {
      Sparadmånad m;
      m.månad = {år, s.heltal(0)};
      m.figurer[komp] = s.figur(1, Enhet::Timmar);
      d.månader.push_back(std::move(m));
    }
  } else {
    const std::string sql = väljMånadskolumner() + " WHERE ar = ? ORDER BY manad";
    Anslutning::Sats s(a, sql.c_str());
    s.bind(1, år);
    while (s.steg()) d.månader.push_back(läsRad(s));
  }
  Anslutning::Sats k(a, "SELECT manad, timmar FROM komp_uttag WHERE ar = ?");
  k.bind(1, år);
  while (k.steg()) d.kompUttag[k.heltal(0)] = k.tal(1);
  Anslutning::Sats i(a, "SELECT timmar FROM komp_ingaende WHERE ar = ?");
  i.bind(1, år);
  if (i.steg()) d.ingående = i.tal(0);
  return d;
}

// A stored row as the record of Skatteverket's fixed-width file it was
// imported from, so that a year read back passes the very checks of an
// import: a value that does not fit its field makes a line of the wrong
// length, which they refuse. The columns: slag, tabell, fran, till, k1-k6.
// A band's figure as kept: NULL only where a file leaves it empty, and
// within the range a file can state.
std::optional<std::int32_t> bandtal(const Anslutning::Sats& s, int k) {
  const auto v = s.stortHeltal(k);
  if (!v || *v < 0 || *v > 999'999'999) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::optional<Skatteband> skatteband(const Anslutning::Sats& s) {
  Skatteband b;
  const std::string slag = s.text(0);
  if (slag != "B" && slag != "%") return std::nullopt;
  b.rad.procent = slag == "%";
  const auto tabell = bandtal(s, 1), från = bandtal(s, 2);
  if (!tabell || !från) return std::nullopt;
  b.tabell = *tabell;
  b.rad.från = *från;
  if (s.stortHeltal(3)) {
    const auto till = bandtal(s, 3);
    if (!till) return std::nullopt;
    b.rad.till = *till;
  } else {
    b.rad.till = Skatterad::Öppen;
  }
  for (int k = 0; k < AntalSkattekolumner; ++k) {
    const auto v = bandtal(s, 4 + k);
    if (!v) return std::nullopt;
    b.rad.kolumn[static_cast<std::size_t>(k)] = *v;
  }
  return b;
}

void taBortSkatteåret(Anslutning& a, int år) {
  for (const char* sql : {"DELETE FROM skatterad WHERE ar = ?", "DELETE FROM skattear WHERE ar = ?"}) {
    Anslutning::Sats s(a, sql);
    s.bind(1, år).körKlart();
  }
}

}  // namespace

void Månadsarkiv::skadadMånad(Månad m) const {
  throw Arkivfel("Den sparade månaden " + månadsnamn(m) + " i månadsarkivet " + fil_.string() +
                 " är skadad och kan inte öppnas. Filen har lämnats orörd, och de andra månaderna går att använda.");
}

std::string arkivetsTabeller() { return KändaVersioner.back().tabeller(); }

std::vector<std::uint8_t> Månadsarkiv::somDatabas() const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return {};
  return a.somDatabas();
}

std::optional<Sparadmånad> Månadsarkiv::läs(Månad m) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return std::nullopt;
  a.gällerMånad(*this, m);
  const std::string sql = väljMånadskolumner() + " WHERE ar = ? AND manad = ?";
  Anslutning::Sats s(a, sql.c_str());
  s.bind(1, m.år).bind(2, m.månad);
  if (!s.steg()) return std::nullopt;
  return läsRad(s);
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
    std::string kolumner = väljInmatning(), frågetecken = "?";
    for (const auto& f : Figurkolumner) kolumner += std::string(", ") + f.kolumn;
    kolumner += VäljSkatt;
    for (std::size_t i = 1; i < 16 + in.rutor.size() + Figurkolumner.size(); ++i) frågetecken += ", ?";
    const std::string sql = "INSERT OR REPLACE INTO manader (" + kolumner + ") VALUES (" + frågetecken + ")";
    Anslutning::Sats s(a, sql.c_str());
    s.bind(1, m.månad.år).bind(2, m.månad.månad).bind(3, in.plats).bind(4, in.avIndex).bind(5, in.avText);
    s.bind(6, in.attIndex).bind(7, in.attText).bind(8, in.resultat).bind(9, in.fack).bind(10, in.vvk);
    s.bind(11, in.skatt);
    int n = 12;
    for (const auto& t : in.rutor) s.bind(n++, t);
    s.bind(n++, m.sparad);
    for (std::size_t i = 0; i < Figurkolumner.size(); ++i) s.bind(n++, Figurkolumner[i].enhet, m.figurer[i]);
    s.bind(n, in.skatteval.skattetabell ? 1 : 0).bind(n + 1, in.skatteval.tabell);
    s.bind(n + 2, in.skatteval.kolumn).bind(n + 3, in.skatteår);
    s.körKlart();
  });
}

void Månadsarkiv::taBort(Månad m) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    for (const char* sql :
         {"DELETE FROM manader WHERE ar = ? AND manad = ?", "DELETE FROM komp_uttag WHERE ar = ? AND manad = ?"}) {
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

std::vector<int> Månadsarkiv::skatteår() const {
  std::vector<int> ut;
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return ut;
  Anslutning::Sats s(a, "SELECT ar FROM skattear ORDER BY ar");
  while (s.steg()) ut.push_back(s.heltal(0));
  return ut;
}

std::optional<Skattetabeller> Månadsarkiv::läsSkatteår(int år) const {
  Anslutning a(fil_, false);
  if (!a || a.tomt()) return std::nullopt;
  Anslutning::Sats n(a, "SELECT rader FROM skattear WHERE ar = ?");
  n.bind(1, år);
  if (!n.steg()) return std::nullopt;
  const auto rader = n.stortHeltal(0);
  std::vector<Skatteband> band;
  Anslutning::Sats s(a,
                     "SELECT slag, tabell, fran, till, k1, k2, k3, k4, k5, k6 FROM skatterad WHERE ar = ? "
                     "ORDER BY tabell, fran");
  s.bind(1, år);
  while (s.steg()) {
    auto b = skatteband(s);
    if (!b) return std::nullopt;
    band.push_back(*b);
  }
  // The bands as numbers, through the checks an import makes of them, so
  // that what an import took, in any of its forms, comes back.
  try {
    Skattetabeller t = skattetabellerAvBand(år, band);
    if (rader && static_cast<sqlite3_int64>(t.antalRader()) == *rader) return t;
  } catch (const Skattetabellfel&) {
    // What no import would take is no year's tables.
  }
  return std::nullopt;
}

void Månadsarkiv::sparaSkatteår(const Skattetabeller& t) {
  Anslutning a(fil_, true);
  a.transaktion([&] {
    taBortSkatteåret(a, t.år());
    Anslutning::Sats år(a, "INSERT INTO skattear (ar, rader) VALUES (?, ?)");
    år.bind(1, t.år()).bind(2, static_cast<int>(t.antalRader())).körKlart();
    Anslutning::Sats s(a,
                       "INSERT INTO skatterad (ar, tabell, slag, fran, till, k1, k2, k3, k4, k5, k6) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const std::string kronor = "B", procent = "%";
    for (int tabell : t.tabeller())
      for (const Skatterad& r : t.rader(tabell)) {
        s.bind(1, t.år()).bind(2, tabell).bind(3, r.procent ? procent : kronor).bind(4, r.från);
        s.bind(5, r.öppen() ? std::optional<int>() : std::optional<int>(r.till));
        for (int k = 0; k < AntalSkattekolumner; ++k) s.bind(6 + k, r.kolumn[static_cast<std::size_t>(k)]);
        s.körKlart();
      }
  });
}

void Månadsarkiv::taBortSkatteår(int år) {
  Anslutning a(fil_, true);
  a.transaktion([&] { taBortSkatteåret(a, år); });
}

void skyddaAnslutningen(sqlite3* db, long& steg) {
  int på = 0;
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &på) != SQLITE_OK || !på ||
      sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &på) != SQLITE_OK || på ||
      sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &på) != SQLITE_OK || på)
    throw std::logic_error("SQLite does not take the archive's safety settings");
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
#endif
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, Längdgräns);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, Längdgräns);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_progress_handler(db, 1000, &räknaSteg, &steg);
}

}  // namespace lönvimra
