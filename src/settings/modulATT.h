// The fourteen seniority supplements, in Att.lvi.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lönvimra {

class Program;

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
  explicit ModulATT(Program& p) : p_(p) {}

  // The record, read directly by every part that needs a value.
  AttPost post;

  void LäsAtt();
  void VisaAtt();
  void HämtaAtt();
  void SparaAtt();
  void FyllAttLista();

 private:
  Program& p_;
};

}  // namespace lönvimra
