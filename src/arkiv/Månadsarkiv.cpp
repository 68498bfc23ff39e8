/*
 * Reads and writes the month archive over SQLite, each public method opening its own Anslutning on
 * fil_. Reads pass through läsbar, which starts the read transaction and treats an absent or
 * tableless file as empty. Writes put their statements inside skrivning so that they form one
 * transaction. Month rows are bound and read by position along månadskolumner(), so the SQL column
 * list and the order of values come from the same sequence. A tax year is stored as one skattear
 * row holding its row count plus its skatterad rows, and it is checked again through
 * skattetabellerAvBand when read back.
 */
#include "arkiv/Månadsarkiv.h"

#include <set>

#include "arkiv/Arkivanslutning.h"
#include "arkiv/Månadskolumner.h"

namespace lönvimra {

namespace {

// A read of the archive, true when it holds months: a missing archive, or
// one that holds no tables yet, is an empty one.
bool läsbar(Anslutning& a) { return a && börjaLäsning(a); }

// allaKolumner rejects any column whose version is above Arkivversion, so this list names every
// column of månadskolumner() in the same order, which läsRad and spara depend on.
std::string väljMånadskolumner() { return "SELECT " + kolumnnamn(Arkivversion) + " FROM manader"; }

// Result column k goes to the k-th column of the list, so the statement must have been built from
// väljMånadskolumner.
Sparadmånad läsRad(const Sats& s) {
  Sparadmånad m;
  int k = 0;
  for (const auto& kolumn : månadskolumner()) läsKolumn(s, k++, kolumn, m);
  return m;
}

// A year before the one shown lends it only its comp-time balance, which
// needs no more of its months than the comp earned.
Årsdata läsÅret(Anslutning& a, int år, bool baraKomp = false) {
  Årsdata d;
  d.år = år;
  // Only manad and komp_timmar are selected here, and every other field of these months keeps its
  // default value.
  if (baraKomp) {
    const Månadskolumn& komp = månadskolumn("komp_timmar");
    Sats s(a, "SELECT manad, komp_timmar FROM manader WHERE ar = ? ORDER BY manad");
    s.bind(1, år);
    while (s.steg()) {
      Sparadmånad m;
      m.månad = {år, s.heltal(0)};
      läsKolumn(s, 1, komp, m);
      d.månader.push_back(std::move(m));
    }
  } else {
    const std::string sql = väljMånadskolumner() + " WHERE ar = ? ORDER BY manad";
    Sats s(a, sql.c_str());
    s.bind(1, år);
    while (s.steg()) d.månader.push_back(läsRad(s));
  }
  // Every month with hours taken out becomes a key in the map, and months without a row have no
  // key.
  Sats k(a, "SELECT manad, timmar FROM komp_uttag WHERE ar = ?");
  k.bind(1, år);
  while (k.steg()) d.kompUttag[k.heltal(0)] = k.tal(1);
  // Only the first row is used. With no row, ingående stays 0.
  Sats i(a, "SELECT timmar FROM komp_ingaende WHERE ar = ?");
  i.bind(1, år);
  if (i.steg()) d.ingående = i.tal(0);
  return d;
}

// A band's figure as kept: NULL only where a file leaves it empty, and
// within the range a file can state.
std::optional<std::int32_t> bandtal(const Sats& s, int k) {
  // Rejects NULL and anything outside 0 to 999,999,999, so the value always fits in int32; for
  // example, -1 and 1,000,000,000 both give nullopt.
  const auto v = s.stortHeltal(k);
  if (!v || *v < 0 || *v > 999'999'999) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// A stored row of a year's tables, its columns slag, tabell, fran, till and
// k1 to k6.
std::optional<Skatteband> skatteband(const Sats& s) {
  Skatteband b;
  const std::string slag = s.text(0);
  if (slag != "B" && slag != "%") return std::nullopt;
  b.rad.procent = slag == "%";
  const auto tabell = bandtal(s, 1), från = bandtal(s, 2);
  if (!tabell || !från) return std::nullopt;
  b.tabell = *tabell;
  b.rad.från = *från;
  // A NULL till marks an open-ended band, while a till that is present but out of range rejects
  // the whole row.
  if (s.stortHeltal(3)) {
    const auto till = bandtal(s, 3);
    if (!till) return std::nullopt;
    b.rad.till = *till;
  } else {
    b.rad.till = Skatterad::Öppen;
  }
  // k1 onward are at result columns 4 and up, in the order of the SELECT in läsSkatteår.
  for (int k = 0; k < AntalSkattekolumner; ++k) {
    const auto v = bandtal(s, 4 + k);
    if (!v) return std::nullopt;
    b.rad.kolumn[static_cast<std::size_t>(k)] = *v;
  }
  return b;
}

// Used both by removal and by sparaSkatteår, which runs it before inserting so that a year is
// replaced and not merged.
void taBortSkatteåret(Anslutning& a, int år) {
  for (const char* sql : {"DELETE FROM skatterad WHERE ar = ?", "DELETE FROM skattear WHERE ar = ?"}) {
    Sats s(a, sql);
    s.bind(1, år).körKlart();
  }
}

}  // namespace

// Always throws, and it names the month and the file so that the rest of the archive stays usable.
void Månadsarkiv::skadadMånad(Månad m) const {
  throw Arkivfel("Den sparade månaden " + månadsnamn(m) + " i månadsarkivet " + fil_.string() +
                 " är skadad och kan inte öppnas. Filen har lämnats orörd, och de andra månaderna går att använda.");
}

std::vector<std::uint8_t> Månadsarkiv::somDatabas() const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) return {};
  return a.somDatabas();
}

