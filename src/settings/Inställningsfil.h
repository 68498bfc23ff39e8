// What the six settings modules share: the files' names, saving with the
// failure shown to the user, and the conversion of checked box texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra {

class Program;

// Replaces the settings file `namn` in the program's folder with `bytes`.
// A failed save leaves the old file whole, is shown in a critical message
// box with the system's text, and returns false; the program goes on.
bool sparaInställningar(Program& p, std::string_view namn, const std::vector<std::uint8_t>& bytes);

// A box text the editor has already checked, as single precision. A text
// that still cannot be converted ends the program, as a broken invariant.
float omvandlaKontrollerad(const std::string& text);

// A text field read from a record: the stored characters with any zero
// bytes (the missing part of a short or new file) dropped.
std::string läsFält(const std::uint8_t* p, std::size_t n);

}  // namespace lönvimra
