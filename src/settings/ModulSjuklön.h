// The sick-pay rules, in Sjuk.lvi.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

inline constexpr std::size_t SjukPostlängd = 16;

struct SjukPost {
  // Check-box states: 0 unticked, 1 ticked, 2 greyed.
  std::uint8_t SjukMedAv = 0, SjukMedAtt = 0, SjukMedResultat = 0, SjukMedÖvertid = 0;
  float ProcentSjuklön = 0;
  float ProcentVårdBarn = 0;
  float TimmarHeldag = 0;
};

// The flags and the numbers in file order, as the editor shows them.
std::array<std::uint8_t SjukPost::*, 4> sjukflaggor();
std::array<float SjukPost::*, 3> sjuktal();

std::vector<std::uint8_t> kodaSjuk(const SjukPost& post);
SjukPost avkodaSjuk(const std::vector<std::uint8_t>& bytes);

class ModulSjuklön {
 public:
  explicit ModulSjuklön(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The record, read directly by every part that needs a value.
  SjukPost post;

  void LäsSjuk();
  void SparaSjuk();
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaSjuk() {
    if (visning) visning();
  }

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