std::optional<Sparadmånad> Månadsarkiv::läs(Månad m) const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) return std::nullopt;
  // A text too long belongs to this month, not to the archive.
  try {
    const std::string sql = väljMånadskolumner() + " WHERE ar = ? AND manad = ?";
    Sats s(a, sql.c_str());
    s.bind(1, m.år).bind(2, m.månad);
    if (!s.steg()) return std::nullopt;
    return läsRad(s);
  } catch (const Förlångt&) {
    skadadMånad(m);
  }
}

bool Månadsarkiv::finns(Månad m) const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) return false;
  Sats s(a, "SELECT 1 FROM manader WHERE ar = ? AND manad = ?");
  s.bind(1, m.år).bind(2, m.månad);
  return s.steg();
}

std::vector<Månad> Månadsarkiv::månader() const {
  std::vector<Månad> ut;
  Anslutning a(fil_, false);
  if (!läsbar(a)) return ut;
  Sats s(a, "SELECT ar, manad FROM manader ORDER BY ar DESC, manad DESC");
  while (s.steg()) ut.push_back({s.heltal(0), s.heltal(1)});
  return ut;
}

Årsdata Månadsarkiv::läsÅr(int år) const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) {
    Årsdata d;
    d.år = år;
    return d;
  }
  return läsÅret(a, år);
}

std::vector<Årsdata> Månadsarkiv::läsÅrMedFöregående(int år) const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) {
    std::vector<Årsdata> ut(1);
    ut.front().år = år;
    return ut;
  }
  // Every year that has a month, hours taken out or an incoming balance counts as held. Walking
  // back stops at the first missing year: with {2022, 2023} held and år 2024, första becomes 2022,
  // and with {2022} held and år 2024 it stays 2024.
  std::set<int> hålls;
  Sats s(a, "SELECT ar FROM manader UNION SELECT ar FROM komp_uttag UNION SELECT ar FROM komp_ingaende");
  while (s.steg()) hålls.insert(s.heltal(0));
  int första = år;
  while (första > 1 && hålls.count(första - 1)) --första;
  std::vector<Årsdata> ut;
  // Earlier years are read with baraKomp set, since they only carry their comp-time balance
  // forward.
  for (int y = första; y <= år; ++y) ut.push_back(läsÅret(a, y, y < år));
  return ut;
}

void Månadsarkiv::spara(const Sparadmånad& m) {
  Anslutning a(fil_, true);
  skrivning(a, [&] {
    // One placeholder per column: n columns give n question marks separated by ", ".
    std::string frågetecken = "?";
    for (std::size_t i = 1; i < månadskolumner().size(); ++i) frågetecken += ", ?";
    const std::string sql =
        "INSERT OR REPLACE INTO manader (" + kolumnnamn(Arkivversion) + ") VALUES (" + frågetecken + ")";
    Sats s(a, sql.c_str());
    int n = 1;
    for (const auto& kolumn : månadskolumner()) bindKolumn(s, n++, kolumn, m);
    s.körKlart();
  });
}

void Månadsarkiv::taBort(Månad m) {
  Anslutning a(fil_, true);
  skrivning(a, [&] {
    // Both deletes share the transaction. The year's incoming balance in komp_ingaende is kept.
    for (const char* sql :
         {"DELETE FROM manader WHERE ar = ? AND manad = ?", "DELETE FROM komp_uttag WHERE ar = ? AND manad = ?"}) {
      Sats s(a, sql);
      s.bind(1, m.år).bind(2, m.månad).körKlart();
    }
  });
}

