// The checks every year's tables pass before the program takes them, from an
// imported file or from the bands the month archive keeps: each record's
// figures on their own, then the make-up of each table.
#include <algorithm>
#include <optional>

#include "calc/Skattefil.h"
#include "calc/Skattetabell.h"

namespace lönvimra {

using namespace skattefil;

namespace {

// Far more than a year holds (some 8 000 rows).
constexpr std::size_t HögstaAntalRader = 50'000;  // as the refusal says

struct Post {
  int rad = 0;
  std::string_view text;
  int tabell = 0;
  Skatterad r;
};

// --- The values of one record ---

// Whole kronor or a percent: digits only, within nine of them, so no sign, no
// fraction and no blank passes.
std::int32_t heltal(const Rå& rå, int f) {
  const std::string& v = rå.fält[f];
  if (v.empty()) fel(rå, std::string(Fältnamn[f]) + " saknas");
  std::int64_t värde = 0;
  for (char c : v) {
    if (c < '0' || c > '9') fel(rå, std::string(Fältnamn[f]) + " är inget heltal: " + citat(v));
    värde = värde * 10 + (c - '0');
    if (värde > 999'999'999) fel(rå, std::string(Fältnamn[f]) + " är för stort: " + citat(v));
  }
  return static_cast<std::int32_t>(värde);
}

// What is wrong with a band's figures on their own, read from a file or
// kept in the archive.
std::optional<std::string> radensFel(const Skatterad& r) {
  if (r.till < r.från) return "Inkomst t.o.m. är lägre än Inkomst fr.o.m.";
  for (int k = 0; k < AntalSkattekolumner; ++k) {
    if (r.procent && r.kolumn[k] > 100)
      return "Kolumn " + tal(k + 1) + " är " + tal(r.kolumn[k]) + " procent, över 100";
    // No tax is more than the income it is taken from.
    if (!r.procent && r.kolumn[k] > r.från)
      return "Kolumn " + tal(k + 1) + " är " + tal(r.kolumn[k]) + " kr, mer än inkomsten " + tal(r.från) + " kr";
  }
  return std::nullopt;
}

Post tolka(const Rå& rå, int år, bool årIFilen) {
  Post p;
  p.rad = rå.rad;
  p.text = rå.text;
  for (int f = årIFilen ? År : Slag; f < Kolumn7; ++f)
    if (!rå.finns[f]) fel(rå, std::string("fältet ") + Fältnamn[f] + " saknas");
  if (årIFilen) {
    std::int32_t filår = heltal(rå, År);
    if (filår != år) fel(rå, "filen gäller år " + tal(filår) + ", inte " + tal(år));
  }
  const std::string& slag = rå.fält[Slag];
  if (slag == "30B") {
    p.r.procent = false;
  } else if (slag == "30%") {
    p.r.procent = true;
  } else {
    fel(rå, "Antal dgr är " + citat(slag) + ", inte 30B eller 30%");
  }
  p.tabell = heltal(rå, Tabell);
  if (p.tabell < FörstaSkattetabell || p.tabell > SistaSkattetabell)
    fel(rå, "tabell " + tal(p.tabell) + " finns inte (29–42)");
  p.r.från = heltal(rå, Från);
  p.r.till = rå.fält[Till].empty() ? Skatterad::Öppen : heltal(rå, Till);
  for (int k = 0; k < AntalSkattekolumner; ++k) p.r.kolumn[k] = heltal(rå, Kolumn1 + k);
  if (auto orsak = radensFel(p.r)) fel(rå, *orsak);
  // A seventh column the open data carry: empty or a number, unused.
  if (!rå.fält[Kolumn7].empty()) heltal(rå, Kolumn7);
  return p;
}

// --- The make-up of each table ---

// The first fault of the tables' make-up by line; of two on one line, the
// one found first, as the checks run from the most telling.
class Första {
 public:
  void fel(const Post& p, std::string orsak) {
    if (!fel_ || p.rad < fel_->rad()) fel_.emplace(p.rad, orsak, std::string(p.text));
  }
  void kasta() const {
    if (fel_) throw *fel_;
  }

