/*
 * Helpers shared by the three tax-table readers and their checks: matching column names to fields,
 * turning file text into something a message can show, splitting lines, and choosing a reader by
 * the file's form. The caller first passes the file through somUtf8, then läsRå, which uses
 * skattetabellform to pick the reader. Every refusal is a Skattetabellfel, whose constructor runs
 * the reason and the line through visbar, so what() stays on one printable line.
 */
#include "calc/Skattefil.h"

#include <algorithm>

#include "calc/Skattetabell.h"
#include "common/text.h"

namespace lönvimra {

namespace skattefil {

namespace {

// Only the line's text is cut to this many characters; the reason is shown whole.
constexpr std::size_t VisadRadlängd = 80;

// A column name as written in the CSV header or a JSON key, compared without
// regard to case: the open data's JSON writes them in lower case.
std::string namnnyckel(std::string_view namn) {
  std::string n(trimmad(namn));
  if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
  // ASCII letters are lowered byte by byte. The only non-ASCII capital in Fältnamn, Å of "År", is
  // lowered by changing its second UTF-8 byte, so "ÅR", "År" and "år" all give the same key.
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t p; (p = n.find("\xC3\x85")) != std::string::npos;) n[p + 1] = '\xA5';  // Å -> å
  return n;
}

}  // namespace

int fältFörNamn(std::string_view namn) {
  // Built once on first call; after that, each lookup normalizes only the name asked for.
  static const auto nycklar = [] {
    std::array<std::string, AntalFält> n;
    for (int f = 0; f < AntalFält; ++f) n[f] = namnnyckel(Fältnamn[f]);
    return n;
  }();
  auto p = std::find(nycklar.begin(), nycklar.end(), namnnyckel(namn));
  return p == nycklar.end() ? -1 : static_cast<int>(p - nycklar.begin());
}

[[noreturn]] void fel(const Rå& rå, const std::string& orsak) {
  throw Skattetabellfel(rå.rad, orsak, std::string(rå.text));
}

std::string visbar(std::string_view t, std::size_t högst) {
  std::string ut;
  std::size_t tecken = 0;
  for (std::size_t i = 0, n; i < t.size(); i += n) {
    // Counts characters, not bytes: with högst 24, a 30-character field shows its first 24
    // characters and then "…".
    if (++tecken > högst) {
      ut += "…";
      break;
    }
    n = teckenlängd(t, i);
    char c = t[i];
    // A length of 0 means the bytes at i start no valid character; one byte is skipped and shown
    // as '?'.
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

std::string citat(std::string_view v) { return "\"" + visbar(v, 24) + "\""; }

std::string_view trimmad(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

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

std::string tal(std::int64_t v) { return std::to_string(v); }

std::string somUtf8(std::string_view innehåll) {
  if (innehåll.starts_with("\xEF\xBB\xBF")) innehåll.remove_prefix(3);
  return ärUtf8(innehåll) ? std::string(innehåll) : frånCp1252(innehåll);
}

std::vector<Rå> läsRå(std::string_view text) {
  switch (skattetabellform(text)) {
    case Skattetabellform::Json: return läsJsonPoster(text);
    case Skattetabellform::Csv: return läsCsvPoster(text);
    case Skattetabellform::Fast: break;
  }
  return läsFastPoster(text);
}

}  // namespace skattefil

using namespace skattefil;

Skattetabellfel::Skattetabellfel(int rad, const std::string& orsak, const std::string& radtext)
    : std::runtime_error((rad > 0 ? "rad " + tal(rad) + ": " : std::string()) + visbar(orsak) +
                         (radtext.empty() ? "" : ": \"" + visbar(radtext, VisadRadlängd) + "\"")),
      rad_(rad),
      orsak_(visbar(orsak)),
      radtext_(visbar(radtext, VisadRadlängd)) {}

Skattetabellform skattetabellform(std::string_view innehåll) {
  if (innehåll.starts_with("\xEF\xBB\xBF")) innehåll.remove_prefix(3);
  auto först = innehåll.find_first_not_of(" \t\r\n");
  if (först != std::string_view::npos && (innehåll[först] == '[' || innehåll[först] == '{'))
    return Skattetabellform::Json;
  // Only the first line that has text is searched for a semicolon. Content that is empty or all
  // blanks falls through to the fixed-width form.
  auto rad = innehåll.substr(först == std::string_view::npos ? innehåll.size() : först);
  rad = rad.substr(0, rad.find('\n'));
  return rad.find(';') != std::string_view::npos ? Skattetabellform::Csv : Skattetabellform::Fast;
}

}  // namespace lönvimra
