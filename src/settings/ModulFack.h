// Union fee, VVK fee and the hour factor, in Fack.lvi.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

struct FackPost {
  float FackProcent = 0;  // percent of pay deducted as union fee
  float VVKAvgift = 0;    // kronor per month
  float Timfaktor = 0;    // hours per month; 0 means none has been set
};

inline constexpr std::size_t FackPostlängd = 12;
std::vector<std::uint8_t> kodaFack(const FackPost& post);
FackPost avkodaFack(const std::vector<std::uint8_t>& bytes);

class ModulFack {
 public:
  explicit ModulFack(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The record, read directly by every part that needs a value.
  FackPost post;

  void LäsFack();
  void SparaFack();
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaFack() {
    if (visning) visning();
  }

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
