#include "common/postfil.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

namespace lönvimra {

std::string systemtext(int fel) { return std::generic_category().message(fel); }

namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every path out of a function.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool skrivAllt(int fd, const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    ssize_t skrivet = ::write(fd, data, n);
    if (skrivet < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += skrivet;
    n -= static_cast<std::size_t>(skrivet);
  }
  return true;
}

// A write beyond the file-size limit raises SIGXFSZ, which would end the
// program before it could say why. Held back for the write, the signal is
// taken back when the write fails with EFBIG, and the failure is reported
// like any other.
bool skrivUtanStoppsignal(int fd, const std::uint8_t* data, std::size_t n) {
  sigset_t xfsz, förut;
  sigemptyset(&xfsz);
  sigaddset(&xfsz, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &xfsz, &förut);
  bool klart = skrivAllt(fd, data, n);
  int fel = errno;
  if (!klart && fel == EFBIG && !sigismember(&förut, SIGXFSZ)) {
    const timespec genast{0, 0};
    ::sigtimedwait(&xfsz, nullptr, &genast);
  }
  ::pthread_sigmask(SIG_SETMASK, &förut, nullptr);
  errno = fel;
  return klart;
}

// The file a chain of symbolic links ends at; `fil` itself when it is no
// link, or when it does not exist (a save then creates it there).
fs::path slutmål(const fs::path& fil, int& fel) {
  fs::path p = fil;
  for (int steg = 0; steg < 40; ++steg) {  // the system's own limit on a chain of links
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    fs::path länk = fs::read_symlink(p, ec);
    if (ec) {
      fel = ec.value();
      return p;
    }
    p = länk.is_absolute() ? länk : p.parent_path() / länk;
  }
  fel = ELOOP;
  return p;
}

constexpr std::size_t Slumptecken = 6;

// "." + name + "." + six letters or digits: the name a save gives the new
// file for the moment before the rename, and what start-up looks for.
std::string tillfälligtNamn(const std::string& namn) {
  static constexpr char Alfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char slump[Slumptecken];
  // From the kernel each time: two copies started from one parent must not
  // share a sequence of names.
  if (::getrandom(slump, sizeof slump, 0) != static_cast<ssize_t>(sizeof slump)) {
    auto reserv = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(::clock());
    for (auto& s : slump) s = static_cast<unsigned char>(reserv >>= 3);
  }
  std::string ut = "." + namn + ".";
  for (unsigned char s : slump) ut += Alfabet[s % (sizeof Alfabet - 1)];
  return ut;
}

bool ärTillfälligtNamn(const std::string& kandidat, const std::string& namn) {
  if (kandidat.size() != namn.size() + 2 + Slumptecken) return false;
  if (kandidat[0] != '.' || kandidat.compare(1, namn.size(), namn) != 0 || kandidat[namn.size() + 1] != '.')
    return false;
  for (std::size_t i = namn.size() + 2; i < kandidat.size(); ++i) {
    char c = kandidat[i];
    bool tecken = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!tecken) return false;
  }
  return true;
}

// The new file's name in the folder once it is whole. An unnamed file gets
// a name only now, so a crash before this point leaves nothing behind.
int namnge(int mapp, int fd, const std::string& namn, std::string& tillfällig) {
  const std::string egen = "/proc/self/fd/" + std::to_string(fd);
  for (int försök = 0; försök < 100; ++försök) {
    tillfällig = tillfälligtNamn(namn);
    int r = ::linkat(AT_FDCWD, egen.c_str(), mapp, tillfällig.c_str(), AT_SYMLINK_FOLLOW);
    if (r != 0 && errno == ENOENT)  // no /proc: the descriptor itself, where the system allows it
      r = ::linkat(fd, "", mapp, tillfällig.c_str(), AT_EMPTY_PATH);
    if (r == 0) return 0;
    if (errno != EEXIST) {
      tillfällig.clear();
      return errno;
    }
  }
  tillfällig.clear();
  return EEXIST;
}

// A named file from the start, for file systems without unnamed files.
int skapaNamngiven(int mapp, const std::string& namn, std::string& tillfällig) {
  for (int försök = 0; försök < 100; ++försök) {
    tillfällig = tillfälligtNamn(namn);
    int fd = ::openat(mapp, tillfällig.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) tillfällig.clear();
      return fd;
    }
  }
  tillfällig.clear();
  errno = EEXIST;
  return -1;
}

