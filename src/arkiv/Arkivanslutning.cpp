#include "arkiv/Arkivanslutning.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/mappregler.h"
#include "common/postfil.h"

namespace lönvimra {

namespace {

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

}  // namespace

Anslutning::Anslutning(const std::filesystem::path& fil, bool skriva) : fil_(fil), skriva_(skriva) {
  // The settings files' rule for links holds here too: a link another user
  // planted, or one to a device or FIFO, is refused before SQLite sees it.
  Filmål mål;
  if (const Systemfel e = säkertMål(fil, mål)) kanInteÖppnas(e.text());
  if (!skriva && !mål.finns) return;
  väg_ = mål.väg.string();
  if (auto brott = brottBlandDatabasfilerna(väg_)) kanInteÖppnas(*brott);
  bevakning_.emplace(väg_);
  öppna(väg_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (skriva ? SQLITE_OPEN_CREATE : 0));
  skapad_ = skriva && !mål.finns;
  if (skapad_) geMappensÄgare(väg_);
}

Anslutning::Anslutning(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes)
    : fil_(fil), skriva_(true), minne_(true) {
  öppna(":memory:", SQLITE_OPEN_READWRITE);
  const auto n = static_cast<sqlite3_int64>(bytes.size());
  auto* kopia = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!kopia) fel_(SQLITE_NOMEM);
  std::memcpy(kopia, bytes.data(), bytes.size());
  if (int rc = sqlite3_deserialize(db_.get(), "main", kopia, n, n,
                                   SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE))
    fel_(rc);
}

Anslutning::~Anslutning() {
  if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Anslutning::öppna(const std::string& namn, int flaggor) {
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

void Anslutning::kör(const std::string& sql) {
  char* text = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &text);
  sqlite3_free(text);
  if (rc != SQLITE_OK) fel_(rc);
}

int Anslutning::heltal(const char* sql) {
  Sats s(*this, sql);
  return s.steg() ? s.heltal(0) : 0;
}

std::string Anslutning::text(const char* sql) {
  Sats s(*this, sql);
  return s.steg() ? s.text(0) : std::string();
}

void Anslutning::transaktion(const std::function<void()>& steg) {
  kör("BEGIN IMMEDIATE");
  try {
    // SQLite can roll a failed write back only where it may write: a file
    // already as large as the limit on the size of the files the program
    // writes would be left half-written with its journal beside it.
    if (!minne_ && vidStorleksgränsen(väg_)) kanInteSkrivas(storleksgränsensOrsak());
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
  skapad_ = false;
}

bool Anslutning::kanSkrivas() const {
  const auto mapp = std::filesystem::path(väg_).parent_path();
  return !oföränderlig_ && sqlite3_db_readonly(db_.get(), "main") == 0 && ::access(väg_.c_str(), W_OK) == 0 &&
         ::access(mapp.empty() ? "." : mapp.c_str(), W_OK) == 0;
}

void Anslutning::iMinnet() {
  std::unique_ptr<sqlite3, Stängning> fil = std::move(db_);
  öppna(":memory:", SQLITE_OPEN_READWRITE);
  minne_ = true;
  sqlite3_backup* b = sqlite3_backup_init(db_.get(), "main", fil.get(), "main");
  if (!b) fel_(sqlite3_extended_errcode(db_.get()));
  const int rc = sqlite3_backup_step(b, -1);
  sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) fel_(rc);
}

void Anslutning::somOföränderlig() {
  // Nothing can have been written beside a file in a folder nobody may
  // write in, unless a WAL file is already there.
  struct stat st;
  if (::stat((väg_ + "-wal").c_str(), &st) == 0 && st.st_size > 0)
    throw arkivfel(fil_, "har ställts om till WAL-läge av ett annat program, och dess ändringar i " + väg_ +
                             "-wal kan inte läsas eftersom mappen är skrivskyddad");
  db_.reset();
  oföränderlig_ = true;
  öppna(uri(väg_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

std::vector<std::uint8_t> Anslutning::somDatabas() {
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

Sats::Sats(Anslutning& a, const char* sql) : a_(a) {
  sqlite3_stmt* s = nullptr;
  if (int rc = sqlite3_prepare_v2(a.db_.get(), sql, -1, &s, nullptr); rc != SQLITE_OK) a.fel_(rc);
  s_.reset(s);
}

bool Sats::steg() {
  const int rc = sqlite3_step(s_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) a_.fel_(rc);
  return false;
}

void Sats::körKlart() {
  while (steg()) {
  }
  sqlite3_reset(s_.get());
  sqlite3_clear_bindings(s_.get());
}

std::string Sats::text(int k) const {
  auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_.get(), k));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s_.get(), k))) : std::string();
}

