// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstddef>

#include "common/systemfel.h"

namespace lönvimra {

// Writes all `n` bytes, going on after a signal interrupts the write or the
// system takes only part of it. Returns why the rest cannot be written, if
// it cannot; a write that takes nothing at all counts as EIO rather than
// being tried for ever.
Systemfel skrivAllt(int fd, const void* data, std::size_t n);

}  // namespace lönvimra
