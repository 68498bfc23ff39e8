/*
 * Keeps each imported year's tax tables as one text file per year in the settings folder, and
 * caches what each file parses to. tabeller reads a year at most once per object and remembers
 * failures too. ersätt and taBort change the file first and then the cache, so the two stay in
 * step; fastform makes the text ersätt writes.
 */
#include "calc/Skatteår.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/postfil.h"

namespace lönvimra {

namespace {

constexpr const char* Förled = "Skattetabell-";
constexpr const char* Efterled = ".txt";

// Appends tal right-aligned in a field of bredd characters. A wider number is written whole and
// widens the line, e.g. 5 in width 3 gives "  5".
void fält(std::string& rad, std::int64_t tal, int bredd) {
  char b[32];
  std::snprintf(b, sizeof b, "%*lld", bredd, static_cast<long long>(tal));
  rad += b;
}

}  // namespace

std::string fastform(const Skattetabeller& tabeller) {
  std::string ut;
  for (int t : tabeller.tabeller()) {
    for (const Skatterad& r : tabeller.rader(t)) {
      std::string rad = r.procent ? "30%" : "30B";
      fält(rad, t, 2);
      fält(rad, r.från, 7);
      // An open-ended row fills the upper bound's seven places with spaces, so the columns after
      // it stay aligned.
      if (r.öppen())
        rad += std::string(7, ' ');
      else
        fält(rad, r.till, 7);
      for (auto k : r.kolumn) fält(rad, k, 5);
      ut += rad + '\n';
    }
  }
  return ut;
}

std::filesystem::path Skatteår::filnamn(int år) { return Förled + std::to_string(år) + Efterled; }

std::vector<int> Skatteår::år() const {
  std::vector<int> år;
  std::error_code fel;
  // The error_code overload turns a missing or unreadable folder into an empty list rather than an
  // exception.
  for (const auto& post : std::filesystem::directory_iterator(mapp_, fel)) {
    const std::string namn = post.path().filename().string();
    const std::string förled = Förled, efterled = Efterled;
    // Only a name made of the exact prefix, four characters and the suffix counts, and the four
    // must all be digits; a five-digit or lettered year is skipped.
    if (namn.size() != förled.size() + 4 + efterled.size() || !namn.starts_with(förled) || !namn.ends_with(efterled))
      continue;
    const std::string siffror = namn.substr(förled.size(), 4);
    if (siffror.find_first_not_of("0123456789") == std::string::npos) år.push_back(std::stoi(siffror));
  }
  std::sort(år.begin(), år.end());
  return år;
}

const Skattetabeller* Skatteår::tabeller(int år) {
  auto it = lästa_.find(år);
  if (it == lästa_.end()) {
    std::unique_ptr<const Skattetabeller> lästa;
    std::ifstream in(mapp_ / filnamn(år), std::ios::binary);
    if (in) {
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      try {
        lästa = std::make_unique<const Skattetabeller>(läsSkattetabeller(text, år));
      } catch (const Skattetabellfel&) {
        // A kept copy someone edited by hand counts as missing.
      }
    }
    // A failed read is cached as null too, so a missing or broken file is not reopened on every
    // call; only ersätt or taBort clear that entry.
    it = lästa_.emplace(år, std::move(lästa)).first;
  }
  if (it->second) return it->second.get();
  return år == 2026 ? &standardtabeller2026() : nullptr;
}

void Skatteår::ersätt(const Skattetabeller& tabeller) {
  const std::string text = fastform(tabeller);
  sparaFil(mapp_ / filnamn(tabeller.år()), std::vector<std::uint8_t>(text.begin(), text.end()));
  lästa_[tabeller.år()] = std::make_unique<const Skattetabeller>(tabeller);
}

void Skatteår::taBort(int år) {
  std::error_code fel;
  std::filesystem::remove(mapp_ / filnamn(år), fel);
  lästa_.erase(år);
}

}  // namespace lönvimra
