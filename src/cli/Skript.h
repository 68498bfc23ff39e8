// The state the actions leave behind, as the headless front-end prints it;
// the actions themselves are the core's (startup/Åtgärd.h).
#pragma once

#include <cstdio>

namespace lönvimra {

class Formulär;

// One line per control of the window in declared order; with a prefix
// ("frmLön4.") every line carries it and the window's title and visibility
// come first.
void skrivTillstånd(std::FILE* ut, Formulär& f, bool medPrefix);

}  // namespace lönvimra
