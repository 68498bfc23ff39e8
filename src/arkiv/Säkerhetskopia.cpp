#include "arkiv/Säkerhetskopia.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "arkiv/Arkivregler.h"
#include "arkiv/Arkivschema.h"
#include "arkiv/Skatteår.h"
#include "common/mappregler.h"
#include "common/postfil.h"
#include "settings/Inställningsfil.h"
#include "settings/ModulAvGrupp.h"
#include "settings/ModulFack.h"
#include "settings/ModulSjuklön.h"
#include "settings/ModulÖvertid.h"
#include "settings/Programtillstånd.h"
#include "settings/modulATT.h"
#include "settings/modulResultatlön.h"

namespace lönvimra {

namespace {

namespace fs = std::filesystem;

constexpr const char* Filtabell = "CREATE TABLE filer (namn TEXT PRIMARY KEY, innehall BLOB NOT NULL) STRICT;\n";

// Some five times thirty years of months with every year's tax tables,
// short of what would take the memory of a phone.
constexpr std::size_t Störstakopian = 64u << 20;
// The state file's own limit (Programtillstånd), and far beyond any
// settings file, which is read only as far as its record reaches.
constexpr std::size_t Störstatillstånd = 64 * 1024;
constexpr long Steggräns = ArkivetsSteggräns;

// Each file the copy may hold, by its module's rules: the record's length
// (0 for the state file, a text) and the module's own decoder, which a
// file must pass before it is put in place.
using Avkodning = void (*)(const std::vector<std::uint8_t>&);
struct Filregel {
  const char* namn;
  std::size_t längd;
  Avkodning avkoda;
};
const std::array<Filregel, 7> Filregler = {{
    {"Fack.lvi", FackPostlängd, [](const std::vector<std::uint8_t>& b) { (void)avkodaFack(b); }},
    {"Att.lvi", AttPostlängd, [](const std::vector<std::uint8_t>& b) { (void)avkodaAtt(b); }},
    {"Avgrupp.lvi", 3 * AvPostlängd,
     [](const std::vector<std::uint8_t>& b) {
       for (std::size_t r = 0; r < 3; ++r) {
         const auto start = b.begin() + static_cast<std::ptrdiff_t>(r * AvPostlängd);
         (void)avkodaAvGrupp(std::vector<std::uint8_t>(start, start + AvDatalängd));
       }
     }},
    {"Result.lvi", ResultatPostlängd, [](const std::vector<std::uint8_t>& b) { (void)avkodaResultat(b); }},
    {"Overtid.lvi", ÖvertidPostlängd, [](const std::vector<std::uint8_t>& b) { (void)avkodaÖvertid(b); }},
    {"Sjuk.lvi", SjukPostlängd, [](const std::vector<std::uint8_t>& b) { (void)avkodaSjuk(b); }},
    {Programtillstånd::Filnamn, 0, nullptr},
}};

const Filregel* regel(const std::string& namn) {
  for (const auto& r : Filregler)
    if (namn == r.namn) return &r;
  return nullptr;
}

struct Stängning {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Avslut {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

const char* ingentingÄndrat = ". Ingenting har ändrats.";

// A copy being made or read, in memory, under the archive's own safety
// settings: nothing the bytes hold may do more than hold data, and no
// statement runs for ever. Every failure names the copy.
class Kopiabas {
 public:
  // From the bytes of a database, or a new and empty one.
  Kopiabas(const fs::path& fil, bool läser, const std::vector<std::uint8_t>& bytes) : fil_(fil), läser_(läser) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) fel(rc);
    sqlite3_extended_result_codes(db, 1);
    skyddaAnslutningen(db, steg_);
    if (!bytes.empty()) {
      const auto n = static_cast<sqlite3_int64>(bytes.size());
      auto* kopia = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
      if (!kopia) fel(SQLITE_NOMEM);
      std::memcpy(kopia, bytes.data(), bytes.size());
      if (int d = sqlite3_deserialize(db, "main", kopia, n, n,
                                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE))
        fel(d);
    }
    kör("PRAGMA cell_size_check = ON");
  }

  sqlite3* db() const { return db_.get(); }

