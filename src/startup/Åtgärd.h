// A user's actions on the windows by control name, for every front-end that
// is given them as text: lonvimra-calc's command line, the web page, the
// fuzz targets.
#pragma once

#include <stdexcept>
#include <string_view>

namespace lönvimra {

class Program;

// An action that cannot be carried out: a window not shown, a control it
// does not have, a value the control cannot take. It is refused before
// anything changes.
struct Skriptfel : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Carries out one action as a user would: `CONTROL=VALUE`,
// `FORM.CONTROL=VALUE`, or `CONTROL` / `FORM.CONTROL` alone to press a button
// or choose a menu item. The window is made the active one first.
void utförÅtgärd(Program& p, std::string_view åtgärd);

}  // namespace lönvimra
