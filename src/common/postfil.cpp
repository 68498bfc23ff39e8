#include "common/postfil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "common/mappregler.h"
#include "common/skrivning.h"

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

// A write beyond the file-size limit raises SIGXFSZ, which would end the
// program before it could say why. Held back for the write, the signal is
// taken back when the write fails with EFBIG, and the failure is reported
// like any other.
Systemfel skrivUtanStoppsignal(int fd, const std::uint8_t* data, std::size_t n) {
  sigset_t xfsz, förut;
  sigemptyset(&xfsz);
  sigaddset(&xfsz, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &xfsz, &förut);
  const Systemfel fel = skrivAllt(fd, data, n);
  if (fel == Systemfel(EFBIG) && !sigismember(&förut, SIGXFSZ)) {
    const timespec genast{0, 0};
    ::sigtimedwait(&xfsz, nullptr, &genast);
  }
  ::pthread_sigmask(SIG_SETMASK, &förut, nullptr);
  return fel;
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
// rename, which another copy's start-up does when it clears leftovers;
// `nekad` that the folder took no new file at all.
int försökSpara(int mapp, const std::string& namn, const std::vector<std::uint8_t>& innehåll, const struct stat* gammal,
                bool& borta, bool& nekad) {
  borta = false;
  std::string tillfällig;
  auto mappNekar = [&](int fel) {
    nekad = fel == EACCES || fel == EPERM;
    return fel;
  };
  Fd f{::openat(mapp, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644)};
  if (f.fd < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return mappNekar(errno);
    f.fd = skapaNamngiven(mapp, namn, tillfällig);
    if (f.fd < 0) return mappNekar(errno);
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
      (void)!::fchown(f.fd, gammal->st_uid, gammal->st_gid);
    if (::fchmod(f.fd, gammal->st_mode & 07777) != 0) return misslyckas(errno);
  }
  if (const Systemfel fel = skrivUtanStoppsignal(f.fd, innehåll.data(), innehåll.size()))
    return misslyckas(fel.nummer());
  if (::fsync(f.fd) != 0) return misslyckas(errno);
  if (tillfällig.empty()) {
    if (int fel = namnge(mapp, f.fd, namn, tillfällig)) return mappNekar(fel);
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

// The old way, for a folder that takes no new file: the whole content
// written over the file itself and flushed. Only the file the save checked
// is written, never a name swapped for something else meanwhile.
int sparaIStället(int mapp, const std::string& namn, const std::vector<std::uint8_t>& innehåll,
                  const struct stat& gammal) {
  Fd f{::openat(mapp, namn.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) return errno;
  struct stat nu;
  if (::fstat(f.fd, &nu) != 0) return errno;
  if (!S_ISREG(nu.st_mode) || nu.st_dev != gammal.st_dev || nu.st_ino != gammal.st_ino) return EACCES;
  if (::lseek(f.fd, 0, SEEK_SET) != 0) return errno;
  if (const Systemfel fel = skrivUtanStoppsignal(f.fd, innehåll.data(), innehåll.size())) return fel.nummer();
  if (::ftruncate(f.fd, static_cast<off_t>(innehåll.size())) != 0) return errno;
  if (::fsync(f.fd) != 0) return errno;
  int fd = f.fd;
  f.fd = -1;
  return ::close(fd) != 0 ? errno : 0;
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
  auto fel = [&](int e) { throw Programslut(fil.filename().string() + ": " + systemtext(e)); };
  Filmål mål;
  if (const Systemfel e = säkertMål(fil, mål)) fel(e.nummer());
  // Opened for reading and writing, as every settings file is, so that a
  // folder or file the program cannot write is noticed at once. The last
  // name is not followed again, and a FIFO swapped in meanwhile does not
  // hold the program up before the check below refuses it.
  Fd f{::open(mål.väg.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644)};
  if (f.fd < 0) fel(errno == ELOOP ? EACCES : errno);
  struct stat st;
  if (::fstat(f.fd, &st) != 0) fel(errno);
  if (!S_ISREG(st.st_mode)) fel(EACCES);
  std::vector<std::uint8_t> post(längd, 0);
  std::size_t läst = 0;
  while (läst < längd) {
    ssize_t n = ::pread(f.fd, post.data() + läst, längd - läst, static_cast<off_t>(position + läst));
    if (n < 0) {
      if (errno == EINTR) continue;
      fel(errno);
    }
    if (n == 0) break;  // a short file: the rest stays zero
    läst += static_cast<std::size_t>(n);
  }
  return post;
}

Systemfel läsVanligFil(int fd, std::size_t störst, std::string& innehåll) {
  innehåll.clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) return Systemfel(errno);
  if (S_ISDIR(st.st_mode)) return Systemfel(EISDIR);
  if (!S_ISREG(st.st_mode)) return Systemfel(ENODEV);
  char buffert[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffert, sizeof buffert);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int fel = errno;
      innehåll.clear();
      return Systemfel(fel);
    }
    if (n == 0) return {};
    // Held to the limit as it is read, also when the file grows meanwhile.
    if (static_cast<std::size_t>(n) > störst - std::min(störst, innehåll.size())) {
      innehåll.clear();
      return Systemfel(EFBIG);
    }
    innehåll.append(buffert, static_cast<std::size_t>(n));
  }
}

Systemfel läsEgenFil(const fs::path& fil, std::size_t störst, std::string& innehåll) {
  innehåll.clear();
  Filmål mål;
  if (const Systemfel e = säkertMål(fil, mål)) {
    // A link that is not followed is refused as its owner's, when it is
    // another user's: that is what the worker needs to be told.
    struct stat länk;
    if (e == Systemfel(EACCES) && ::lstat(fil.c_str(), &länk) == 0 && S_ISLNK(länk.st_mode) &&
        !ägarenGårAttLitaPå(fil, länk.st_uid))
      return Systemfel(EPERM);
    return e;
  }
  if (!mål.finns) return Systemfel(ENOENT);
  Fd f{::open(mål.väg.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) return Systemfel(errno == ELOOP ? EACCES : errno);
  struct stat st;
  if (::fstat(f.fd, &st) != 0) return Systemfel(errno);
  if (!S_ISREG(st.st_mode)) return Systemfel(EACCES);
  if (!ägarenGårAttLitaPå(mål.väg, st.st_uid)) return Systemfel(EPERM);
  return läsVanligFil(f.fd, störst, innehåll);
}

void sparaFil(const fs::path& fil, const std::vector<std::uint8_t>& innehåll, bool helaSökvägen) {
  // The user knows the file by the name in the settings folder, also when
  // it is a link to somewhere else.
  auto fel = [&](int e) {
    throw Sparfel((helaSökvägen ? fil.string() : fil.filename().string()) + ": " + systemtext(e));
  };
  Filmål mål;
  if (const Systemfel e = säkertMål(fil, mål)) fel(e.nummer());
  const std::string namn = mål.väg.filename().string();
  bool läsbar = false;
  Fd mapp{öppnaMapp(mål.väg, läsbar)};
  if (mapp.fd < 0) fel(errno);

  // Looked at again through the folder's descriptor: what the rename will
  // replace must still be a regular file or nothing.
  struct stat gammal;
  bool finns = ::fstatat(mapp.fd, namn.c_str(), &gammal, AT_SYMLINK_NOFOLLOW) == 0;
  if (!finns && errno != ENOENT) fel(errno);
  if (finns && S_ISDIR(gammal.st_mode)) fel(EISDIR);
  if (finns && !S_ISREG(gammal.st_mode)) fel(EACCES);

  // Another copy starting up may take the new file's name for a leftover and
  // remove it just before the rename; the bytes are then written once more.
  for (int försök = 1;; ++försök) {
    bool borta = false, nekad = false;
    int e = försökSpara(mapp.fd, namn, innehåll, finns ? &gammal : nullptr, borta, nekad);
    if (e == 0) break;
    // A folder that takes no new file may still let its file be written.
    if (nekad && finns) {
      if (int iStället = sparaIStället(mapp.fd, namn, innehåll, gammal)) fel(iStället);
      return;
    }
    if (!borta || försök == 5) fel(e);
  }
  // The rename itself must survive a power cut too.
  if (läsbar) ::fsync(mapp.fd);
}

void rensaEfterAvbrutnaSparningar(const fs::path& fil) { rensaTillfälliga(fil.parent_path(), fil.filename().string()); }

}  // namespace lönvimra
