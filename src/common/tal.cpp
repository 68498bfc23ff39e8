#include "common/tal.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

#include "common/flyttal.h"

namespace lönvimra {

namespace {

bool ärBlank(char c) { return c == ' ' || c == '\t'; }
bool ärSiffra(char c) { return c >= '0' && c <= '9'; }

// The parts of a Swedish number text, or nothing when it is none.
struct Taldelar {
  bool negativ = false;
  std::string_view heltal;     // digits before the comma
  std::string_view decimaler;  // digits after it
};

std::optional<Taldelar> dela(std::string_view text) {
  std::size_t i = 0, slut = text.size();
  while (i < slut && ärBlank(text[i])) ++i;
  while (slut > i && ärBlank(text[slut - 1])) --slut;
  Taldelar delar;
  if (i < slut && (text[i] == '+' || text[i] == '-')) {
    delar.negativ = text[i] == '-';
    ++i;
  }
  std::size_t början = i;
  while (i < slut && ärSiffra(text[i])) ++i;
  delar.heltal = text.substr(början, i - början);
  if (i < slut && text[i] == ',') {
    ++i;
    början = i;
    while (i < slut && ärSiffra(text[i])) ++i;
    delar.decimaler = text.substr(början, i - början);
  }
  if (i != slut || (delar.heltal.empty() && delar.decimaler.empty())) return std::nullopt;
  return delar;
}

// from_chars rounds the whole decimal value once, straight to T; going through
// a wider type first would round twice and could miss by one unit in the last
// place. It never looks at the locale.
//
// A text of few digits, as a worker types them, needs no from_chars: its
// digits as an integer and the power of ten it is divided by are both exact
// in T, and one division rounds their quotient once, correctly, as from_chars
// does.
template <typename T>
std::optional<T> konvertera(std::string_view text) {
  auto delar = dela(text);
  if (!delar) return std::nullopt;
  constexpr std::uint64_t StörstaExakta = std::uint64_t{1} << std::numeric_limits<T>::digits;
  constexpr std::size_t FlestaExaktaDecimaler = std::is_same_v<T, float> ? 10 : 22;
  if (delar->heltal.size() + delar->decimaler.size() <= 15 && delar->decimaler.size() <= FlestaExaktaDecimaler) {
    std::uint64_t siffror = 0;
    for (char c : delar->heltal) siffror = siffror * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : delar->decimaler) siffror = siffror * 10 + static_cast<std::uint64_t>(c - '0');
    if (siffror <= StörstaExakta) {
      T tiopotens = 1;
      for (std::size_t n = 0; n < delar->decimaler.size(); ++n) tiopotens *= 10;
      const T värde = static_cast<T>(siffror) / tiopotens;
      return delar->negativ ? -värde : värde;
    }
  }
  // from_chars wants a point and no '+'.
  std::string c;
  c.reserve(delar->heltal.size() + delar->decimaler.size() + 2);
  if (delar->negativ) c += '-';
  c += delar->heltal;
  c += '.';
  c += delar->decimaler;
  T värde{};
  auto [ptr, fel] = läsFlyttal(c.data(), c.data() + c.size(), värde);
  if (fel == std::errc::result_out_of_range) {
    // Out of range either way: a value of at least 1 cannot underflow, a
    // value below 1 cannot overflow.
    bool minstEtt = delar->heltal.find_first_not_of('0') != std::string_view::npos;
    if (minstEtt) return std::nullopt;
    return T{0};
  }
  if (fel != std::errc{} || ptr != c.data() + c.size()) return std::nullopt;
  if (!std::isfinite(värde)) return std::nullopt;
  return värde;
}

// Figures never become infinities (singel holds them), but a caller may still
// hand over one; treat it the way singel would have.
float hållen(float v) {
  if (std::isnan(v)) return 0.0f;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return v;
}

// Wide enough for the whole kronor of any single (FLT_MAX < 2^128) with a
// 64-bit count of kronor or öre added to them.
__extension__ typedef unsigned __int128 Bred;

// A magnitude in hundredths, or in whole kronor, written as fastFormat writes
// its hundredths.
std::string fastText(bool negativ, Bred belopp, bool kronor) {
  char buf[48];
  char* början = buf + sizeof buf;
  if (kronor) {
    *--början = '0';
    *--början = '0';
  }
  for (Bred rest = belopp; rest != 0 || början > buf + sizeof buf - 3; rest /= 10)
    *--början = static_cast<char>('0' + static_cast<int>(rest % 10));
  std::string text;
  if (negativ && belopp != 0) text += '-';
  text.append(början, buf + sizeof buf);
  text.insert(text.size() - 2, 1, ',');
  return text;
}

Bred belopp(std::int64_t tal) {
  return tal < 0 ? 0 - static_cast<std::uint64_t>(tal) : static_cast<std::uint64_t>(tal);
}

}  // namespace

