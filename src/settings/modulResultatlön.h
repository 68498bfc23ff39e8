// The named result-pay supplement, in Result.lvi.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lönvimra {

class Program;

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
  explicit ModulResultatlön(Program& p) : p_(p) {}

  // The record, read directly by every part that needs a value.
  ResultatPost post;

  void LäsResultat();
  void SparaResultat();
  void HämtaResultat();
  void VisaResultat();

 private:
  Program& p_;
};

}  // namespace lönvimra
