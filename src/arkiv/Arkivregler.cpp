#include "arkiv/Arkivregler.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "common/mappregler.h"
#include "common/postfil.h"

namespace lönvimra {

namespace {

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

// The longest text or row the archive takes: far beyond any the program
// writes, short of what would take the memory.
constexpr int Längdgräns = 2'000'000;

int räknaSteg(void* steg) { return ++*static_cast<long*>(steg) > ArkivetsSteggräns; }

// The limit on the size of a file the program writes (ulimit -f).
rlim_t storleksgräns() {
  struct rlimit gräns;
  return ::getrlimit(RLIMIT_FSIZE, &gräns) == 0 ? gräns.rlim_cur : RLIM_INFINITY;
}

}  // namespace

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

Bevakning::Bevakning(const std::string& arkiv) : förut_(bevakad) {
  bevakaÖppningar();
  bevakad = &arkiv;
  vägrad.clear();
}
Bevakning::~Bevakning() { bevakad = förut_; }

const std::string& vägradÖppning() { return vägrad; }

UtanStoppsignal::UtanStoppsignal() {
  sigemptyset(&xfsz_);
  sigaddset(&xfsz_, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &xfsz_, &förut_);
}

UtanStoppsignal::~UtanStoppsignal() {
  sigset_t väntar;
  if (!sigismember(&förut_, SIGXFSZ) && ::sigpending(&väntar) == 0 && sigismember(&väntar, SIGXFSZ)) {
    const timespec genast{0, 0};
    ::sigtimedwait(&xfsz_, nullptr, &genast);
  }
  ::pthread_sigmask(SIG_SETMASK, &förut_, nullptr);
}

bool harStorleksgräns() { return storleksgräns() != RLIM_INFINITY; }

bool vidStorleksgränsen(const std::string& väg) {
  struct stat st;
  return ::stat(väg.c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) >= storleksgräns();
}

std::string storleksgränsensOrsak() { return "filen skulle bli större än programmet får skriva: " + systemtext(EFBIG); }

void geMappensÄgare(const std::string& väg) {
  struct stat mapp;
  const auto namn = std::filesystem::path(väg).parent_path();
  if (::geteuid() == 0 && ::stat(namn.empty() ? "." : namn.c_str(), &mapp) == 0 && mapp.st_uid != 0)
    (void)!::lchown(väg.c_str(), mapp.st_uid, mapp.st_gid);
}

// Bytes 18 and 19 of the header are 2 in WAL mode.
bool walLäge(const std::string& väg) {
  const int fd = ::open(väg.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char huvud[20] = {};
  const bool wal =
      ::pread(fd, huvud, sizeof huvud, 0) == static_cast<ssize_t>(sizeof huvud) && huvud[18] == 2 && huvud[19] == 2;
  ::close(fd);
  return wal;
}

}  // namespace lönvimra
