// Finding the web browser the desktop opens HTML files with.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra {

// The full path of the program that opens this HTML file, or empty.
std::string hittaWebbläsare(const std::filesystem::path& htmlFil);

// The program a desktop entry (an id such as "firefox.desktop") starts: the
// first word of the Exec= line of its [Desktop Entry] group, quotes
// removed, taken from the first of the folders that holds the entry. Empty
// when no folder holds it or it has no Exec= line.
std::string programISkrivbordsfil(std::string_view id, const std::vector<std::filesystem::path>& mappar);

// The folders desktop entries are looked up in, most personal first.
std::vector<std::filesystem::path> programmappar();

// A program name resolved in PATH (a name with a slash is taken as it
// stands); empty when it is not an executable file.
std::string iSökvägen(const std::string& program);

}  // namespace lönvimra
