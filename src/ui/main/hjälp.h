// Help messages, the home-page link and the about box.
#pragma once

#include <string>

namespace lönvimra {

class Programyta;

inline constexpr const char* Hemsida = "https://www.lonvimra.se/";

void cmdI_Click(Programyta& p);
void mnuInformationÖvertid_Click(Programyta& p);
void mnuBeräkningAvSjuklön_Click(Programyta& p);
void mnuTimlön_Click(Programyta& p);
void mnuKoppla_Click(Programyta& p);
void mnuOm_Click(Programyta& p);

}  // namespace lönvimra
