#include "calc/Skattetabell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/text.h"

namespace lönvimra {

namespace inbyggt {
// Generated at build time from data/allmanna-tabeller-manad-2026.txt.
extern const unsigned char skattetabeller2026[];
extern const std::size_t skattetabeller2026Storlek;
}  // namespace inbyggt

namespace {

constexpr std::size_t AntalTabeller = SistaSkattetabell - FörstaSkattetabell + 1;
constexpr std::size_t Postlängd = 49;
constexpr std::size_t VisadRadlängd = 80;
// Far more than a year holds (some 8 000 rows).
constexpr std::size_t HögstaAntalRader = 50'000;  // as the refusal says

// --- Text ---

// The length of the UTF-8 character at t[i], or 0 where none starts there.
// Strict: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t teckenlängd(std::string_view t, std::size_t i) {
  auto b = static_cast<unsigned char>(t[i]);
  if (b < 0x80) return 1;
  std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > t.size()) return 0;
  auto andra = static_cast<unsigned char>(t[i + 1]);
  if ((b == 0xE0 && andra < 0xA0) || (b == 0xED && andra > 0x9F) || (b == 0xF0 && andra < 0x90) ||
      (b == 0xF4 && andra > 0x8F))
    return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

bool ärUtf8(std::string_view t) {
  for (std::size_t i = 0, n; i < t.size(); i += n)
    if ((n = teckenlängd(t, i)) == 0) return false;
  return true;
}

// The file as UTF-8 without its byte order mark. Skatteverket's CSV comes in
// Latin-1; a file that is not UTF-8 is taken as that (through Windows-1252,
// which agrees with it on every printable character).
std::string somUtf8(std::string_view innehåll) {
  if (innehåll.starts_with("\xEF\xBB\xBF")) innehåll.remove_prefix(3);
  return ärUtf8(innehåll) ? std::string(innehåll) : frånCp1252(innehåll);
}

// A text as a message can show it: valid UTF-8 on one line, a line break
// with the blanks after it as one blank (a JSON record may span lines),
// other control characters as '?', cut after `högst` characters. A field cut
// from the middle of a character gets a '?' for it.
std::string visbar(std::string_view t, std::size_t högst = std::string::npos) {
  std::string ut;
  std::size_t tecken = 0;
  for (std::size_t i = 0, n; i < t.size(); i += n) {
    if (++tecken > högst) {
      ut += "…";
      break;
    }
    n = teckenlängd(t, i);
    char c = t[i];
    if (n == 0) {
      n = 1;
      ut += '?';
    } else if (c == '\n' || c == '\r') {
      while (i + n < t.size() && std::string_view(" \t\r\n").find(t[i + n]) != std::string_view::npos) ++n;
      ut += ' ';
    } else if (n == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) {
      ut += '?';
    } else {
      ut.append(t.substr(i, n));
    }
  }
  return ut;
}

// A field or name of the file quoted in a message, cut short.
std::string citat(std::string_view v) { return "\"" + visbar(v, 24) + "\""; }

std::string_view trimmad(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A column name as written in the CSV header or a JSON key, compared without
// regard to case: the open data's JSON writes them in lower case.
std::string namnnyckel(std::string_view namn) {
  std::string n(trimmad(namn));
  if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t p; (p = n.find("\xC3\x85")) != std::string::npos;) n[p + 1] = '\xA5';  // Å -> å
  return n;
}

std::string tal(std::int64_t v) { return std::to_string(v); }

// --- Records as read, before their values are checked ---

enum Fältnr { År, Slag, Tabell, Från, Till, Kolumn1, Kolumn7 = Kolumn1 + 6, AntalFält };
constexpr const char* Fältnamn[AntalFält] = {"År",       "Antal dgr", "Tabellnr", "Inkomst fr.o.m.", "Inkomst t.o.m.",
                                             "Kolumn 1", "Kolumn 2",  "Kolumn 3", "Kolumn 4",        "Kolumn 5",
                                             "Kolumn 6", "Kolumn 7"};

int fältFörNamn(std::string_view namn) {
  static const auto nycklar = [] {
    std::array<std::string, AntalFält> n;
    for (int f = 0; f < AntalFält; ++f) n[f] = namnnyckel(Fältnamn[f]);
    return n;
  }();
  auto p = std::find(nycklar.begin(), nycklar.end(), namnnyckel(namn));
  return p == nycklar.end() ? -1 : static_cast<int>(p - nycklar.begin());
}

struct Rå {
  int rad = 0;
  std::string_view text;
  std::array<std::string, AntalFält> fält;
  std::array<bool, AntalFält> finns{};
};

struct Post {
  int rad = 0;
  std::string_view text;
  int tabell = 0;
  Skatterad r;
};

[[noreturn]] void fel(const Rå& rå, const std::string& orsak) {
  throw Skattetabellfel(rå.rad, orsak, std::string(rå.text));
}

// The file's lines, LF or CR LF, numbered from 1.
std::vector<std::string_view> rader(std::string_view text) {
  std::vector<std::string_view> ut;
  while (!text.empty()) {
    auto slut = text.find('\n');
    auto rad = text.substr(0, slut);
    if (rad.ends_with('\r')) rad.remove_suffix(1);
    ut.push_back(rad);
    if (slut == std::string_view::npos) break;
    text.remove_prefix(slut + 1);
  }
  return ut;
}

// Skatteverket's records, read by position: a five-digit tax fills its field
// with no blank before the next one, so splitting on blanks would misread it.
// Fields are right-aligned; only the leading blanks are dropped, so that a
// blank inside or after the digits is refused as no number.
std::vector<Rå> läsFast(std::string_view text) {
  std::vector<Rå> poster;
  const auto alla = rader(text);
  for (std::size_t i = 0; i < alla.size(); ++i) {
    std::string_view rad = alla[i];
    if (rad.empty()) continue;
    Rå rå;
    rå.rad = static_cast<int>(i + 1);
    rå.text = rad;
    if (rad.size() != Postlängd)
      fel(rå, "raden har " + tal(static_cast<std::int64_t>(antalTecken(rad))) + " tecken, inte 49");
    auto fält = [&](int f, std::size_t början, std::size_t längd) {
      auto v = rad.substr(början, längd);
      while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
      rå.fält[f] = v;
      rå.finns[f] = true;
    };
    rå.fält[Slag] = rad.substr(0, 3);
    rå.finns[Slag] = true;
    fält(Tabell, 3, 2);
    fält(Från, 5, 7);
    fält(Till, 12, 7);
    for (int k = 0; k < AntalSkattekolumner; ++k) fält(Kolumn1 + k, 19 + 5 * k, 5);
    poster.push_back(std::move(rå));
  }
  return poster;
}

// The open data's CSV: a header naming the columns, then one record a line,
// fields split on semicolons, a field possibly in double quotes.
std::vector<Rå> läsCsv(std::string_view text) {
  std::vector<Rå> poster;
  const auto alla = rader(text);
  auto dela = [](std::string_view rad) {
    std::vector<std::string_view> f;
    for (std::size_t p; (p = rad.find(';')) != std::string_view::npos; rad.remove_prefix(p + 1))
      f.push_back(trimmad(rad.substr(0, p)));
    f.push_back(trimmad(rad));
    for (auto& v : f)
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return f;
  };
  std::size_t i = 0;
  while (i < alla.size() && alla[i].empty()) ++i;
  if (i == alla.size()) return poster;
  Rå huvud;
  huvud.rad = static_cast<int>(i + 1);
  huvud.text = alla[i];
  std::vector<int> kolumner;
  for (auto namn : dela(alla[i])) {
    int f = fältFörNamn(namn);
    if (f >= 0 && std::find(kolumner.begin(), kolumner.end(), f) != kolumner.end())
      fel(huvud, "rubriken har kolumnen " + citat(namn) + " två gånger");
    kolumner.push_back(f);
  }
  for (int f = 0; f < Kolumn7; ++f)
    if (std::find(kolumner.begin(), kolumner.end(), f) == kolumner.end())
      fel(huvud, std::string("rubriken saknar kolumnen \"") + Fältnamn[f] + "\"");
  for (++i; i < alla.size(); ++i) {
    if (alla[i].empty()) continue;
    Rå rå;
    rå.rad = static_cast<int>(i + 1);
    rå.text = alla[i];
    // Fields the header names beyond the last one given are empty, so a
    // line may leave out an empty seventh column.
    auto f = dela(alla[i]);
    for (std::size_t k = 0; k < std::max(f.size(), kolumner.size()); ++k) {
      if (k >= kolumner.size()) {
        if (!f[k].empty()) fel(rå, "raden har fler fält än rubriken");
      } else if (kolumner[k] >= 0) {
        rå.finns[kolumner[k]] = k < f.size() || kolumner[k] == Kolumn7;
        if (k < f.size()) rå.fält[kolumner[k]] = f[k];
      }
    }
    poster.push_back(std::move(rå));
  }
  return poster;
}

// The open data's JSON: an array of flat objects keyed by the CSV header's
// names, values as text or numbers (null for the open row's upper limit).
// Nothing else is taken: no nesting inside a record, no trailing text, so the
// reader needs no recursion and a hostile file cannot make it run deep.
class Jsonläsare {
 public:
  explicit Jsonläsare(std::string_view t) : t_(t) {}

