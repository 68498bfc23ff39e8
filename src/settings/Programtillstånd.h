// What the program keeps between runs beside the six settings files: where
// its main window stood, and what later versions add. One small UTF-8 text
// file in the settings folder, a "key=value" per line, readable by both
// front-ends and by any text editor. A key this version does not know is
// kept as it stands when the file is saved again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lönvimra {

class Programtillstånd {
 public:
  static constexpr const char* Filnamn = "Tillstand.txt";

  explicit Programtillstånd(std::filesystem::path fil) : fil_(std::move(fil)) {}
  const std::filesystem::path& fil() const { return fil_; }

  // A missing, unreadable or damaged file reads as an empty state: nothing
  // in it is worth stopping the program for. Lines without "=" and lines
  // starting with "#" are passed over; every other key is kept as written.
  // The file is held to the folder rules (läsEgenFil): another user's file,
  // or one larger than any version writes, reads as empty too.
  void läs();
  // Replaces the file in one step, as the settings files are (throws Sparfel).
  // A file that is there but cannot be read as the program's own (another
  // user's, too large, unreadable) is never replaced: its keys would be
  // lost. Sparfel then says why, in Swedish, naming the file.
  void spara() const;

  std::optional<std::string> text(std::string_view nyckel) const;
  // The value as a whole number; nullopt when missing or no number.
  std::optional<int> heltal(std::string_view nyckel) const;
  // The program's own keys are letters, digits, "." and "_"; a value is one
  // line (a line break in it becomes a blank).
  void sätt(std::string_view nyckel, std::string värde);
  void sätt(std::string_view nyckel, int värde);
  void taBort(std::string_view nyckel);

 private:
  void lagra(std::string nyckel, std::string värde);

  std::filesystem::path fil_;
  std::vector<std::pair<std::string, std::string>> värden_;  // in the file's order
};

}  // namespace lönvimra
