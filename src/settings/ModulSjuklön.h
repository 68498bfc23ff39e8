// The sick-pay rules, in Sjuk.lvi.
#pragma once

#include <cstdint>
#include <vector>

namespace lönvimra {

class Program;

inline constexpr std::size_t SjukPostlängd = 16;

struct SjukPost {
  // Check-box states: 0 unticked, 1 ticked, 2 greyed.
  std::uint8_t SjukMedAv = 0, SjukMedAtt = 0, SjukMedResultat = 0, SjukMedÖvertid = 0;
  float ProcentSjuklön = 0;
  float ProcentVårdBarn = 0;
  float TimmarHeldag = 0;
};

std::vector<std::uint8_t> kodaSjuk(const SjukPost& post);
SjukPost avkodaSjuk(const std::vector<std::uint8_t>& bytes);

class ModulSjuklön {
 public:
  explicit ModulSjuklön(Program& p) : p_(p) {}

  // The record, read directly by every part that needs a value.
  SjukPost post;

  void LäsSjuk();
  void SparaSjuk();
  void HämtaSjuk();
  void VisaSjuk();

 private:
  Program& p_;
};

}  // namespace lönvimra