  std::vector<Rå> läs() {
    std::vector<Rå> poster;
    blanka();
    if (!tar('[')) fel("filen är ingen JSON-lista av poster");
    blanka();
    if (!tar(']')) {
      do {
        blanka();
        poster.push_back(post());
        blanka();
      } while (tar(','));
      if (!tar(']')) fel("listan fortsätter inte med \",\" eller slutar med \"]\"");
    }
    blanka();
    if (i_ != t_.size()) fel("text efter listans slut");
    return poster;
  }

 private:
  [[noreturn]] void fel(const std::string& orsak) {
    auto slut = t_.find('\n', radbörjan_);
    auto rad = t_.substr(radbörjan_, slut == std::string_view::npos ? slut : slut - radbörjan_);
    if (rad.ends_with('\r')) rad.remove_suffix(1);
    throw Skattetabellfel(rad_, orsak, std::string(rad));
  }

  bool tar(char c) {
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  void blanka() {
    for (; i_ < t_.size(); ++i_) {
      char c = t_[i_];
      if (c == '\n') {
        ++rad_;
        radbörjan_ = i_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        break;
      }
    }
  }

  Rå post() {
    Rå rå;
    rå.rad = rad_;
    const std::size_t början = i_;
    if (!tar('{')) fel("listan ska bestå av poster inom { }");
    blanka();
    if (!tar('}')) {
      do {
        blanka();
        if (i_ >= t_.size() || t_[i_] != '"') fel("ett fältnamn ska stå inom citattecken");
        std::string namn = sträng();
        blanka();
        if (!tar(':')) fel("\":\" saknas efter " + citat(namn));
        blanka();
        std::string värde = skalär();
        int f = fältFörNamn(namn);
        if (f >= 0) {
          if (rå.finns[f]) fel("posten har fältet " + citat(namn) + " två gånger");
          rå.fält[f] = std::move(värde);
          rå.finns[f] = true;
        }
        blanka();
      } while (tar(','));
      if (!tar('}')) fel("posten fortsätter inte med \",\" eller slutar med \"}\"");
    }
    rå.text = t_.substr(början, i_ - början);
    return rå;
  }

  // A number's text as written, so that the check of the record refuses a
  // fraction or a sign in its own words; null is the empty text.
  std::string skalär() {
    if (i_ >= t_.size()) fel("filen slutar mitt i en post");
    char c = t_[i_];
    if (c == '"') return sträng();
    if (c == '{' || c == '[') fel("en post får bara innehålla text och tal");
    const std::size_t början = i_;
    while (i_ < t_.size() && std::string_view("+-.0123456789Eeabcdfilnrstu").find(t_[i_]) != std::string_view::npos)
      ++i_;
    std::string ord(t_.substr(början, i_ - början));
    if (ord == "null") return "";
    if (ord.empty() || !(ord == "true" || ord == "false" || ord.find_first_of("0123456789") != std::string::npos))
      fel("ett värde ska vara text, ett tal eller null");
    return ord;
  }

  unsigned hex4() {
    unsigned v = 0;
    for (int k = 0; k < 4; ++k, ++i_) {
      if (i_ >= t_.size()) fel("ofullständig \\u-kod");
      char c = t_[i_];
      int s = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (s < 0) fel("ofullständig \\u-kod");
      v = v * 16 + static_cast<unsigned>(s);
    }
    return v;
  }

  std::string sträng() {
    std::string ut;
    ++i_;
    for (;;) {
      if (i_ >= t_.size()) fel("en text slutar inte");
      char c = t_[i_++];
      if (c == '"') return ut;
      if (static_cast<unsigned char>(c) < 0x20) fel("styrtecken i en text");
      if (c != '\\') {
        ut += c;
        continue;
      }
      if (i_ >= t_.size()) fel("en text slutar inte");
      char e = t_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/': ut += e; break;
        case 'b': ut += '\b'; break;
        case 'f': ut += '\f'; break;
        case 'n': ut += '\n'; break;
        case 'r': ut += '\r'; break;
        case 't': ut += '\t'; break;
        case 'u': {
          char32_t k = hex4();
          if (k >= 0xDC00 && k <= 0xDFFF) fel("ensam \\u-kod för andra halvan av ett teckenpar");
          if (k >= 0xD800 && k <= 0xDBFF) {
            if (!(tar('\\') && tar('u'))) fel("\\u-kod för ett teckenpar utan andra halvan");
            char32_t l = hex4();
            if (l < 0xDC00 || l > 0xDFFF) fel("\\u-kod för ett teckenpar utan andra halvan");
            k = 0x10000 + ((k - 0xD800) << 10) + (l - 0xDC00);
          }
          läggTillUtf8(ut, k);
          break;
        }
        default: fel(std::string("okänd flyktsekvens \\") + e);
      }
    }
  }

