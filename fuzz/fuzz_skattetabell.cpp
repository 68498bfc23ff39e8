// Any file offered as a year's tax tables, in any of the three forms:
//  - it is accepted, or refused with a Skattetabellfel that names a line of
//    the file on one line of valid UTF-8, and nothing else is ever thrown;
//  - accepted tables hold what every lookup relies on: krona rows from 1 kr,
//    then percent rows, each starting the krona after the last, the last
//    open; the tax of every row's first and last krona is the row's, never
//    negative and never more than the income;
//  - the same tables written out again in each form (fixed width where the
//    numbers fit its fields, CSV in Latin-1 with CR LF, JSON) read back equal,
//    so the three readers agree.
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/Skattetabell.h"
#include "fuzzmiljö.h"

using namespace lönvimra;

namespace {

constexpr int År = 2026;

bool ärUtf8(std::string_view t) {
  for (std::size_t i = 0; i < t.size();) {
    auto b = static_cast<unsigned char>(t[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

std::string högerställd(std::int64_t v, std::size_t bredd) {
  std::string s = std::to_string(v);
  return std::string(bredd > s.size() ? bredd - s.size() : 0, ' ') + s;
}

// Empty when a number does not fit its field.
std::string somFast(const Skattetabeller& t) {
  std::string ut;
  for (int nr : t.tabeller())
    for (const auto& r : t.rader(nr)) {
      if (r.från > 9'999'999 || (!r.öppen() && r.till > 9'999'999)) return "";
      ut += std::string(r.procent ? "30%" : "30B") + std::to_string(nr) + högerställd(r.från, 7) +
            (r.öppen() ? std::string(7, ' ') : högerställd(r.till, 7));
      for (auto v : r.kolumn) {
        if (v > 99'999) return "";
        ut += högerställd(v, 5);
      }
      ut += '\n';
    }
  return ut;
}

std::string somCsv(const Skattetabeller& t) {
  std::string ut =
      "\xC5r;Antal dgr;Tabellnr;Inkomst fr.o.m.;Inkomst t.o.m.;Kolumn 1;Kolumn 2;Kolumn 3;Kolumn 4;"
      "Kolumn 5;Kolumn 6;Kolumn 7\r\n";
  for (int nr : t.tabeller())
    for (const auto& r : t.rader(nr)) {
      ut += std::to_string(År) + (r.procent ? ";30%;" : ";30B;") + std::to_string(nr) + ";" + std::to_string(r.från) +
            ";" + (r.öppen() ? "" : std::to_string(r.till));
      for (auto v : r.kolumn) ut += ";" + std::to_string(v);
      ut += ";\r\n";
    }
  return ut;
}

std::string somJson(const Skattetabeller& t) {
  std::string ut = "[";
  for (int nr : t.tabeller())
    for (const auto& r : t.rader(nr)) {
      ut += std::string(ut.size() > 1 ? ",\n" : "\n") + "{\"\\u00c5r\": " + std::to_string(År) +
            ", \"Antal dgr\": \"30" + (r.procent ? "%" : "B") + "\", \"Tabellnr\": \"" + std::to_string(nr) +
            "\", \"Inkomst fr.o.m.\": " + std::to_string(r.från) +
            ", \"Inkomst t.o.m.\": " + (r.öppen() ? "null" : std::to_string(r.till));
      for (int k = 0; k < AntalSkattekolumner; ++k)
        ut += ", \"kolumn " + std::to_string(k + 1) + "\": " + std::to_string(r.kolumn[static_cast<std::size_t>(k)]);
      ut += "}";
    }
  return ut + "\n]";
}

void kollaTabeller(const Skattetabeller& t) {
  KRÄV(t.år() == År);
  KRÄV(!t.tabeller().empty());
  for (int nr : t.tabeller()) {
    KRÄV(nr >= FörstaSkattetabell && nr <= SistaSkattetabell);
    auto rader = t.rader(nr);
    KRÄV(rader.front().från == 1 && !rader.front().procent);
    KRÄV(rader.back().öppen() && rader.back().procent);
    for (std::size_t i = 0; i < rader.size(); ++i) {
      const auto& r = rader[i];
      if (i > 0) KRÄV(r.från == static_cast<std::int64_t>(rader[i - 1].till) + 1 && r.procent >= rader[i - 1].procent);
      std::int64_t sista = r.öppen() ? std::int64_t{r.från} + 1000 : r.till;
      for (int k = 1; k <= AntalSkattekolumner; ++k)
        for (std::int64_t inkomst : {std::int64_t{r.från}, sista}) {
          std::int64_t s = skatt(t, nr, k, static_cast<double>(inkomst) + 0.5);
          std::int64_t v = r.kolumn[static_cast<std::size_t>(k - 1)];
          KRÄV(s == (r.procent ? inkomst * v / 100 : v));
          KRÄV(s >= 0 && s <= inkomst);
        }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view fil(reinterpret_cast<const char*>(data), size);
  (void)skattetabellensÅr(fil);
  Skattetabeller t;
  try {
    t = läsSkattetabeller(fil, År);
  } catch (const Skattetabellfel& fel) {
    const std::string text = fel.what();
    KRÄV(fel.rad() >= 1 && text.starts_with("rad " + std::to_string(fel.rad()) + ": "));
    KRÄV(ärUtf8(text) && text.find('\n') == std::string::npos && text.find('\r') == std::string::npos);
    return 0;
  }
  kollaTabeller(t);
  const std::string fast = somFast(t);
  if (!fast.empty()) KRÄV(läsSkattetabeller(fast, År) == t);
  KRÄV(läsSkattetabeller(somCsv(t), År) == t);
  KRÄV(läsSkattetabeller(somJson(t), År) == t);
  return 0;
}
