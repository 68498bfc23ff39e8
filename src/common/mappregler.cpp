#include "common/mappregler.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

namespace lönvimra {

namespace fs = std::filesystem;

namespace {

// Nobody names a backup like this by hand, and no other program does.
constexpr char Märke[] = ".lonvimra-tmp~";
constexpr std::size_t Märkeslängd = sizeof Märke - 1;
constexpr std::size_t Slumptecken = 8;

bool alfanumerisk(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

// The kernel's rule for links in sticky folders, applied everywhere: a file
// is as trustworthy as its owner, and the owner of a folder may put what he
// likes in it.
bool ägarenGårAttLitaPå(const fs::path& fil, uid_t ägare) {
  if (ägare == ::geteuid()) return true;
  fs::path mapp = fil.parent_path();
  if (mapp.empty()) mapp = ".";
  struct stat mst;
  return ::stat(mapp.c_str(), &mst) == 0 && mst.st_uid == ägare;
}

Systemfel säkertMål(const fs::path& fil, Filmål& mål) {
  fs::path p = fil;
  mål = {};
  for (int steg = 0; steg < 40; ++steg) {  // the system's own limit on a chain of links
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return Systemfel(errno);
      mål.väg = p;
      return {};
    }
    if (!S_ISLNK(st.st_mode)) {
      mål.väg = p;
      if (S_ISDIR(st.st_mode)) return Systemfel(EISDIR);
      if (!S_ISREG(st.st_mode)) return Systemfel(EACCES);
      mål.finns = true;
      return {};
    }
    if (!ägarenGårAttLitaPå(p, st.st_uid)) return Systemfel(EACCES);
    std::error_code ec;
    fs::path pekar = fs::read_symlink(p, ec);
    if (ec) return Systemfel(ec.value());
    p = pekar.is_absolute() ? pekar : p.parent_path() / pekar;
    mål.viaLänk = true;
  }
  return Systemfel(ELOOP);
}

std::string tillfälligtNamn(const std::string& namn) {
  static constexpr char Alfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char slump[Slumptecken];
  // From the kernel each time: two copies started from one parent must not
  // share a sequence of names. getentropy is in every C library the core
  // is built with.
  if (::getentropy(slump, sizeof slump) != 0) {
    auto reserv = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(::clock());
    for (auto& s : slump) s = static_cast<unsigned char>(reserv >>= 3);
  }
  std::string ut = "." + namn + Märke;
  for (unsigned char s : slump) ut += Alfabet[s % (sizeof Alfabet - 1)];
  return ut;
}

bool ärTillfälligtNamn(const std::string& kandidat, const std::string& namn) {
  const std::size_t stam = 1 + namn.size() + Märkeslängd;
  if (kandidat.size() != stam + Slumptecken) return false;
  if (kandidat[0] != '.' || kandidat.compare(1, namn.size(), namn) != 0 ||
      kandidat.compare(1 + namn.size(), Märkeslängd, Märke) != 0)
    return false;
  for (std::size_t i = stam; i < kandidat.size(); ++i)
    if (!alfanumerisk(kandidat[i])) return false;
  return true;
}

void rensaTillfälliga(const fs::path& mapp, const std::string& namn) {
  int fd = ::open(mapp.empty() ? "." : mapp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Names and removals both go through the one descriptor, so the folder
  // cannot be swapped for another one half-way.
  const int kopia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  DIR* katalog = kopia < 0 ? nullptr : ::fdopendir(kopia);
  if (!katalog && kopia >= 0) ::close(kopia);
  std::vector<std::string> bort;
  if (katalog) {
    while (const dirent* post = ::readdir(katalog))
      if (ärTillfälligtNamn(post->d_name, namn)) bort.emplace_back(post->d_name);
    ::closedir(katalog);
  }
  for (const auto& kandidat : bort) {
    struct stat st;
    // A folder or a link under such a name is not a save's leftover.
    if (::fstatat(fd, kandidat.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(fd, kandidat.c_str(), 0);
  }
  ::close(fd);
}

Systemfel skapaMappar(const fs::path& mapp) {
  if (mapp.empty()) return Systemfel(ENOENT);
  struct stat st;
  if (::stat(mapp.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? Systemfel() : Systemfel(ENOTDIR);
  if (errno != ENOENT) return Systemfel(errno);
  fs::path över = mapp.parent_path();
  if (!över.empty() && över != mapp)
    if (const Systemfel fel = skapaMappar(över)) return fel;
  if (::mkdir(mapp.c_str(), 0777) != 0 && errno != EEXIST) return Systemfel(errno);
  if (::stat(mapp.c_str(), &st) != 0) return Systemfel(errno);
  return S_ISDIR(st.st_mode) ? Systemfel() : Systemfel(ENOTDIR);
}

fs::path hemmapp() {
  if (const char* hem = std::getenv("HOME"); hem && fs::path(hem).is_absolute()) return hem;
  std::vector<char> buffert(16384);
  struct passwd post;
  struct passwd* svar = nullptr;
  if (::getpwuid_r(::geteuid(), &post, buffert.data(), buffert.size(), &svar) == 0 && svar && svar->pw_dir &&
      fs::path(svar->pw_dir).is_absolute())
    return svar->pw_dir;
  return {};
}

}  // namespace lönvimra
