// Scripted user actions on the windows, and the state they leave behind, for
// the headless front-end.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lönvimra {

class Program;
class Formulär;

// An action that cannot be carried out: a window not shown, a control it
// does not have, a value the control cannot take.
struct Skriptfel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Carries out one action as a user would: `CONTROL=VALUE`,
// `FORM.CONTROL=VALUE`, or `CONTROL` / `FORM.CONTROL` alone to press a button
// or choose a menu item. The window is made the active one first.
void utförÅtgärd(Program& p, std::string_view åtgärd);

// One line per control of the window in declared order; with a prefix
// ("frmLön4.") every line carries it and the window's title and visibility
// come first.
void skrivTillstånd(std::FILE* ut, Formulär& f, bool medPrefix);

}  // namespace lönvimra