  std::string_view t_;
  std::size_t i_ = 0;
  int rad_ = 1;
  std::size_t radbörjan_ = 0;
};

std::vector<Rå> läsRå(std::string_view text) {
  switch (skattetabellform(text)) {
    case Skattetabellform::Json: return Jsonläsare(text).läs();
    case Skattetabellform::Csv: return läsCsv(text);
    case Skattetabellform::Fast: break;
  }
  return läsFast(text);
}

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
std::array<std::vector<Skatterad>, AntalTabeller> tabellerAv(const std::vector<Post>& poster) {
  // No file that long is a year's tables, and the archive could not check
  // it within the limits it keeps its work to.
  if (poster.size() > HögstaAntalRader)
    throw Skattetabellfel(poster[HögstaAntalRader].rad,
                          "filen har fler än 50 000 rader, långt fler än ett års tabeller",
                          std::string(poster[HögstaAntalRader].text));
  std::array<std::vector<const Post*>, AntalTabeller> pertabell;
  for (const Post& p : poster) pertabell[static_cast<std::size_t>(p.tabell - FörstaSkattetabell)].push_back(&p);
  Första första;
  for (std::size_t t = 0; t < AntalTabeller; ++t)
    if (!pertabell[t].empty()) kollaTabell(FörstaSkattetabell + static_cast<int>(t), pertabell[t], första);
  första.kasta();

  std::array<std::vector<Skatterad>, AntalTabeller> ut;
  for (std::size_t t = 0; t < AntalTabeller; ++t) {
    ut[t].reserve(pertabell[t].size());
    for (const Post* p : pertabell[t]) ut[t].push_back(p->r);
  }
  return ut;
}

}  // namespace