  void kör(const std::string& sql) {
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fel(rc);
  }

  std::unique_ptr<sqlite3_stmt, Avslut> sats(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr); rc != SQLITE_OK) fel(rc);
    return std::unique_ptr<sqlite3_stmt, Avslut>(s);
  }
  // True while there is a row.
  bool steg(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fel(rc);
    return false;
  }
  std::string text(const char* sql) {
    auto s = sats(sql);
    if (!steg(s.get())) return {};
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0))) : std::string();
  }
  sqlite3_int64 heltal(const char* sql) {
    auto s = sats(sql);
    return steg(s.get()) ? sqlite3_column_int64(s.get(), 0) : 0;
  }

  std::vector<std::uint8_t> bytes() {
    sqlite3_int64 n = 0;
    unsigned char* p = sqlite3_serialize(db_.get(), "main", &n, 0);
    if (!p) fel(SQLITE_NOMEM);
    std::vector<std::uint8_t> ut(p, p + n);
    sqlite3_free(p);
    return ut;
  }

  [[noreturn]] void skadad() const {
    throw Arkivfel("Säkerhetskopian " + fil_.string() + " är skadad och kan inte läsas in" + ingentingÄndrat);
  }
  [[noreturn]] void främmande() const {
    throw Arkivfel(fil_.string() + " är ingen säkerhetskopia från Lön Vimra och kan inte läsas in" + ingentingÄndrat);
  }
  [[noreturn]] void förStor() const {
    throw Arkivfel("Säkerhetskopian " + fil_.string() + " är för stor för att läsas in inom programmets gränser" +
                   ingentingÄndrat);
  }

  [[noreturn]] void fel(int rc) const {
    if (läser_) {
      switch (rc & 0xff) {
        // The program's own statements fail on a copy only when its header
        // or schema is beyond what SQLite can read.
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_TOOBIG: skadad();
        case SQLITE_INTERRUPT:
          if (steg_ > Steggräns) förStor();
          skadad();
        default: break;
      }
      throw Arkivfel("Säkerhetskopian " + fil_.string() + " kan inte läsas (" + sqlite3_errstr(rc) + ")" +
                     ingentingÄndrat);
    }
    throw Arkivfel("Säkerhetskopian " + fil_.string() + " kan inte skapas (" + sqlite3_errstr(rc) +
                   "). Filen har lämnats som den var.");
  }

 private:
  fs::path fil_;
  bool läser_;
  std::unique_ptr<sqlite3, Stängning> db_;
  long steg_ = 0;
};

std::vector<Schemarad> schema(Kopiabas& db) {
  std::vector<Schemarad> rader;
  auto s = db.sats(Schemafråga);
  while (db.steg(s.get())) {
    Schemarad r;
    for (int k = 0; k < 4; ++k)
      if (auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), k))) r[static_cast<std::size_t>(k)] = t;
    rader.push_back(r);
  }
  return rader;
}

// The schema of a copy the version makes, as SQLite records it; empty for a
// version no copy is read from. The archive's id, which a copy's archive
// keeps, came with the second version.
std::vector<Schemarad> kopiansSchema(int version) {
  const std::string tabeller = version >= 2 ? arkivetsTabeller(version) : std::string();
  return tabeller.empty() ? std::vector<Schemarad>() : schemaFör(tabeller + Filtabell);
}

[[noreturn]] void kanInteSparas(const fs::path& mål, const std::string& orsak) {
  throw Arkivfel("Säkerhetskopian " + mål.string() + " kan inte sparas (" + orsak +
                 "). Filen har lämnats som den var.");
}

}  // namespace

bool ärMappensFil(const fs::path& mapp, const fs::path& fil) {
  Filmål mål;
  const fs::path väg = !säkertMål(fil, mål) ? mål.väg : fil;  // what a save would replace
  std::error_code fel;
  const fs::path dess = fs::weakly_canonical(väg.parent_path().empty() ? "." : väg.parent_path(), fel);
  const bool iMappen = !fel && dess == fs::weakly_canonical(mapp, fel) && !fel;
  const std::string namn = väg.filename().string();
  std::vector<std::string> egna(Inställningsfiler.begin(), Inställningsfiler.end());
  egna.emplace_back(Programtillstånd::Filnamn);
  egna.emplace_back(Arkivfilnamn);
  for (const char* slut : {"-journal", "-wal", "-shm"}) egna.push_back(Arkivfilnamn + std::string(slut));
  for (const auto& egen : egna) {
    // Another name for the same file counts as much as its own name.
    if (fs::equivalent(väg, mapp / egen, fel)) return true;
    if (iMappen && (namn == egen || ärTillfälligtNamn(namn, egen))) return true;
  }
  return iMappen && Skatteår::filnamnetsÅr(namn) != 0;
}