void Månadsarkiv::sättKompUttag(Månad m, double timmar) {
  Anslutning a(fil_, true);
  skrivning(a, [&] {
    // Zero hours deletes the row and does not store 0, so a month with nothing taken out has no
    // row at all. The comparison is exact.
    Sats s(a, timmar == 0 ? "DELETE FROM komp_uttag WHERE ar = ? AND manad = ?"
                          : "INSERT OR REPLACE INTO komp_uttag (ar, manad, timmar) VALUES (?, ?, ?)");
    s.bind(1, m.år).bind(2, m.månad);
    if (timmar != 0) s.bind(3, timmar);
    s.körKlart();
  });
}

void Månadsarkiv::sättIngående(int år, double timmar) {
  Anslutning a(fil_, true);
  skrivning(a, [&] {
    // Works like sättKompUttag: a zero balance removes the year's row.
    Sats s(a, timmar == 0 ? "DELETE FROM komp_ingaende WHERE ar = ?"
                          : "INSERT OR REPLACE INTO komp_ingaende (ar, timmar) VALUES (?, ?)");
    s.bind(1, år);
    if (timmar != 0) s.bind(2, timmar);
    s.körKlart();
  });
}

std::vector<int> Månadsarkiv::skatteår() const {
  std::vector<int> ut;
  Anslutning a(fil_, false);
  if (!läsbar(a)) return ut;
  Sats s(a, "SELECT ar FROM skattear ORDER BY ar");
  while (s.steg()) ut.push_back(s.heltal(0));
  return ut;
}

std::optional<Skattetabeller> Månadsarkiv::läsSkatteår(int år) const {
  Anslutning a(fil_, false);
  if (!läsbar(a)) return std::nullopt;
  Sats n(a, "SELECT rader FROM skattear WHERE ar = ?");
  n.bind(1, år);
  if (!n.steg()) return std::nullopt;
  // If rader is NULL, the check at the end fails and the year is read as absent.
  const auto rader = n.stortHeltal(0);
  std::vector<Skatteband> band;
  Sats s(a,
         "SELECT slag, tabell, fran, till, k1, k2, k3, k4, k5, k6 FROM skatterad WHERE ar = ? "
         "ORDER BY tabell, fran");
  s.bind(1, år);
  while (s.steg()) {
    auto b = skatteband(s);
    // A single unreadable band discards the whole year.
    if (!b) return std::nullopt;
    band.push_back(*b);
  }
  // The bands as numbers, through the checks an import makes of them, so
  // that what an import took, in any of its forms, comes back.
  try {
    Skattetabeller t = skattetabellerAvBand(år, band);
    // The rebuilt tables must have exactly the stored row count; for example, rader 120 with 119
    // bands read gives nullopt.
    if (rader && static_cast<sqlite3_int64>(t.antalRader()) == *rader) return t;
  } catch (const Skattetabellfel&) {
    // What no import would take is no year's tables.
  }
  return std::nullopt;
}

void Månadsarkiv::sparaSkatteår(const Skattetabeller& t) {
  Anslutning a(fil_, true);
  skrivning(a, [&] {
    taBortSkatteåret(a, t.år());
    Sats år(a, "INSERT INTO skattear (ar, rader) VALUES (?, ?)");
    år.bind(1, t.år()).bind(2, static_cast<int>(t.antalRader())).körKlart();
    Sats s(a,
           "INSERT INTO skatterad (ar, tabell, slag, fran, till, k1, k2, k3, k4, k5, k6) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Percent rows are stored as "%" and the others as "B", which are the only two values
    // skatteband accepts on reading.
    const std::string kronor = "B", procent = "%";
    for (int tabell : t.tabeller())
      for (const Skatterad& r : t.rader(tabell)) {
        s.bind(1, t.år()).bind(2, tabell).bind(3, r.procent ? procent : kronor).bind(4, r.från);
        // An open band is stored as NULL in till, which is what skatteband reads back as
        // Skatterad::Öppen.
        s.bind(5, r.öppen() ? std::optional<int>() : std::optional<int>(r.till));
        for (int k = 0; k < AntalSkattekolumner; ++k) s.bind(6 + k, r.kolumn[static_cast<std::size_t>(k)]);
        s.körKlart();
      }
  });
}

void Månadsarkiv::taBortSkatteår(int år) {
  Anslutning a(fil_, true);
  skrivning(a, [&] { taBortSkatteåret(a, år); });
}

}  // namespace lönvimra
