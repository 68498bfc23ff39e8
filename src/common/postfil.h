// The settings files: fixed-length records read in place and replaced whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/systemfel.h"

namespace lönvimra {

// A failure the program cannot go on after (a settings file that cannot be
// created, read or written). The front-end shows the text and ends the
// program.
struct Programslut : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A save that did not reach the disk. The old file is still whole; the text
// is the file's name and the system's own explanation.
struct Sparfel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads `längd` bytes from `position` of the file. A missing file is created
// empty and nothing is written into it; bytes beyond the end of a short file
// read as zero. Links are followed only where that is safe (see säkertMål)
// and only to a regular file. Throws Programslut when the file cannot be
// opened or read.
std::vector<std::uint8_t> läsPost(const std::filesystem::path& fil, std::size_t position, std::size_t längd);

// Reads the whole regular file open at `fd` (opened without waiting, so
// that a FIFO cannot hold the program up). Returns no failure with the bytes
// in `innehåll`, EISDIR for a folder, ENODEV for anything else that is no
// regular file, EFBIG when it is longer than `störst` (nothing is kept
// then), or the failed call's own.
Systemfel läsVanligFil(int fd, std::size_t störst, std::string& innehåll);

// Reads a whole file the program keeps but never expects to hold much (the
// state file, an earlier version's tax table) under the folder rules: links
// only as säkertMål follows them, and a regular file that belongs to the
// user or to the folder's owner. Returns no failure with the bytes in
// `innehåll`, ENOENT when there is no file, EPERM when the file, or the link
// at its name, is another user's, EFBIG when it is longer than `störst`
// (nothing is kept then), or the failed call's own. A FIFO swapped in never
// holds the program up.
Systemfel läsEgenFil(const std::filesystem::path& fil, std::size_t störst, std::string& innehåll);

// Replaces the file with `innehåll` in one step, so that a crash or a
// second copy of the program never sees a mixture: the bytes go to a new
// file beside it (unnamed until it is complete, where the file system allows
// it), are flushed to the disk, and the new file is renamed over the old one.
// The new file keeps the old one's permissions and, where the system allows
// it, its owner. A symbolic link that is safe to follow (see säkertMål) is
// followed to the regular file it ends at, which is replaced there, so the
// link stays a link. A folder that takes no new file but holds a file that
// can be written gets the content written over the file in place, as older
// versions did. Throws Sparfel, leaving the old file untouched, on any
// failure; its text names the file as the settings folder's files are known,
// by the last part of the name, or by the whole path given (`helaSökvägen`)
// for a file the user may have put anywhere.
void sparaFil(const std::filesystem::path& fil, const std::vector<std::uint8_t>& innehåll, bool helaSökvägen = false);

// Removes what a save cut short (a crash, a power cut, a killed program) can
// leave beside the file in its own folder (see rensaTillfälliga).
void rensaEfterAvbrutnaSparningar(const std::filesystem::path& fil);

}  // namespace lönvimra