void sparaSäkerhetskopia(const fs::path& mapp, const fs::path& mål) {
  if (ärMappensFil(mapp, mål))
    throw Arkivfel(mål.string() +
                   " är en av inställningsmappens egna filer. Välj en annan fil för säkerhetskopian; ingenting har "
                   "sparats.");
  // A settings file as its module reads it: its record, a short file's
  // missing part as zeros; a new file, still empty, stays empty.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> filer;
  for (const auto& r : Filregler) {
    std::string innehåll;
    const fs::path fil = mapp / r.namn;
    const Systemfel e = läsEgenFil(fil, r.längd ? Störstakopian : Störstatillstånd, innehåll);
    if (e == Systemfel(ENOENT)) continue;
    if (e == Systemfel(EPERM)) kanInteSparas(mål, fil.string() + " tillhör en annan användare");
    if (e == Systemfel(EFBIG) && !r.längd)
      kanInteSparas(mål, fil.string() + " är större än " + std::to_string(Störstatillstånd / 1024) + " KiB");
    if (e) kanInteSparas(mål, fil.string() + ": " + e.text());
    if (r.längd && !innehåll.empty()) innehåll.resize(r.längd, '\0');
    filer.emplace_back(r.namn, std::vector<std::uint8_t>(innehåll.begin(), innehåll.end()));
  }
  const std::vector<std::uint8_t> arkiv = Månadsarkiv(mapp / Arkivfilnamn).somDatabas();
  Kopiabas db(mål, false, arkiv);
  if (arkiv.empty()) db.kör(arkivetsTabeller() + "PRAGMA user_version = " + std::to_string(Arkivversion));
  db.kör(std::string(Filtabell) + "PRAGMA application_id = " + std::to_string(KopiansProgramid));
  auto s = db.sats("INSERT INTO filer (namn, innehall) VALUES (?, ?)");
  for (const auto& [namn, bytes] : filer) {
    sqlite3_bind_text(s.get(), 1, namn.data(), static_cast<int>(namn.size()), SQLITE_TRANSIENT);
    // An empty file is a blob of no bytes, not NULL.
    sqlite3_bind_blob(s.get(), 2, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    db.steg(s.get());
    sqlite3_reset(s.get());
  }
  s.reset();
  try {
    sparaFil(mål, db.bytes(), true);
  } catch (const Sparfel& fel) {
    throw Arkivfel(std::string("Säkerhetskopian kan inte sparas: ") + fel.what() + ". Filen har lämnats som den var.");
  }
}

Säkerhetskopia läsSäkerhetskopia(const fs::path& fil) {
  std::string bytes;
  // Opened without waiting, so that a FIFO cannot hold the program up.
  const int fd = ::open(fil.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  const Systemfel e = fd < 0 ? Systemfel(errno) : läsVanligFil(fd, Störstakopian, bytes);
  if (fd >= 0) ::close(fd);
  Kopiabas tom(fil, true, {});
  if (e == Systemfel(EFBIG)) tom.förStor();
  if (e)
    throw Arkivfel("Säkerhetskopian " + fil.string() + " kan inte läsas (" +
                   (e == Systemfel(ENODEV) ? std::string("det är ingen vanlig fil") : e.text()) + ")" +
                   ingentingÄndrat);
  // Any other file, however like a database, is told at once.
  static constexpr char Huvud[] = "SQLite format 3";
  if (bytes.size() < 100 || std::memcmp(bytes.data(), Huvud, sizeof Huvud) != 0) tom.främmande();

  Säkerhetskopia kopia;
  kopia.fil = fil;
  Kopiabas db(fil, true, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // The version and the schema first: nothing else of a file is read that
  // is not exactly a copy this build makes.
  if (db.heltal("PRAGMA application_id") != KopiansProgramid) db.främmande();
  const auto version = db.heltal("PRAGMA user_version");
  if (version > Arkivversion)
    throw Arkivfel("Säkerhetskopian " + fil.string() +
                   " kommer från en nyare version av Lön Vimra och kan inte läsas in här" + ingentingÄndrat);
  const auto väntat = kopiansSchema(static_cast<int>(version));
  if (väntat.empty() || schema(db) != väntat) db.främmande();
  if (db.text("PRAGMA integrity_check(1)") != "ok") db.skadad();

  auto s = db.sats("SELECT namn, innehall FROM filer ORDER BY namn");
  while (db.steg(s.get())) {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    const std::string namn = t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0))) : "";
    const Filregel* r = regel(namn);
    if (!r)
      throw Arkivfel("Säkerhetskopian " + fil.string() + " håller en fil som inte hör till Lön Vimra, \"" + namn +
                     "\"" + ingentingÄndrat);
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.get(), 1));
    const auto n = static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 1));
    std::vector<std::uint8_t> innehåll(p, p + n);
    const bool rättStorlek = r->längd ? n == 0 || n == r->längd : n <= Störstatillstånd;
    if (!rättStorlek)
      throw Arkivfel("Säkerhetskopian " + fil.string() + " håller " + namn + " med " + std::to_string(n) +
                     " byte, där programmet skriver " +
                     (r->längd ? std::to_string(r->längd) : "högst " + std::to_string(Störstatillstånd)) +
                     ". Säkerhetskopian är skadad" + ingentingÄndrat);
    if (r->avkoda && n) r->avkoda(innehåll);
    kopia.filer.emplace(namn, std::move(innehåll));
  }
  s.reset();
  // What is left is the archive exactly as its version makes it, made
  // anew without the files' pages; VACUUM works through an attached
  // database of its own, the only one the copy is let have. A copy an
  // earlier version made is then brought to this one as its archive would
  // be, which only damage the checks above missed can stop.
  db.kör("DROP TABLE filer; PRAGMA application_id = " + std::to_string(ArkivetsProgramid));
  sqlite3_limit(db.db(), SQLITE_LIMIT_ATTACHED, 1);
  db.kör("VACUUM");
  kopia.arkiv = db.bytes();
  try {
    if (version < Arkivversion) kopia.arkiv = tillDennaVersion(fil, kopia.arkiv);
  } catch (const Arkivfel&) {
    db.skadad();
  }
  return kopia;
}

