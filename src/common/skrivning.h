// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstddef>

namespace lönvimra {

// Writes all `n` bytes, going on after a signal interrupts the write or the
// system takes only part of it. False with errno set when the rest cannot be
// written; a write that takes nothing at all counts as EIO rather than being
// tried for ever.
bool skrivAllt(int fd, const void* data, std::size_t n);

}  // namespace lönvimra
