#include "common/postfil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace lönvimra {

std::string systemtext(int fel) { return std::generic_category().message(fel); }

namespace {

// Closes the descriptor on every path out of a function.
struct Fd {
  int fd;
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

}  // namespace

std::vector<std::uint8_t> läsPost(const std::filesystem::path& fil,
                                  std::size_t position, std::size_t längd) {
  // Opened for reading and writing, as every settings file is, so that a
  // folder or file the program cannot write is noticed at once.
  Fd f{::open(fil.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
  if (f.fd < 0)
    throw Programslut(fil.filename().string() + ": " + systemtext(errno));
  std::vector<std::uint8_t> post(längd, 0);
  std::size_t läst = 0;
  while (läst < längd) {
    ssize_t n = ::pread(f.fd, post.data() + läst, längd - läst,
                        static_cast<off_t>(position + läst));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Programslut(fil.filename().string() + ": " + systemtext(errno));
    }
    if (n == 0) break;  // a short file: the rest stays zero
    läst += static_cast<std::size_t>(n);
  }
  return post;
}

void sparaFil(const std::filesystem::path& fil,
              const std::vector<std::uint8_t>& innehåll) {
  // A hidden name beside the file, on the same file system, so the rename
  // replaces it in one step.
  std::string tillfällig = ".";
  tillfällig += fil.filename().string();
  tillfällig += ".XXXXXX";
  std::string mall = (fil.parent_path() / tillfällig).string();
  std::vector<char> namn(mall.begin(), mall.end());
  namn.push_back('\0');
  Fd f{::mkostemp(namn.data(), O_CLOEXEC)};
  if (f.fd < 0) throw Sparfel(fil.filename().string() + ": " + systemtext(errno));
  auto misslyckas = [&](int fel) {
    ::unlink(namn.data());
    throw Sparfel(fil.filename().string() + ": " + systemtext(fel));
  };
  if (::fchmod(f.fd, 0644) != 0) misslyckas(errno);
  if (!skrivAllt(f.fd, innehåll.data(), innehåll.size())) misslyckas(errno);
  if (::fsync(f.fd) != 0) misslyckas(errno);
  int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) misslyckas(errno);
  if (::rename(namn.data(), fil.c_str()) != 0) misslyckas(errno);
  // The rename itself must survive a power cut too.
  Fd mapp{::open(fil.parent_path().empty() ? "." : fil.parent_path().c_str(),
                 O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (mapp.fd >= 0) ::fsync(mapp.fd);
}

}  // namespace lönvimra
