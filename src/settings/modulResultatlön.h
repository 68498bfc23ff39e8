// The named result-pay supplement, in Result.lvi.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

inline constexpr std::size_t ResultatNamnbredd = 16;
inline constexpr std::size_t ResultatPostlängd = 20;

struct ResultatPost {
  float ResultatBelopp = 0;
  std::string ResultatNamn;  // 16 characters once assigned, shown in full width
};

std::vector<std::uint8_t> kodaResultat(const ResultatPost& post);
ResultatPost avkodaResultat(const std::vector<std::uint8_t>& bytes);

class ModulResultatlön {
 public:
  explicit ModulResultatlön(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The record, read directly by every part that needs a value.
  ResultatPost post;

  void LäsResultat();
  void SparaResultat();
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaResultat() {
    if (visning) visning();
  }

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
