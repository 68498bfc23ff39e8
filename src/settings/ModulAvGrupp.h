// The job-level salary table: eight levels for each of three workplaces, in
// Avgrupp.lvi.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

inline constexpr std::size_t AvNivåer = 8;
inline constexpr std::size_t AvTextbredd = 20;
inline constexpr std::size_t AvPostlängd = 585;  // records start 585 bytes apart
inline constexpr std::size_t AvDatalängd = 192;  // of which these carry data

struct AvGruppPost {
  std::array<std::string, AvNivåer + 1> Befattning;  // 1..8; 20 characters once assigned
  std::array<float, AvNivåer> Lön{};                 // 0..7: Lön(n-1) belongs to Befattning(n)
};

// One record's 585 bytes (the filler as zeros), and back from at least its
// 192 data bytes.
std::vector<std::uint8_t> kodaAvGrupp(const AvGruppPost& post);
AvGruppPost avkodaAvGrupp(const std::vector<std::uint8_t>& bytes);

class ModulAvGrupp {
 public:
  explicit ModulAvGrupp(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  std::array<AvGruppPost, 4> AvLöner;  // 1..3
  std::uint8_t ValdPlats = 0;          // workplace chosen in the main window
  std::uint8_t RedigeradPlats = 0;     // workplace chosen in the job-level editor

  void LäsAvGrupp();
  void SparaAvGrupp();  // a failed write ends the program
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaAvGrupp() {
    if (visning) visning();
  }
  // False when no workplace has been chosen in the editor; a failed write
  // is passed over.

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