// One attempt at replacing `namn` in the folder. Returns 0 or the failing
// step's errno; `borta` tells that the new file's name vanished before the
// rename, which another copy's start-up does when it clears leftovers.
int försökSpara(int mapp, const std::string& namn, const std::vector<std::uint8_t>& innehåll, const struct stat* gammal,
                bool& borta) {
  borta = false;
  std::string tillfällig;
  Fd f{::openat(mapp, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644)};
  if (f.fd < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    f.fd = skapaNamngiven(mapp, namn, tillfällig);
    if (f.fd < 0) return errno;
  }
  auto misslyckas = [&](int fel) {
    if (!tillfällig.empty()) ::unlinkat(mapp, tillfällig.c_str(), 0);
    return fel;
  };
  if (gammal) {
    // The owner first: changing it may clear set-id bits the mode restores.
    // A user may not give a file away, so a failure here is no failure.
    struct stat ny;
    if (::fstat(f.fd, &ny) == 0 && (ny.st_uid != gammal->st_uid || ny.st_gid != gammal->st_gid))
      (void)::fchown(f.fd, gammal->st_uid, gammal->st_gid);
    if (::fchmod(f.fd, gammal->st_mode & 07777) != 0) return misslyckas(errno);
  }
  if (!skrivUtanStoppsignal(f.fd, innehåll.data(), innehåll.size())) return misslyckas(errno);
  if (::fsync(f.fd) != 0) return misslyckas(errno);
  if (tillfällig.empty()) {
    if (int fel = namnge(mapp, f.fd, namn, tillfällig)) return fel;
  }
  int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) return misslyckas(errno);
  if (::renameat(mapp, tillfällig.c_str(), mapp, namn.c_str()) != 0) {
    int fel = errno;
    struct stat st;
    borta = fel == ENOENT && ::fstatat(mapp, tillfällig.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
    return misslyckas(fel);
  }
  return 0;
}

// The folder of a file as a descriptor: readable when it can be, so the
// rename can be flushed; otherwise a path-only one, which is enough to work in.
int öppnaMapp(const fs::path& fil, bool& läsbar) {
  fs::path mapp = fil.parent_path();
  if (mapp.empty()) mapp = ".";
  int fd = ::open(mapp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  läsbar = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(mapp.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

}  // namespace

std::vector<std::uint8_t> läsPost(const fs::path& fil, std::size_t position, std::size_t längd) {
  // Opened for reading and writing, as every settings file is, so that a
  // folder or file the program cannot write is noticed at once.
  Fd f{::open(fil.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
  if (f.fd < 0) throw Programslut(fil.filename().string() + ": " + systemtext(errno));
  std::vector<std::uint8_t> post(längd, 0);
  std::size_t läst = 0;
  while (läst < längd) {
    ssize_t n = ::pread(f.fd, post.data() + läst, längd - läst, static_cast<off_t>(position + läst));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Programslut(fil.filename().string() + ": " + systemtext(errno));
    }
    if (n == 0) break;  // a short file: the rest stays zero
    läst += static_cast<std::size_t>(n);
  }
  return post;
}

void sparaFil(const fs::path& fil, const std::vector<std::uint8_t>& innehåll) {
  // The user knows the file by the name in the settings folder, also when
  // it is a link to somewhere else.
  auto fel = [&](int e) { throw Sparfel(fil.filename().string() + ": " + systemtext(e)); };
  int länkfel = 0;
  const fs::path mål = slutmål(fil, länkfel);
  if (länkfel) fel(länkfel);
  const std::string namn = mål.filename().string();
  bool läsbar = false;
  Fd mapp{öppnaMapp(mål, läsbar)};
  if (mapp.fd < 0) fel(errno);

  struct stat gammal;
  bool finns = ::fstatat(mapp.fd, namn.c_str(), &gammal, AT_SYMLINK_NOFOLLOW) == 0;
  if (!finns && errno != ENOENT) fel(errno);
  // Nothing is written when the rename could only fail.
  if (finns && S_ISDIR(gammal.st_mode)) fel(EISDIR);

  // Another copy starting up may take the new file's name for a leftover and
  // remove it just before the rename; the bytes are then written once more.
  for (int försök = 1;; ++försök) {
    bool borta = false;
    int e = försökSpara(mapp.fd, namn, innehåll, finns ? &gammal : nullptr, borta);
    if (e == 0) break;
    if (!borta || försök == 5) fel(e);
  }
  // The rename itself must survive a power cut too.
  if (läsbar) ::fsync(mapp.fd);
}

void rensaEfterAvbrutnaSparningar(const fs::path& fil) {
  int länkfel = 0;
  const fs::path mål = slutmål(fil, länkfel);
  if (länkfel) return;
  const std::string namn = mål.filename().string();
  fs::path mapp = mål.parent_path();
  if (mapp.empty()) mapp = ".";
  std::error_code ec;
  for (fs::directory_iterator it(mapp, ec), slut; !ec && it != slut; it.increment(ec)) {
    const std::string kandidat = it->path().filename().string();
    if (!ärTillfälligtNamn(kandidat, namn)) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace lönvimra
