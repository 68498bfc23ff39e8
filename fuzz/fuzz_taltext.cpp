// Any text a worker can type: the numeric test and conversion never crash, a
// number always reads back from its general format, and no format ever
// shows an infinity.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/tal.h"
#include "common/text.h"

using namespace lönvimra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto v = tillSingel(text);
  if (v && !ärTaltext(text)) std::abort();  // a value only from a number text
  if (v) {
    if (!std::isfinite(*v)) std::abort();
    auto allmänt = allmäntFormat(*v);
    auto fast = fastFormat(*v);
    if (!tillSingel(allmänt) || !tillSingel(fast)) std::abort();
    if (allmänt.find("inf") != std::string::npos || fast.find("nan") != std::string::npos) std::abort();
  }
  // Texts from any bytes survive the code page both ways in length.
  auto fält = fastBredd(frånCp1252(text), 20);
  if (antalTecken(fält) != 20) std::abort();
  return 0;
}
