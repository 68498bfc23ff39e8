// The month archive, Manader.db, as any bytes: written into a settings folder
// of its own, where the program reads the year of the newest month saved
// and every tax year kept, opens that month again through the main window
// and saves it once more, and then saves a tax year.
//  - a file that cannot be used is told as the archive's failure; nothing
//    else escapes, and no read or save runs for ever;
//  - reading changes the file only to bring an archive of an older version
//    to the present one, which a second read leaves as it is; a save that
//    is refused leaves it byte for byte as it was, with nothing left beside
//    it but the program's state;
//  - a save that goes through leaves a file that passes SQLite's full
//    integrity check and holds the month, or the tax year as it was saved;
//  - a tax year read back is the year asked for;
//  - no figure of the year's table wraps round: every kronor cell reads
//    back as a number within the table's range.
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "arkiv/Skatteår.h"
#include "common/tal.h"
#include "fuzzmiljö.h"
#include "settings/ModulFack.h"
#include "settings/Programtillstånd.h"
#include "startup/Program.h"
#include "ui/main/ModulArkiv.h"

using namespace lönvimra;
using namespace lönvimra::fuzz;

namespace {

std::string integritet(const std::filesystem::path& fil) {
  sqlite3* db = nullptr;
  std::string svar = "går ej att öppna";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(fil.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    svar = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  return svar;
}

// The program's state file is left out: a month opened with another tax
// choice than the one in force makes that choice the one kept.
std::size_t antalFiler(const Tempmapp& mapp) {
  std::size_t n = 0;
  for (const auto& post : std::filesystem::directory_iterator(mapp.sökväg()))
    n += post.path().filename() != Programtillstånd::Filnamn;
  return n;
}

// The user_version a database file's header holds.
int version(const std::vector<std::uint8_t>& fil) {
  if (fil.size() < 64) return 0;
  return static_cast<int>(fil[60] << 24 | fil[61] << 16 | fil[62] << 8 | fil[63]);
}

void inomGränserna(const Årstabell& t) {
  std::vector<const Årsrad*> rader = {&t.summa};
  for (const auto& r : t.rader) rader.push_back(&r);
  for (const Årsrad* r : rader)
    for (int k = 0; k < AntalÅrskolumner; ++k) {
      const std::string cell = t.cell(*r, static_cast<Årskolumn>(k));
      if (cell.empty() || k == Skattesätt) continue;
      const auto v = tillDubbel(cell);
      KRÄV(v && std::isfinite(*v));
      if (ärKronor(static_cast<Årskolumn>(k))) KRÄV(std::abs(*v) * 100 <= static_cast<double>(HögstaÖre));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> före(data, data + size);
  Tempmapp mapp;
  skrivFil(mapp / "Fack.lvi", kodaFack({1.5f, 30, 175}));
  const auto fil = mapp / Arkivfilnamn;
  skrivFil(fil, före);
  Tystplattform plattform;
  Program p(plattform, mapp.sökväg());
  p.starta();
  const std::size_t filer = antalFiler(mapp);

  Månad m{2026, 3};
  try {
    if (const auto månader = p.arkiv.arkiv().månader(); !månader.empty()) m = månader.front();
    inomGränserna(p.arkiv.årstabell(m.år));
    for (int år : p.skatteår.år())
      if (const Skattetabeller* t = p.skatteår.tabeller(år)) KRÄV(t->år() == år);
    p.arkiv.öppnaMånad(m);
  } catch (const Arkivfel&) {
  }
  const auto läst = läsFil(fil);
  if (läst != före) {
    KRÄV(version(före) >= 1 && version(före) < Arkivversion && version(läst) == Arkivversion &&
         integritet(fil) == "ok");
    p.arkiv.arkiv().månader();
    KRÄV(läsFil(fil) == läst);
  }

  bool sparad = false;
  try {
    p.arkiv.sparaMånad(m);
    sparad = true;
  } catch (const Arkivfel&) {
  }
  if (sparad) {
    KRÄV(integritet(fil) == "ok");
    KRÄV(p.arkiv.arkiv().finns(m));
  } else {
    KRÄV(läsFil(fil) == läst);
  }

  static const Skattetabeller år = läsSkattetabeller(
      "30B33      1   2000    0    0    0    0    0    0\n"
      "30%33   2001          30   30   30   30   30   30\n",
      2030);
  const auto förÅret = läsFil(fil);
  try {
    p.skatteår.ersätt(år);
    KRÄV(integritet(fil) == "ok" && p.arkiv.arkiv().läsSkatteår(2030) == år);
  } catch (const Arkivfel&) {
    KRÄV(läsFil(fil) == förÅret);
  }
  KRÄV(antalFiler(mapp) == filer);
  return 0;
}