void återställSäkerhetskopia(const fs::path& mapp, const Säkerhetskopia& kopia) {
  const fs::path arkiv = mapp / Arkivfilnamn;
  // A read rolls back a save another copy of the program left half done; a
  // damaged archive is what a copy is often read back for.
  try {
    (void)Månadsarkiv(arkiv).månader();
  } catch (const Arkivfel&) {
  }
  // A journal still beside the archive belongs to a save going on now, and
  // would be played back into the archive put in its place.
  for (const char* slut : {"-journal", "-wal"}) {
    struct stat st;
    if (::lstat((arkiv.string() + slut).c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0))
      throw arkivfel(arkiv, "används just nu av ett annat program. Försök igen om en stund", ingentingÄndrat);
  }
  try {
    for (const auto& r : Filregler) {
      const fs::path fil = mapp / r.namn;
      const auto f = kopia.filer.find(r.namn);
      struct stat st;
      if (f != kopia.filer.end())
        sparaFil(fil, f->second);
      else if (::lstat(fil.c_str(), &st) == 0)
        sparaFil(fil, {});
    }
    sparaFil(arkiv, kopia.arkiv);
  } catch (const Sparfel& fel) {
    throw Arkivfel("Säkerhetskopian " + kopia.fil.string() + " kunde inte läsas in helt (" + fel.what() +
                   "). Varje fil är hel, men inställningarna och månaderna kan vara en blandning av gamla och nya: "
                   "läs in säkerhetskopian igen.");
  }
}

}  // namespace lönvimra
