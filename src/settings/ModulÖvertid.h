// The six overtime supplements in kronor per hour, in Overtid.lvi.
#pragma once

#include <cstdint>
#include <vector>

namespace lönvimra {

class Program;

inline constexpr std::size_t ÖvertidPostlängd = 24;

struct ÖvertidPost {
  float ÖvMån = 0, ÖvMånProd = 0;    // Monday to Friday
  float ÖvFria = 0, ÖvFriaProd = 0;  // work-free weekdays
  float ÖvSön = 0, ÖvSönProd = 0;    // Saturday, Sunday and holidays
};

std::vector<std::uint8_t> kodaÖvertid(const ÖvertidPost& post);
ÖvertidPost avkodaÖvertid(const std::vector<std::uint8_t>& bytes);

class ModulÖvertid {
 public:
  explicit ModulÖvertid(Program& p) : p_(p) {}

  // The record, read directly by every part that needs a value.
  ÖvertidPost post;

  void LäsÖvertid();
  void SparaÖvertid();
  void HämtaÖvertid();
  void VisaÖvertid();

 private:
  Program& p_;
};

}  // namespace lönvimra
