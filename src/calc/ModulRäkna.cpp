/*
 * Reads and writes the calculation options through the program state under five keys, and gives
 * the tax choice's label text.
 */
#include "calc/ModulRäkna.h"

#include "common/tal.h"
#include "settings/Programtillstånd.h"

namespace lönvimra {

namespace {

constexpr const char* Läge = "skatt.lage";
constexpr const char* Tabell = "skatt.tabell";
constexpr const char* Kolumn = "skatt.kolumn";
constexpr const char* Karensavdrag = "sjuk.karensavdrag";
constexpr const char* TimmarVecka = "sjuk.timmar_vecka";

}  // namespace

// A value outside what the windows offer reads as the default: the state
// file is a text file anyone can edit.
void ModulRäkna::läs(const Programtillstånd& t) {
  // Reset first, so a missing or rejected key leaves the default.
  skatt = {};
  skatt.skattetabell = t.text(Läge) == "tabell";
  if (auto n = t.heltal(Tabell); n && *n >= FörstaSkattetabell && *n <= SistaSkattetabell) skatt.tabell = *n;
  if (auto n = t.heltal(Kolumn); n && *n >= 1 && *n <= AntalSkattekolumner) skatt.kolumn = *n;
  // Any value but 1, or none, means no karensavdrag.
  karensavdrag = t.heltal(Karensavdrag) == 1;
  timmarVecka = 40;
  if (auto text = t.text(TimmarVecka))
    if (auto v = tillDubbel(*text); v && *v > 0 && *v <= 168) timmarVecka = *v;
}

void ModulRäkna::skriv(Programtillstånd& t) const {
  t.sätt(Läge, skatt.skattetabell ? "tabell" : "procent");
  t.sätt(Tabell, skatt.tabell);
  t.sätt(Kolumn, skatt.kolumn);
  t.sätt(Karensavdrag, karensavdrag ? 1 : 0);
  // Stored as text in the single-precision general format, so läs reads back only the digits
  // shown.
  t.sätt(TimmarVecka, allmäntFormat(static_cast<float>(timmarVecka)));
}

std::string skattevalstext(const Skatteval& val) {
  std::string text = "T" + std::to_string(val.tabell);
  // Column 1 is left out of the label.
  if (val.kolumn != 1) text += "/" + std::to_string(val.kolumn);
  return text;
}

}  // namespace lönvimra