Skattetabellfel::Skattetabellfel(int rad, const std::string& orsak, const std::string& radtext)
    : std::runtime_error((rad > 0 ? "rad " + tal(rad) + ": " : std::string()) + visbar(orsak) +
                         (radtext.empty() ? "" : ": \"" + visbar(radtext, VisadRadlängd) + "\"")),
      rad_(rad),
      orsak_(visbar(orsak)),
      radtext_(visbar(radtext, VisadRadlängd)) {}

bool Skattetabeller::harTabell(int tabell) const { return !rader(tabell).empty(); }

std::vector<int> Skattetabeller::tabeller() const {
  std::vector<int> ut;
  for (int t = FörstaSkattetabell; t <= SistaSkattetabell; ++t)
    if (harTabell(t)) ut.push_back(t);
  return ut;
}

std::span<const Skatterad> Skattetabeller::rader(int tabell) const {
  if (tabell < FörstaSkattetabell || tabell > SistaSkattetabell) return {};
  return tabeller_[static_cast<std::size_t>(tabell - FörstaSkattetabell)];
}

std::size_t Skattetabeller::antalRader() const {
  std::size_t n = 0;
  for (const auto& t : tabeller_) n += t.size();
  return n;
}

Skattetabellform skattetabellform(std::string_view innehåll) {
  if (innehåll.starts_with("\xEF\xBB\xBF")) innehåll.remove_prefix(3);
  auto först = innehåll.find_first_not_of(" \t\r\n");
  if (först != std::string_view::npos && (innehåll[först] == '[' || innehåll[först] == '{'))
    return Skattetabellform::Json;
  auto rad = innehåll.substr(först == std::string_view::npos ? innehåll.size() : först);
  rad = rad.substr(0, rad.find('\n'));
  return rad.find(';') != std::string_view::npos ? Skattetabellform::Csv : Skattetabellform::Fast;
}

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

