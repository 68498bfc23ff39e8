// Start-up: from a started program to a main window ready for input.
#pragma once

#include <filesystem>

#include "settings/Inställningsfil.h"

namespace lönvimra {

class Program;

// The sequence the main window's load handler runs: clear what an
// interrupted save left beside the six settings files, read them in their
// order, fill the lists, check the hour factor, choose the first workplace.
void Startsekvens(Program& p);

// The folder the settings files live in: the program's own folder when it
// can be written, so a copy carried on a stick keeps its settings beside
// itself; otherwise, and always for a copy in a bin folder programs are
// installed into (/usr/bin, /usr/local/bin, ~/.local/bin, the build's own
// install bindir), the user's data folder, $XDG_DATA_HOME/lonvimra or
// ~/.local/share/lonvimra (the home folder from the password database when
// HOME is unset or relative), created when missing. Throws Programslut with
// the real reason when no such folder can be found or made: the settings
// never land in a bin folder.
std::filesystem::path inställningsmapp(const std::filesystem::path& programmapp);

// The folder of the running program's executable.
std::filesystem::path programmapp();

}  // namespace lönvimra
