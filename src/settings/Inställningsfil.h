// What the six settings modules share: saving a file, the conversion of
// checked box texts, and reading a text field.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra {

// The six settings files, in the order start-up reads them.
inline constexpr std::array<const char*, 6> Inställningsfiler = {"Fack.lvi",   "Att.lvi",     "Avgrupp.lvi",
                                                                 "Result.lvi", "Overtid.lvi", "Sjuk.lvi"};

// How a record shows itself in the windows that edit or use it; what
// assembles the program sets it, so the record knows nothing of them.
using Visning = std::function<void()>;

// Replaces the settings file `namn` in the folder `mapp` with `bytes`.
// A failed save leaves the old file whole and ends the program with the
// system's text (Programslut), as a file that cannot be read does.
void sparaInställningar(const std::filesystem::path& mapp, std::string_view namn,
                        const std::vector<std::uint8_t>& bytes);

// A box text the editor has already checked, as single precision. A text
// that still cannot be converted ends the program, as a broken invariant.
float omvandlaKontrollerad(const std::string& text);

// A text field read from a record. Zero bytes at its end are the missing part
// of a short or new file and are dropped; a zero byte inside it (a damaged
// file) shows as a blank, so the field keeps its width and the next save
// writes every character back at its own position.
std::string läsFält(const std::uint8_t* p, std::size_t n);

}  // namespace lönvimra