Skattetabeller kompletterade(Skattetabeller egna, const Skattetabeller& grund) {
  for (std::size_t t = 0; t < AntalTabeller; ++t)
    if (egna.tabeller_[t].empty()) egna.tabeller_[t] = grund.tabeller_[t];
  return egna;
}

std::string tabellnamn(const std::vector<int>& tabeller) {
  std::vector<std::string> delar;
  for (std::size_t i = 0; i < tabeller.size();) {
    std::size_t j = i;
    while (j + 1 < tabeller.size() && tabeller[j + 1] == tabeller[j] + 1) ++j;
    delar.push_back(j == i ? tal(tabeller[i]) : tal(tabeller[i]) + "–" + tal(tabeller[j]));
    i = j + 1;
  }
  if (delar.empty()) return {};
  std::string ut = tabeller.size() == 1 ? "tabell " : "tabellerna ";
  for (std::size_t i = 0; i < delar.size(); ++i)
    ut += (i == 0 ? "" : i + 1 == delar.size() ? " och " : ", ") + delar[i];
  return ut;
}

std::int64_t skatt(const Skattetabeller& tabeller, int tabell, int kolumn, double inkomst) {
  if (kolumn < 1 || kolumn > AntalSkattekolumner)
    throw std::out_of_range("kolumn " + tal(kolumn) + " finns inte (1–6)");
  const auto rader = tabeller.rader(tabell);
  if (rader.empty()) throw std::out_of_range("tabell " + tal(tabell) + " saknas för år " + tal(tabeller.år()));
  if (!(inkomst >= 1)) return 0;
  // Far beyond any month's pay the percent of it still fits the result.
  const auto kronor = static_cast<std::int64_t>(std::floor(std::min(inkomst, 1e15)));
  // The rows' limits rise and the last is open, so the search always ends on a row.
  const auto rad = std::partition_point(rader.begin(), rader.end(),
                                        [&](const Skatterad& r) { return !r.öppen() && r.till < kronor; });
  const std::int64_t värde = rad->kolumn[static_cast<std::size_t>(kolumn - 1)];
  return rad->procent ? kronor * värde / 100 : värde;
}

std::string skattekolumnensInnebörd(int år, int kolumn) {
  // Skatteverket's meanings, which have changed over the years.
  static constexpr const char* Från2025[AntalSkattekolumner] = {
      "Lön, under 66 år vid årets början", "Pension, 66 år eller äldre",         "Lön, 66 år eller äldre",
      "Sjuk- eller aktivitetsersättning",  "Annan pensionsgrundande ersättning", "Pension, under 66 år",
  };
  if ((år == 2025 || år == 2026) && kolumn >= 1 && kolumn <= AntalSkattekolumner) return Från2025[kolumn - 1];
  return "Kolumn " + tal(kolumn);
}

std::string_view standardfil2026() {
  return {reinterpret_cast<const char*>(inbyggt::skattetabeller2026), inbyggt::skattetabeller2026Storlek};
}

const Skattetabeller& standardtabeller2026() {
  // Read on first use, not at start-up; the built-in file passes the same
  // checks as an imported one, and its tests keep it so.
  static const Skattetabeller tabeller = läsSkattetabeller(standardfil2026(), 2026);
  return tabeller;
}

}  // namespace lönvimra
