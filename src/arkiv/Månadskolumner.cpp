/*
 * Builds the one ordered list of month columns: the input columns, then one column per figure,
 * then the later tax columns. It also holds the helpers that declare, bind and read those columns.
 * Each column carries a function that returns a typed pointer (Fält) into a Sparadmånad, so
 * binding and reading choose their conversion with std::visit on the pointer's type and not on the
 * column's name. The list is built on first use and checked so that every column belongs to a
 * version from 1 to Arkivversion.
 */
#include "arkiv/Månadskolumner.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "arkiv/Arkivanslutning.h"
#include "arkiv/Arkivschema.h"
#include "arkiv/Årstabell.h"
#include "calc/Skattetabell.h"

namespace lönvimra {

namespace {

// Gives a captureless lambda that converts to the column's function pointer; the type of the field
// decides which alternative of Fält is returned. The index is voided for fields that ignore it.
#define LV_FÄLT(uttryck)                      \
  [](Sparadmånad& m, std::size_t i) -> Fält { \
    (void)i;                                  \
    return &(uttryck);                        \
  }

using K = Kolumnenhet;
// The column's index picks which of the sixteen boxes it is.
constexpr auto Ruta = LV_FÄLT(m.inmatning.rutor[i]);

// The inputs as the worker gave them, kept since the first version: the
// hour and day boxes in the order of Månadsinmatning::rutor.
const std::array<Månadskolumn, 28> Inmatning = {{
    {"ar", K::Heltal, "", {}, 1, true, LV_FÄLT(m.månad.år), 0},
    {"manad", K::Heltal, "", Kolumnregel{1, 12, true}, 1, true, LV_FÄLT(m.månad.månad), 0},
    {"arbetsplats", K::Heltal, "optPlats", Kolumnregel{0, 3, false}, 1, true, LV_FÄLT(m.inmatning.plats), 0},
    {"avgrupp_index", K::Heltal, "cboAV", {}, 1, true, LV_FÄLT(m.inmatning.avIndex), 0},
    {"avgrupp_text", K::Text, "cboAV", {}, 1, false, LV_FÄLT(m.inmatning.avText), 0},
    {"att_index", K::Heltal, "cboAtt", {}, 1, true, LV_FÄLT(m.inmatning.attIndex), 0},
    {"att_text", K::Text, "cboAtt", {}, 1, false, LV_FÄLT(m.inmatning.attText), 0},
    {"resultatlon", K::Kryss, "chkResult", {}, 1, true, LV_FÄLT(m.inmatning.resultat), 0},
    {"fackavgift", K::Kryss, "chkFack", {}, 1, false, LV_FÄLT(m.inmatning.fack), 0},
    {"vvk", K::Kryss, "chkVVK", {}, 1, false, LV_FÄLT(m.inmatning.vvk), 0},
    {"skatt_procent", K::Heltal, "UpDownSkatt", {}, 1, true, LV_FÄLT(m.inmatning.skatt), 0},
    {"vard_peng", K::Text, "txtVardPeng", {}, 1, false, Ruta, 0},
    {"vard_komp", K::Text, "txtVardKomp", {}, 1, false, Ruta, 1},
    {"fri_vard_peng", K::Text, "txtFriVardPeng", {}, 1, false, Ruta, 2},
    {"fri_vard_komp", K::Text, "txtFriVardKomp", {}, 1, false, Ruta, 3},
    {"sondag_peng", K::Text, "txtSöndagPeng", {}, 1, false, Ruta, 4},
    {"sondag_komp", K::Text, "txtSöndagKomp", {}, 1, false, Ruta, 5},
    {"vard_prod_peng", K::Text, "txtVardProdPeng", {}, 1, false, Ruta, 6},
    {"vard_prod_komp", K::Text, "txtVardProdKomp", {}, 1, false, Ruta, 7},
    {"fri_vard_prod_peng", K::Text, "txtFriVardProdPeng", {}, 1, false, Ruta, 8},
    {"fri_vard_prod_komp", K::Text, "txtFriVardProdKomp", {}, 1, false, Ruta, 9},
    {"sondag_prod_peng", K::Text, "txtSöndagProdPeng", {}, 1, false, Ruta, 10},
    {"sondag_prod_komp", K::Text, "txtSöndagProdKomp", {}, 1, false, Ruta, 11},
    {"hem_tidigare", K::Text, "txtHemTidigare", {}, 1, false, Ruta, 12},
    {"karens", K::Text, "txtKarens", {}, 1, false, Ruta, 13},
    {"sjuk_hemma", K::Text, "txtSjukHemma", {}, 1, false, Ruta, 14},
    {"varda_barn", K::Text, "txtVårdaBarn", {}, 1, false, Ruta, 15},
    {"sparad", K::Text, "", {}, 1, true, LV_FÄLT(m.sparad), 0},
}};
// Twelve non-box columns plus AntalMånadsrutor boxes (16) make the 28 entries.
static_assert(Inmatning.size() == 12 + AntalMånadsrutor, "a saved month keeps every hour and day box");

// The columns after the figures, which came with the second version: how
// the month's tax was taken (by the percent or a table, the table and its
// column, and the year whose tables were used), then each column a later
// version adds, with that version. A new column is one row at the end;
// the version moves and the main window's archive module take it from here.
const Månadskolumn Senare[] = {
    {"skattetabell", K::Kryss, "", Kolumnregel{0, 1, true}, 2, true, LV_FÄLT(m.inmatning.skatteval.skattetabell), 0},
    {"skatt_tabell", K::Heltal, "", Kolumnregel{FörstaSkattetabell, SistaSkattetabell, true}, 2, true,
     LV_FÄLT(m.inmatning.skatteval.tabell), 0},
    {"skatt_kolumn", K::Heltal, "", Kolumnregel{1, AntalSkattekolumner, true}, 2, true,
     LV_FÄLT(m.inmatning.skatteval.kolumn), 0},
    {"skatt_ar", K::Heltal, "", {}, 2, true, LV_FÄLT(m.inmatning.skatteår), 0},
};

// The column's index is the figure's position in Figurkolumner and in m.figurer.
constexpr auto Figur = LV_FÄLT(m.figurer[i]);
#undef LV_FÄLT

Kolumnenhet figurensEnhet(Enhet e) {
  switch (e) {
    case Enhet::Öre: return K::Öre;
    case Enhet::Timmar: return K::Timmar;
    case Enhet::Procent: return K::Procent;
  }
  // Reached only for a value outside the three enumerators.
  return K::Öre;
}

// The order here is input columns, then figures in Figurkolumner order, then Senare. It is the
// table's column order and the order of every statement built from it.
std::vector<Månadskolumn> allaKolumner() {
  std::vector<Månadskolumn> ut(Inmatning.begin(), Inmatning.end());
  for (std::size_t i = 0; i < Figurkolumner.size(); ++i) {
    const Figurkolumn& f = Figurkolumner[i];
    ut.push_back({f.kolumn, figurensEnhet(f.enhet), f.etikett, {}, f.version, true, Figur, i});
  }
  ut.insert(ut.end(), std::begin(Senare), std::end(Senare));
  // Runs inside the static initialisation of månadskolumner, so a misplaced version throws on
  // first use; because that initialisation did not complete, the next call tries again.
  for (const auto& k : ut)
    if (k.version < 1 || k.version > Arkivversion)
      throw std::logic_error("the column " + k.namn + " belongs to no version this build makes");
  return ut;
}

}  // namespace

// For example, manad gives "manad INTEGER NOT NULL CHECK (manad BETWEEN 1 AND 12)" and
// skattetabell gives "skattetabell INTEGER NOT NULL CHECK (skattetabell IN (0, 1))". Figure
// columns are nullable, and arbetsplats has no CHECK because its rule is not in the schema.
std::string Månadskolumn::deklaration() const {
  std::string ut = namn;
  switch (enhet) {
    case K::Heltal:
    case K::Kryss: ut += " INTEGER NOT NULL"; break;
    case K::Text: ut += " TEXT NOT NULL"; break;
    case K::Öre:
    case K::Procent: ut += " INTEGER"; break;
    case K::Timmar: ut += " REAL"; break;
  }
  if (regel && regel->iSchemat) {
    const std::string minst = std::to_string(regel->minst), högst = std::to_string(regel->högst);
    ut += enhet == K::Kryss ? " CHECK (" + namn + " IN (" + minst + ", " + högst + "))"
                            : " CHECK (" + namn + " BETWEEN " + minst + " AND " + högst + ")";
  }
  return ut;
}

const std::vector<Månadskolumn>& månadskolumner() {
  static const std::vector<Månadskolumn> kolumner = allaKolumner();
  return kolumner;
}

const Månadskolumn& månadskolumn(std::string_view namn) {
  for (const auto& k : månadskolumner())
    if (k.namn == namn) return k;
  throw std::logic_error("the month has no column " + std::string(namn));
}

// For example, version 1 yields only the 28 input columns, since every figure and every Senare
// column starts at version 2.
std::string kolumnnamn(int version) {
  std::string ut;
  for (const auto& k : månadskolumner())
    if (k.version <= version) ut += (ut.empty() ? "" : ", ") + k.namn;
  return ut;
}

void bindKolumn(Sats& s, int i, const Månadskolumn& kolumn, const Sparadmånad& m) {
  // The month is only read: its fields are reached the one way, for the
  // save and the read alike.
  std::visit(
      [&](auto* v) {
        using T = std::remove_pointer_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          // A bool is stored as 1 or 0. An empty figure becomes NULL, and kronor are bound as
          // whole öre through the 64-bit bind.
          s.bind(i, *v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
          if (!*v)
            s.bindNull(i);
          else if (kolumn.enhet == K::Öre)
            s.bindStort(i, tillÖre(**v));
          else
            s.bind(i, **v);
        } else {
          s.bind(i, *v);
        }
      },
      kolumn.i(const_cast<Sparadmånad&>(m)));
}

// Writes through the column's pointer into m. NULL empties a figure, and öre are clamped to
// ±HögstaÖre and divided by 100, so 12345 is read as 123.45.
void läsKolumn(const Sats& s, int k, const Månadskolumn& kolumn, Sparadmånad& m) {
  std::visit(
      [&](auto* v) {
        using T = std::remove_pointer_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          *v = s.heltal(k) != 0;
        } else if constexpr (std::is_same_v<T, int>) {
          *v = s.heltal(k);
        } else if constexpr (std::is_same_v<T, std::string>) {
          *v = s.text(k);
        } else if (s.ärNull(k)) {
          v->reset();
        } else if (kolumn.enhet == K::Öre) {
          *v = static_cast<double>(std::clamp<std::int64_t>(*s.stortHeltal(k), -HögstaÖre, HögstaÖre)) / 100.0;
        } else {
          *v = s.tal(k);
        }
      },
      kolumn.i(m));
}

// Checks only int fields. Check-box columns must hold 0 or 1 whatever their rule, and a column
// without a rule always passes; for example, manad 13 or resultat 2 returns false.
bool inomKolumnreglerna(Sparadmånad& m) {
  for (const auto& k : månadskolumner()) {
    int* const v = std::holds_alternative<int*>(k.i(m)) ? std::get<int*>(k.i(m)) : nullptr;
    if (!v) continue;
    // A check box's column holds its 0 or 1 whatever the schema says.
    const auto regel = k.enhet == K::Kryss ? std::optional<Kolumnregel>({0, 1, false}) : k.regel;
    if (regel && (*v < regel->minst || *v > regel->högst)) return false;
  }
  return true;
}

}  // namespace lönvimra
