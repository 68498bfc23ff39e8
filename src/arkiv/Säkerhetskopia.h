// The backup copy: the whole settings folder (the six settings files, the
// state file and the month archive) as one SQLite file the worker can carry
// between his phone and his computer. The copy is the archive's own tables
// and rows, brought to this version, and one more table `filer` (namn,
// innehall) with each of the folder's files as it stands; a file the folder
// does not hold is not in it. The copy's application_id is 0x4C564B34,
// "LVK4", so that it is never taken for an archive, nor an archive for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "arkiv/Månadsarkiv.h"

namespace lönvimra {

inline constexpr std::int32_t KopiansProgramid = 0x4C564B34;

// A copy read and checked whole, not yet put in place.
struct Säkerhetskopia {
  std::filesystem::path fil;
  // The folder's files the copy holds, by name, each as its module reads it.
  std::map<std::string, std::vector<std::uint8_t>> filer;
  // The month archive's database, without the files' table.
  std::vector<std::uint8_t> arkiv;
};

// Whether `fil` is, or leads to, a file the settings folder keeps (a
// settings file, the state file, the archive, an earlier version's tax
// table), a file SQLite keeps beside the archive, or an unfinished save of
// one of them: a copy written there would take its place.
bool ärMappensFil(const std::filesystem::path& mapp, const std::filesystem::path& fil);

// Writes the folder's copy to `mål` in one step (a new file beside it,
// renamed over it, keeping an old file's mode and owner and the worker's own
// links). Throws Arkivfel, which names the file, and leaves `mål` as it was:
// for a target that is one of the folder's own files, an archive that cannot
// be used, a settings file that cannot be read, a failed write.
void sparaSäkerhetskopia(const std::filesystem::path& mapp, const std::filesystem::path& mål);

// Reads the copy and checks all of it as the program would use it: its
// schema exactly an archive's of its version (the second or later) and the
// files' table, an earlier version's archive then brought to this one, its
// integrity,
// the archive's limits, and every file by its own module's rules (a settings
// file of its record's size, or empty as a new one; the state file at most
// 64 KiB; no other name). Throws Arkivfel naming the file otherwise.
Säkerhetskopia läsSäkerhetskopia(const std::filesystem::path& fil);

// Puts a checked copy in place in the folder: each file replaced in one
// step (a file the copy does not hold emptied, as a missing one reads), then
// the archive. Refuses, before anything is written, while the archive is
// being written by another program. Throws Arkivfel.
void återställSäkerhetskopia(const std::filesystem::path& mapp, const Säkerhetskopia& kopia);

}  // namespace lönvimra
