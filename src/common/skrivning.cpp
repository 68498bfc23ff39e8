/*
 * Loops ::write until all n bytes are out, moving the cursor past each partial count, and turns
 * errno into a Systemfel right after the call that failed.
 */
#include "common/skrivning.h"

#include <unistd.h>

#include <cerrno>

namespace lönvimra {

Systemfel skrivAllt(int fd, const void* data, std::size_t n) {
  const char* kvar = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t skrivet = ::write(fd, kvar, n);
    if (skrivet < 0) {
      if (errno == EINTR) continue;
      return Systemfel(errno);
    }
    if (skrivet == 0) return Systemfel(EIO);
    kvar += skrivet;
    n -= static_cast<std::size_t>(skrivet);
  }
  return {};
}

}  // namespace lönvimra
