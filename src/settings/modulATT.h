// The fourteen seniority supplements, in Att.lvi.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

inline constexpr std::size_t AttAntal = 14;
inline constexpr std::size_t AttTextbredd = 12;
inline constexpr std::size_t AttPostlängd = 224;

struct AttPost {
  std::array<std::string, AttAntal> AttText;  // 12 characters each once assigned
  std::array<float, AttAntal> AttBelopp{};
};

std::vector<std::uint8_t> kodaAtt(const AttPost& post);
AttPost avkodaAtt(const std::vector<std::uint8_t>& bytes);

class ModulATT {
 public:
  explicit ModulATT(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The record, read directly by every part that needs a value.
  AttPost post;

  void LäsAtt();
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaAtt() {
    if (visning) visning();
  }
  void SparaAtt();
  // Fills the main window's list of allowances.
  Visning listning;
  void FyllAttLista() {
    if (listning) listning();
  }

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
