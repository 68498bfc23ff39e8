// What the program may trust in a folder it keeps files in: which symbolic
// links it follows, which names are its own unfinished saves, and how a
// folder is made. Shared by every file the program reads and replaces.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "common/systemfel.h"

namespace lönvimra {

// Where a file name really leads, following only links that are safe.
struct Filmål {
  std::filesystem::path väg;  // the last name of the chain: a file, or a new name
  bool finns = false;         // a regular file is there; otherwise the name is free
  bool viaLänk = false;       // `väg` was reached through at least one link
};

// Follows `fil` through its symbolic links. A link is followed only when it
// belongs to the user the program runs as, or to the owner of the folder
// that holds it: a link another user planted in a shared folder is refused,
// as the kernel refuses it in sticky folders. The chain must end at a
// regular file or at a name that does not exist yet. Returns no failure or
// the reason: EACCES for a link not to be trusted or a device, FIFO or
// socket, EISDIR for a folder, ELOOP for an endless chain.
Systemfel säkertMål(const std::filesystem::path& fil, Filmål& mål);

// Whether what `ägare` owns at `fil` (a link, or the file a chain ends at)
// may be trusted: the user the program runs as, or the owner of the folder
// that holds it. Any other user's file in a shared folder is his, not the
// worker's, however readable it is.
bool ägarenGårAttLitaPå(const std::filesystem::path& fil, uid_t ägare);

// The hidden name a save gives its new file for the moment before it takes
// the file's place: "." + the file's name + a marker no one types by hand
// + random letters and digits.
std::string tillfälligtNamn(const std::string& namn);

// True only for a name of exactly that shape for this file.
bool ärTillfälligtNamn(const std::string& kandidat, const std::string& namn);

// Removes what a save cut short can leave behind: regular files in `mapp`
// itself whose names have the shape above for `namn`. Never follows a link,
// never looks in another folder; a leftover that cannot be removed is left
// for the next start.
void rensaTillfälliga(const std::filesystem::path& mapp, const std::string& namn);

// Makes the folder and those above it that are missing. Returns no failure
// or that of the call that failed (ENOTDIR when a name on the way is a file).
Systemfel skapaMappar(const std::filesystem::path& mapp);

// The user's home folder: $HOME when it is an absolute path, else the one
// the password database gives the user the program runs as. Empty when
// neither is known.
std::filesystem::path hemmapp();

}  // namespace lönvimra
