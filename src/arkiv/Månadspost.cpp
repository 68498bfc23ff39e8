#include "arkiv/Månadspost.h"

#include <array>
#include <charconv>

namespace lönvimra {

namespace {

constexpr std::array<const char*, 12> Namn = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                                              "juli",    "augusti",  "september", "oktober", "november", "december"};

bool läsSiffror(std::string_view t, int& v) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc{};
}

}  // namespace

std::optional<Månad> läsMånad(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  Månad m;
  if (!läsSiffror(text.substr(0, 4), m.år) || !läsSiffror(text.substr(5, 2), m.månad)) return std::nullopt;
  if (m.år < 1 || m.månad < 1 || m.månad > 12) return std::nullopt;
  return m;
}

std::string månadstext(Månad m) {
  char buf[16];
  auto skriv = [&](char* p, int v, int siffror) {
    for (int i = siffror - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
  };
  skriv(buf, m.år, 4);
  buf[4] = '-';
  skriv(buf + 5, m.månad, 2);
  return std::string(buf, 7);
}

const char* månadensNamn(int månad) {
  return månad >= 1 && månad <= 12 ? Namn[static_cast<std::size_t>(månad - 1)] : "";
}

std::string månadsnamn(Månad m) { return std::string(månadensNamn(m.månad)) + " " + std::to_string(m.år); }

const std::string* Sparadmånad::etikett(std::string_view namn) const {
  for (const auto& [n, t] : etiketter)
    if (n == namn) return &t;
  return nullptr;
}

}  // namespace lönvimra
