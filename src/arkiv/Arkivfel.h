// The archive cannot be used, and what the worker is told of it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lönvimra {

// The archive cannot be used: damaged, not this program's, locked by another
// program, from a newer version, kept with files that break the folder rules,
// or not possible to create or write. The text is a whole sentence for the
// worker that names the file.
struct Arkivfel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What most failures end with: a failure never changes the file.
inline constexpr std::string_view FilenOrörd = ". Filen har lämnats orörd.";

// "Månadsarkivet <fil> <vad><följd>", the sentence every failure of the
// archive file is told in.
Arkivfel arkivfel(const std::filesystem::path& fil, std::string_view vad, std::string_view följd = FilenOrörd);

}  // namespace lönvimra
