// One saved month: the inputs as the worker gave them and the figures as
// the main window showed them when he saved.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lönvimra {

struct Månad {
  int år = 0;
  int månad = 0;  // 1 to 12

  auto operator<=>(const Månad&) const = default;
};

// "2026-03"; nullopt for anything else, a month 00 or 13 included.
std::optional<Månad> läsMånad(std::string_view text);
std::string månadstext(Månad m);
// "mars 2026", as the month is named to the worker.
std::string månadsnamn(Månad m);
// "januari" ... "december".
const char* månadensNamn(int månad);

// The main window's hour and day boxes, kept in the order a worker fills
// them in (FrmLön4::timrutor): the overtime tab, the production-overtime
// tab, then the sick-pay boxes.
inline constexpr std::size_t AntalMånadsrutor = 16;

struct Månadsinmatning {
  int plats = 0;  // workplace 1 to 3; 0 when none is chosen
  int avIndex = -1;
  std::string avText;
  int attIndex = -1;
  std::string attText;
  int resultat = 0, fack = 0, vvk = 0;  // the check boxes
  int skatt = 0;
  std::array<std::string, AntalMånadsrutor> rutor;

  bool operator==(const Månadsinmatning&) const = default;
};

struct Sparadmånad {
  Månad månad;
  Månadsinmatning inmatning;
  // Every value label of the main window, by name, with its text.
  std::vector<std::pair<std::string, std::string>> etiketter;
  std::string sparad;  // local time of saving, "2026-03-31 16:05:12"

  const std::string* etikett(std::string_view namn) const;
};

}  // namespace lönvimra