std::string fastFormatKronor(std::int64_t kronor) { return fastText(kronor < 0, belopp(kronor), true); }

std::string fastFormatMinusKronor(float värde, std::int64_t kronor) {
  värde = hållen(värde);
  // From 2^24 on a single is whole kronor, and its hundredths may be too wide
  // for any integer type; below it the hundredths are those fastFormat rounds.
  const bool iKronor = std::fabs(värde) >= 0x1p24f;
  const double storlek = std::fabs(static_cast<double>(värde));
  const Bred a = static_cast<Bred>(iKronor ? storlek : std::round(storlek * 100.0));
  const Bred b = belopp(kronor) * (iKronor ? 1 : 100);
  // ±a less ±b, by sign and magnitude.
  const bool negativ = värde<0, bNegativ = kronor> 0;
  if (negativ == bNegativ) return fastText(negativ, a + b, iKronor);
  return a >= b ? fastText(negativ, a - b, iKronor) : fastText(bNegativ, b - a, iKronor);
}

bool ärTaltext(std::string_view text) { return dela(text).has_value(); }

std::optional<float> tillSingel(std::string_view text) { return konvertera<float>(text); }

std::optional<double> tillDubbel(std::string_view text) { return konvertera<double>(text); }

float singel(double värde) {
  if (std::isnan(värde)) return 0.0f;
  if (värde > FLT_MAX) return FLT_MAX;
  if (värde < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(värde);
}

std::string fastFormat(float värde) {
  // A float has 24 significant bits and 100 needs 7, so the product is exact
  // in double, also at FLT_MAX; round() then halves away from zero on the
  // value the float really holds, not on its decimal look-alike.
  double hundradelar = std::round(static_cast<double>(hållen(värde)) * 100.0);
  char buf[64];
  // Every figure a month holds is its whole hundredths as an integer, which
  // is written the faster; the rest takes 41 digits at most.
  char* slut = std::fabs(hundradelar) < 0x1p63
                   ? std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(hundradelar)).ptr
                   : skrivHeltalsvärde(buf, buf + sizeof buf, hundradelar);
  std::string_view siffror(buf, static_cast<std::size_t>(slut - buf));
  bool negativ = !siffror.empty() && siffror.front() == '-';
  if (negativ) siffror.remove_prefix(1);
  std::string text;
  // A value that rounds to zero has no sign to show ("-0,00" would confuse).
  if (negativ && siffror != "0") text += '-';
  if (siffror.size() < 3) text.append(3 - siffror.size(), '0');
  text += siffror;
  text.insert(text.size() - 2, 1, ',');
  return text;
}

double fastFormatetsTal(float värde) {
  // The text is the whole number of hundredths, exactly; reading it back
  // rounds that quotient once, as dividing the integer by 100 does. The
  // text of a zero has no minus.
  const double hundradelar = std::round(static_cast<double>(hållen(värde)) * 100.0);
  return hundradelar == 0 ? 0.0 : hundradelar / 100.0;
}

std::string allmäntFormat(float värde) {
  värde = hållen(värde);
  if (värde == 0.0f) return "0";  // also -0
  // Scientific with six decimals is seven significant digits, correctly
  // rounded from the float's exact value; the exponent tells where the
  // comma goes.
  char buf[64];
  char* slut = skrivVetenskapligt(buf, buf + sizeof buf, static_cast<double>(värde));
  std::string_view s(buf, static_cast<std::size_t>(slut - buf));
  std::string text;
  if (s.front() == '-') {
    text += '-';
    s.remove_prefix(1);
  }
  std::size_t e = s.find('e');
  int exponent = 0;
  std::string_view exp = s.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  std::string siffror;
  siffror += s[0];
  siffror += s.substr(2, e - 2);  // skip the point
  while (siffror.size() > 1 && siffror.back() == '0') siffror.pop_back();

  // siffror is d.ddd × 10^exponent.
  if (exponent < 0) {
    text += "0,";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += siffror;
  } else {
    auto heltalslängd = static_cast<std::size_t>(exponent) + 1;
    if (siffror.size() <= heltalslängd) {
      text += siffror;
      text.append(heltalslängd - siffror.size(), '0');
    } else {
      text += siffror.substr(0, heltalslängd);
      text += ',';
      text += siffror.substr(heltalslängd);
    }
  }
  return text;
}

std::int32_t heltalJämnt(float värde) {
  if (std::isnan(värde)) return 0;
  // nearbyint follows the rounding mode, which this program never changes
  // from round-to-nearest-even; that is the halves-to-even rule wanted here.
  double v = std::nearbyint(static_cast<double>(värde));
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

std::int32_t heltalInomGränser(double värde) {
  if (std::isnan(värde)) return 0;
  const double v = std::round(värde);
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace lönvimra