 private:
  std::optional<Skattetabellfel> fel_;
};

// Rows by income, the krona rows from 1 kr, then the percent rows, the last
// open; no gap, no overlap; in each column neither tax nor percent falls from
// one row to the next of its kind (a `%` row read as kronor would).
void kollaTabell(int tabell, std::vector<const Post*>& rader, Första& första) {
  std::stable_sort(rader.begin(), rader.end(), [](const Post* a, const Post* b) { return a->r.från < b->r.från; });
  const std::string namn = "tabell " + tal(tabell);
  auto kronor = std::count_if(rader.begin(), rader.end(), [](const Post* p) { return !p->r.procent; });
  if (kronor == 0) första.fel(*rader.front(), namn + " har inga rader i kronor (30B)");
  if (kronor == static_cast<std::ptrdiff_t>(rader.size()))
    första.fel(*rader.back(), namn + " har inga procentrader (30%)");
  if (rader.front()->r.från != 1)
    första.fel(*rader.front(), namn + " börjar på " + tal(rader.front()->r.från) + " kr, inte på 1 kr");
  for (std::size_t i = 1; i < rader.size(); ++i) {
    const Skatterad& a = rader[i - 1]->r;
    const Post& b = *rader[i];
    if (a.öppen()) {
      första.fel(*rader[i - 1], "en öppen rad som inte är sista raden i " + namn);
      continue;
    }
    if (b.r.från <= a.till)
      första.fel(b, "raden överlappar raden före, som går till " + tal(a.till) + " kr");
    else if (b.r.från > a.till + 1)
      första.fel(b, "glapp i " + namn + ": raden före går till " + tal(a.till) + " kr");
    if (a.procent && !b.r.procent) första.fel(b, "en rad i kronor efter procentraderna");
    if (a.procent == b.r.procent)
      for (int k = 0; k < AntalSkattekolumner; ++k)
        if (b.r.kolumn[k] < a.kolumn[k])
          första.fel(b, "Kolumn " + tal(k + 1) + " sjunker från " + tal(a.kolumn[k]) + " till " + tal(b.r.kolumn[k]));
  }
  if (!rader.back()->r.öppen()) första.fel(*rader.back(), namn + " slutar inte med en öppen rad");
}

// The records' tables, each checked for its make-up, as a year holds them.
std::array<std::vector<Skatterad>, AntalSkattetabeller> tabellerAv(const std::vector<Post>& poster) {
  // No file that long is a year's tables, and the archive could not check
  // it within the limits it keeps its work to.
  if (poster.size() > HögstaAntalRader)
    throw Skattetabellfel(poster[HögstaAntalRader].rad,
                          "filen har fler än 50 000 rader, långt fler än ett års tabeller",
                          std::string(poster[HögstaAntalRader].text));
  std::array<std::vector<const Post*>, AntalSkattetabeller> pertabell;
  for (const Post& p : poster) pertabell[static_cast<std::size_t>(p.tabell - FörstaSkattetabell)].push_back(&p);
  Första första;
  for (std::size_t t = 0; t < AntalSkattetabeller; ++t)
    if (!pertabell[t].empty()) kollaTabell(FörstaSkattetabell + static_cast<int>(t), pertabell[t], första);
  första.kasta();

  std::array<std::vector<Skatterad>, AntalSkattetabeller> ut;
  for (std::size_t t = 0; t < AntalSkattetabeller; ++t) {
    ut[t].reserve(pertabell[t].size());
    for (const Post* p : pertabell[t]) ut[t].push_back(p->r);
  }
  return ut;
}

}  // namespace

std::optional<int> skattetabellensÅr(std::string_view innehåll) {
  const std::string text = somUtf8(innehåll);
  if (skattetabellform(text) == Skattetabellform::Fast) return std::nullopt;
  try {
    auto poster = läsRå(text);
    if (poster.empty() || !poster.front().finns[År]) return std::nullopt;
    return heltal(poster.front(), År);
  } catch (const Skattetabellfel&) {
    return std::nullopt;
  }
}

Skattetabeller läsSkattetabeller(std::string_view innehåll, int år) {
  const std::string text = somUtf8(innehåll);
  const bool årIFilen = skattetabellform(text) != Skattetabellform::Fast;
  // Every record is read before the make-up is judged, so a line that cannot
  // be read at all is named before a gap its loss would leave.
  std::vector<Post> poster;
  for (const Rå& rå : läsRå(text)) poster.push_back(tolka(rå, år, årIFilen));
  if (poster.empty()) throw Skattetabellfel(1, "filen innehåller inga skattetabeller", "");
  Skattetabeller ut;
  ut.år_ = år;
  ut.tabeller_ = tabellerAv(poster);
  return ut;
}

Skattetabeller skattetabellerAvBand(int år, std::span<const Skatteband> band) {
  std::vector<Post> poster;
  poster.reserve(band.size());
  for (const Skatteband& b : band) {
    Post p;
    p.rad = static_cast<int>(poster.size()) + 1;
    p.tabell = b.tabell;
    p.r = b.rad;
    const bool utanför = std::any_of(p.r.kolumn.begin(), p.r.kolumn.end(), [](std::int32_t v) { return v < 0; }) ||
                         p.r.från < 0 || p.r.till < 0 || p.tabell < FörstaSkattetabell || p.tabell > SistaSkattetabell;
    if (utanför) throw Skattetabellfel(p.rad, "ett värde utanför det en fil kan ange", "");
    if (auto orsak = radensFel(p.r)) throw Skattetabellfel(p.rad, *orsak, "");
    poster.push_back(p);
  }
  if (poster.empty()) throw Skattetabellfel(1, "året har inga skattetabeller", "");
  Skattetabeller ut;
  ut.år_ = år;
  ut.tabeller_ = tabellerAv(poster);
  return ut;
}

}  // namespace lönvimra
