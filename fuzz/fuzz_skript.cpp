// The actions of lonvimra-calc, one per line of the input, carried out in
// order on a program started over a folder of plausible settings:
//  - an action either happens or is refused with Skriptfel; nothing else may
//    escape (the folder can be written, and every box is checked before its
//    text reaches a settings module, so the program has no reason to end);
//  - a refused action has changed nothing: no window, no control, no file.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Skript.h"
#include "common/postfil.h"
#include "common/text.h"
#include "fuzzmiljö.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"
#include "startup/Program.h"
#include "startup/Åtgärd.h"
#include "ui/formulär.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

constexpr std::size_t HögstÅtgärder = 32;  // enough to reach any window; keeps one run short

constexpr std::array<const char*, 6> Filer = {"Fack.lvi",   "Att.lvi",     "Avgrupp.lvi",
                                              "Result.lvi", "Overtid.lvi", "Sjuk.lvi"};

void läggInställningar(const Tempmapp& mapp) {
  skrivFil(mapp / "Fack.lvi", kodaFack({1.5f, 30, 175}));
  AttPost att;
  att.AttText[0] = fastBredd("1 år", AttTextbredd);
  att.AttBelopp[0] = 450.5f;
  skrivFil(mapp / "Att.lvi", kodaAtt(att));
  AvGruppPost plats;
  plats.Befattning[1] = fastBredd("Montör", AvTextbredd);
  plats.Lön[0] = 20500;
  plats.Befattning[2] = fastBredd("Svetsare", AvTextbredd);
  plats.Lön[1] = 21000.5f;
  std::vector<std::uint8_t> av;
  for (int r = 0; r < 3; ++r) {
    auto b = kodaAvGrupp(plats);
    av.insert(av.end(), b.begin(), b.end());
  }
  skrivFil(mapp / "Avgrupp.lvi", av);
  skrivFil(mapp / "Result.lvi", kodaResultat({1000, fastBredd("Bonus", ResultatNamnbredd)}));
  skrivFil(mapp / "Overtid.lvi", kodaÖvertid({40, 60, 45.5f, 65, 80, 100}));
  SjukPost sjuk;
  sjuk.SjukMedAv = 1;
  sjuk.ProcentSjuklön = 80;
  sjuk.ProcentVårdBarn = 80;
  sjuk.TimmarHeldag = 8.2f;
  skrivFil(mapp / "Sjuk.lvi", kodaSjuk(sjuk));
}

// Everything a user could see or find afterwards.
std::string tillstånd(Program& p, const Tempmapp& mapp) {
  char* buf = nullptr;
  std::size_t n = 0;
  std::FILE* ut = ::open_memstream(&buf, &n);
  KRÄV(ut != nullptr);
  for (auto* f : p.allaFormulär()) {
    std::fprintf(ut, "%s loaded=%d\n", f->namn().c_str(), f->laddad() ? 1 : 0);
    if (f->laddad()) skrivTillstånd(ut, *f, true);
  }
  std::fprintf(ut, "active=%s\n", p.aktivt() ? p.aktivt()->namn().c_str() : "");
  std::fclose(ut);
  std::string s(buf, n);
  std::free(buf);
  for (const char* namn : Filer) {
    auto b = läsFil(mapp / namn);
    s += namn;
    s.append(b.begin(), b.end());
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view indata(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> åtgärder;
  while (!indata.empty() && åtgärder.size() < HögstÅtgärder) {
    auto slut = indata.find('\n');
    åtgärder.push_back(indata.substr(0, slut));
    indata = slut == std::string_view::npos ? std::string_view() : indata.substr(slut + 1);
  }

  Tempmapp mapp;
  läggInställningar(mapp);
  Tystplattform plattform;
  Program p(plattform, mapp.sökväg());
  p.starta();
  for (auto åtgärd : åtgärder) {
    if (p.avslutat()) break;
    const std::string före = tillstånd(p, mapp);
    try {
      utförÅtgärd(p, åtgärd);
    } catch (const Skriptfel&) {
      KRÄV(tillstånd(p, mapp) == före);
    }
  }
  return 0;
}
