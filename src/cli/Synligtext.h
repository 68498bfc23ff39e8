// Texts as the headless front-end prints them: one line each, whatever a
// settings file or an action holds.
#pragma once

#include <string>
#include <string_view>

namespace lönvimra {

// The text with every control character written out, so that a name holding
// a line break or a terminal's escape codes can neither forge a line of
// output nor act on the terminal: a line feed as \n, a tab as \t, any other
// control (C0, DEL, and the C1 controls U+0080–U+009F byte by byte) as \xHH,
// and a backslash as \\ so the result reads back unambiguously.
std::string synlig(std::string_view text);

}  // namespace lönvimra
