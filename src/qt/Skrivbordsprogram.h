// The desktop's own registry of default programs (GIO): which program
// opens a file's type, and starting it the way the desktop does. Kept apart
// from Qt's headers, whose keywords clash with GLib's.
#pragma once

#include <filesystem>
#include <string>

namespace lönvimra {

// The desktop-file id (such as "firefox.desktop") of the default program for
// this file's type; empty when the type has none.
std::string standardprogram(const std::filesystem::path& fil);

// Starts the program of a desktop-file id with the address as one argument,
// expanding its Exec line's field codes without any shell; false when the
// id is unknown or the start failed.
bool startaSkrivbordsprogram(const std::string& id, const std::string& adress);

}  // namespace lönvimra
