// Finding the web browser the desktop opens HTML files with.
#pragma once

#include <filesystem>
#include <string>

namespace lönvimra {

// The full path of the program that opens this HTML file, or empty.
std::string hittaWebbläsare(const std::filesystem::path& htmlFil);

}  // namespace lönvimra
