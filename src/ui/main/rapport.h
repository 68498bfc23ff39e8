// The printed report: the month's figures as 32 lines of text.
#pragma once

#include <array>
#include <string>

namespace lönvimra {

class Programyta;

struct Rapportrad {
  std::string text;
  bool marginal = true;  // text lines start at the left margin; blank lines do not
};

inline constexpr std::size_t Rapportrader = 32;

// The report's lines: the choices and the figures of the main window's last
// run, as the window shows them now; computes nothing.
std::array<Rapportrad, Rapportrader> rapportRader(Programyta& p);

// Prints the report on the platform's printer (menu "Skriv ut...").
void skrivUtRapport(Programyta& p);

}  // namespace lönvimra
