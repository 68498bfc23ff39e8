// The six overtime supplements in kronor per hour, in Overtid.lvi.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "settings/Inställningsfil.h"

namespace lönvimra {

inline constexpr std::size_t ÖvertidPostlängd = 24;

struct ÖvertidPost {
  float ÖvMån = 0, ÖvMånProd = 0;    // Monday to Friday
  float ÖvFria = 0, ÖvFriaProd = 0;  // work-free weekdays
  float ÖvSön = 0, ÖvSönProd = 0;    // Saturday, Sunday and holidays
};

// The rates in file order, each with its box on the main window's rate tab.
std::array<float ÖvertidPost::*, 6> övertidsfält();

std::vector<std::uint8_t> kodaÖvertid(const ÖvertidPost& post);
ÖvertidPost avkodaÖvertid(const std::vector<std::uint8_t>& bytes);

class ModulÖvertid {
 public:
  explicit ModulÖvertid(std::filesystem::path mapp) : mapp_(std::move(mapp)) {}

  // The record, read directly by every part that needs a value.
  ÖvertidPost post;

  void LäsÖvertid();
  void SparaÖvertid();
  // Shows the record in the windows that edit and use it.
  Visning visning;
  void VisaÖvertid() {
    if (visning) visning();
  }

 private:
  std::filesystem::path mapp_;
};

}  // namespace lönvimra
