// Any text a worker can type, and any single a file can hold:
//  - an accepted text gives a finite single, and only a number text gives
//    one; a number text is refused only when it lies beyond the single range;
//  - the general format of any finite single is accepted again, within half a
//    unit of its seventh digit; seven digits cannot tell every single apart
//    (1.0000001f shows as 1), but a value typed with at most seven
//    significant digits reads back exactly, and so does the value a shown
//    text was taken over as: a box shown and saved again unchanged keeps its
//    value from the second save on. (Its text may change once where singles
//    are coarser than seven digits: 1.00000008e-38 shows as 1e-38, which
//    reads as 9.99999935e-39 and shows as 9.999999e-39.)
//  - the fixed format is a number text within half a hundredth;
//  - no format ever shows an infinity or a not-a-number.
// The first four bytes are also taken as a single's bit pattern, so values no
// text would give (subnormals, the largest ones, -0) are tried too.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/tal.h"
#include "common/text.h"
#include "fuzzmiljö.h"

using namespace lönvimra;

namespace {

// Digits from the first to the last non-zero one: seven or fewer are a
// decimal the general format can write exactly.
std::size_t värdesiffror(std::string_view text) {
  std::string siffror;
  for (char c : text)
    if (c >= '0' && c <= '9') siffror += c;
  auto först = siffror.find_first_not_of('0');
  if (först == std::string::npos) return 0;
  return siffror.find_last_not_of('0') - först + 1;
}

bool utanOändligt(const std::string& t) {
  return t.find("inf") == std::string::npos && t.find("nan") == std::string::npos;
}

void kollaFormaten(float x, bool exakt) {
  const std::string allmänt = allmäntFormat(x);
  KRÄV(utanOändligt(allmänt));
  KRÄV(ärTaltext(allmänt));
  auto y = tillSingel(allmänt);
  KRÄV(y && std::isfinite(*y));
  if (exakt) KRÄV(*y == x);
  auto d = tillDubbel(allmänt);
  KRÄV(d && std::fabs(*d - static_cast<double>(x)) <= 5.000001e-7 * std::fabs(static_cast<double>(x)));
  const std::string igen = allmäntFormat(*y);
  KRÄV(tillSingel(igen) == *y);
  KRÄV(allmäntFormat(*tillSingel(igen)) == igen);

  const std::string fast = fastFormat(x);
  KRÄV(utanOändligt(fast));
  auto f = tillDubbel(fast);
  KRÄV(f);
  // Beyond 2^53 the double the text reads as may itself be off by its ulp.
  KRÄV(std::fabs(*f - static_cast<double>(x)) <= 0.005000001 + std::fabs(static_cast<double>(x)) * 0x1p-52);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto v = tillSingel(text);
  if (v) {
    KRÄV(ärTaltext(text));
    KRÄV(std::isfinite(*v));
    kollaFormaten(*v, värdesiffror(text) <= 7);
  } else if (ärTaltext(text)) {
    auto d = tillDubbel(text);
    KRÄV(!d || std::fabs(*d) > static_cast<double>(FLT_MAX));
  }

  if (size >= 4) {
    std::uint32_t bitar;
    std::memcpy(&bitar, data, 4);
    float x = std::bit_cast<float>(bitar);
    if (std::isfinite(x)) kollaFormaten(x, false);
  }

  // Texts from any bytes survive the code page both ways in length.
  auto fält = fastBredd(frånCp1252(text), 20);
  KRÄV(antalTecken(fält) == 20);
  return 0;
}