Arkivfel Anslutning::skadat() const { return arkivfel(fil_, "är skadat och kan inte användas"); }
void Anslutning::skadad() const { throw skadat(); }

void Anslutning::kanInteÖppnas(const std::string& orsak) const {
  throw arkivfel(fil_, "kan inte öppnas (" + orsak + ")");
}

void Anslutning::kanInteSkrivas(const std::string& orsak) const {
  throw arkivfel(fil_, "kan inte skapas eller skrivas (" + orsak + ")", ". Resten av programmet fungerar som vanligt.");
}

void Anslutning::fel_(int rc) const {
  const int sys = db_ ? sqlite3_system_errno(db_.get()) : 0;
  if (!skriva_ && !oföränderlig_ && vägradÖppning().empty() &&
      (rc == SQLITE_READONLY_DIRECTORY || rc == SQLITE_READONLY_CANTINIT || (rc & 0xff) == SQLITE_CANTOPEN) &&
      walLäge(väg_))
    throw WalISkrivskyddadMapp{};
  switch (rc & 0xff) {
    case SQLITE_TOOBIG: throw Förlångt(skadat().what());
    // The program's own statements fail on a file only when its header
    // or schema is beyond what SQLite can read.
    case SQLITE_ERROR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: skadad();
    // The limit on the work of one use, met by a sound file: more data than
    // the program can check in time, not damage.
    case SQLITE_INTERRUPT:
      if (steg_ > ArkivetsSteggräns)
        throw arkivfel(fil_, "är för stort för att läsas eller sparas i inom programmets gränser");
      skadad();
    // A header that forbids writing, in a file and folder that allow it.
    case SQLITE_READONLY:
      if (rc == SQLITE_READONLY && ::access(väg_.c_str(), W_OK) == 0 &&
          ::access(std::filesystem::path(väg_).parent_path().c_str(), W_OK) == 0)
        skadad();
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw arkivfel(fil_, "används just nu av ett annat program. Försök igen om en stund",
                     "; filen har lämnats orörd.");
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      if (!vägradÖppning().empty()) kanInteÖppnas(vägradÖppning());
      break;
    default: break;
  }
  // A write that meets the limit on file size fails whole (EFBIG, which
  // SQLite may not keep) or short, which SQLite takes for a full disk.
  const bool överGränsen =
      sys == EFBIG || (((rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE) && harStorleksgräns());
  if (!skriva_) throw arkivfel(fil_, "kan inte läsas (" + orsak(rc, sys, överGränsen) + ")");
  kanInteSkrivas(orsak(rc, sys, överGränsen));
}

std::string Anslutning::orsak(int rc, int sys, bool överGränsen) const {
  std::string text;
  switch (överGränsen ? SQLITE_FULL : rc & 0xff) {
    case SQLITE_READONLY: text = "filen eller mappen är skrivskyddad"; break;
    case SQLITE_FULL: text = överGränsen ? storleksgränsensOrsak() : "disken är full"; break;
    case SQLITE_CANTOPEN: text = "filen kan inte öppnas eller skapas i mappen"; break;
    default: text = sqlite3_errstr(rc); break;
  }
  if (sys != 0 && !överGränsen) text += ": " + systemtext(sys);
  return text;
}

}  // namespace lönvimra
