// The year's table as a spreadsheet reads it: semicolons between the cells,
// the decimal comma, UTF-8, a header row, the twelve months, the total and
// the comp-time balance brought in with where it comes from.
// LibreOffice Calc with Swedish settings takes every figure as a number.
#pragma once

#include <filesystem>
#include <string>

#include "arkiv/Årstabell.h"

namespace lönvimra {

std::string årstabellSomCsv(const Årstabell& t);

// Replaces the file in one step (throws Sparfel, which names the whole path,
// the old file whole).
void sparaÅrstabellSomCsv(const Årstabell& t, const std::filesystem::path& fil);

}  // namespace lönvimra
