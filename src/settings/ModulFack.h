// Union fee, VVK fee and the hour factor, in Fack.lvi.
#pragma once

#include <cstdint>
#include <vector>

namespace lönvimra {

class Program;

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
  explicit ModulFack(Program& p) : p_(p) {}

  // The record, read directly by every part that needs a value.
  FackPost post;

  void LäsFack();
  void SparaFack();
  void HämtaFack();
  void VisaFack();

 private:
  Program& p_;
};

}  // namespace lönvimra
