// The month's figures by the name of the label that shows each, for tests
// that write a month down as rows.
#pragma once

#include <map>
#include <string>

#include "calc/Månadsberäkning.h"

namespace lönvimra::test {

// The sixteen hour and day boxes in the order of Månadsindata::rutor.
inline constexpr const char* Rutnamn[] = {
    "txtVardPeng",        "txtVardKomp",        "txtFriVardPeng",    "txtFriVardKomp",
    "txtSöndagPeng",      "txtSöndagKomp",      "txtVardProdPeng",   "txtVardProdKomp",
    "txtFriVardProdPeng", "txtFriVardProdKomp", "txtSöndagProdPeng", "txtSöndagProdKomp",
    "txtHemTidigare",     "txtKarens",          "txtSjukHemma",      "txtVårdaBarn"};

inline std::map<std::string, const Figur*> figurer(const Månadsresultat& r) {
  std::map<std::string, const Figur*> f = {{"lblGrundlönBrutto", &r.grundinkomstBrutto},
                                           {"lblTimlön", &r.timlön},
                                           {"lblGrundlönNetto", &r.grundinkomstNetto},
                                           {"lblSummaFörlustSjukdom", &r.förlustSjukdom},
                                           {"lblÖvertidBrutto", &r.övertidBrutto},
                                           {"lblÖvertidNetto", &r.övertidNetto},
                                           {"lblTimmarÖvertid", &r.timmarÖvertid},
                                           {"lblTimmarKomp", &r.timmarKomp},
                                           {"lblFackavgift", &r.fackavgift},
                                           {"lblVVK", &r.vvkAvgift},
                                           {"lblSkatt", &r.skatt},
                                           {"lblBruttoAllt", &r.bruttoAllt},
                                           {"lblNettoAllt", &r.nettoAllt}};
  for (std::size_t i = 0; i < AntalÖvertidsrader; ++i) {
    const std::string stam = Rutnamn[i] + 3;
    f["lbl" + stam + "Tim"] = &r.övertid[i].perTimme;
    f["lbl" + stam + "Mån"] = &r.övertid[i].perMånad;
  }
  return f;
}

// Settings as the calculation's tests know them: 175 hours a month, union fee
// 1,5 % and VVK 30; overtime supplements that all differ, so a mixed-up one
// shows; sick pay 80 % of an 8,2-hour day.
inline Räkneinställningar standardinställningar() {
  Räkneinställningar s;
  s.fack = {1.5f, 30, 175};
  s.övertid = {40, 60, 45.5f, 65, 80, 100};
  s.sjuk.ProcentSjuklön = 80;
  s.sjuk.ProcentVårdBarn = 80;
  s.sjuk.TimmarHeldag = 8.2f;
  return s;
}

}  // namespace lönvimra::test
