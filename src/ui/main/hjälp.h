// Help messages, the home-page link and the about box.
#pragma once

#include <string>

namespace lönvimra {

class Program;

inline constexpr const char* Hemsida = "https://www.lonvimra.se/";

void cmdI_Click(Program& p);
void mnuInformationÖvertid_Click(Program& p);
void mnuBeräkningAvSjuklön_Click(Program& p);
void mnuTimlön_Click(Program& p);
void mnuKoppla_Click(Program& p);
void mnuOm_Click(Program& p);

}  // namespace lönvimra
