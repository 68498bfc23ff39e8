// One connection to the archive's file: opened by the folder rules, used
// through statements and transactions, and closed within one call of the
// archive, so that no lock is held between the worker's actions. It knows
// the file, not what the file holds.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arkiv/Arkivfel.h"
#include "arkiv/Arkivregler.h"

namespace lönvimra {

// A text or row too long to be read: the row's failure, not the file's, as
// far as the reader can tell them apart. The text is the damaged file's.
struct Förlångt : Arkivfel {
  using Arkivfel::Arkivfel;
};

class Anslutning {
 public:
  // Closed inside (false) when the file does not exist and was not to be
  // created.
  Anslutning(const std::filesystem::path& fil, bool skriva);
  // A database's bytes, held in memory under the same rules; `fil` is the
  // file they came from, for the messages.
  Anslutning(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes);
  ~Anslutning();
  Anslutning(const Anslutning&) = delete;
  Anslutning& operator=(const Anslutning&) = delete;

  explicit operator bool() const { return db_ != nullptr; }
  // The file as the worker named it, for the messages.
  const std::filesystem::path& fil() const { return fil_; }

  void kör(const std::string& sql);
  int heltal(const char* sql);
  std::string text(const char* sql);

  // Runs the steps in one transaction that takes the write lock at once;
  // anything that fails rolls the whole change back.
  void transaktion(const std::function<void()>& steg);

  // Whether the file and its folder may be written.
  bool kanSkrivas() const;
  // The file copied into memory, which is used instead from then on.
  void iMinnet();
  // A read-only folder keeps SQLite from making the shared-memory file an
  // archive in WAL mode needs; thrown by a read that meets one.
  struct WalISkrivskyddadMapp {};
  // Opened again as a file nothing may change, once a read met such a
  // folder; refused when the WAL file holds changes.
  void somOföränderlig();
  // The connection's state of the file, copied page by page into memory
  // within its transaction, as the bytes of a database; damage is never
  // carried on into a copy.
  std::vector<std::uint8_t> somDatabas();

  [[noreturn]] void skadad() const;

 private:
  friend class Sats;
  struct Stängning {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  void öppna(const std::string& namn, int flaggor);
  Arkivfel skadat() const;
  [[noreturn]] void kanInteÖppnas(const std::string& orsak) const;
  [[noreturn]] void kanInteSkrivas(const std::string& orsak) const;
  [[noreturn]] void fel_(int rc) const;
  std::string orsak(int rc, int sys, bool överGränsen) const;

  std::filesystem::path fil_;
  bool skriva_;
  // Also a read may write: it rolls back a save another copy left half
  // done, and closing the file may move a WAL file's pages into it.
  UtanStoppsignal utanStoppsignal_;
  std::string väg_;  // the file itself, once the safe links are followed
  std::optional<Bevakning> bevakning_;
  std::unique_ptr<sqlite3, Stängning> db_;
  long steg_ = 0;
  bool oföränderlig_ = false;
  bool skapad_ = false;  // made by this use, and not yet committed to
  bool minne_ = false;   // a copy in memory
};

// One statement on the connection; every failure is the connection's.
class Sats {
 public:
  Sats(Anslutning& a, const char* sql);
  Sats& bind(int i, int v) {
    sqlite3_bind_int(s_.get(), i, v);
    return *this;
  }
  Sats& bind(int i, const std::optional<int>& v) {
    if (v)
      sqlite3_bind_int(s_.get(), i, *v);
    else
      sqlite3_bind_null(s_.get(), i);
    return *this;
  }
  Sats& bind(int i, double v) {
    sqlite3_bind_double(s_.get(), i, v);
    return *this;
  }
  Sats& bind(int i, const std::string& v) {
    sqlite3_bind_text(s_.get(), i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Sats& bindStort(int i, std::int64_t v) {
    sqlite3_bind_int64(s_.get(), i, v);
    return *this;
  }
  Sats& bindNull(int i) {
    sqlite3_bind_null(s_.get(), i);
    return *this;
  }
  // True while there is a row.
  bool steg();
  void körKlart();
  // Held to the range of an int, so a figure beyond it stays beyond every
  // rule that checks it.
  int heltal(int k) const {
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(s_.get(), k), INT_MIN, INT_MAX));
  }
  double tal(int k) const { return sqlite3_column_double(s_.get(), k); }
  std::optional<sqlite3_int64> stortHeltal(int k) const {
    if (sqlite3_column_type(s_.get(), k) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(s_.get(), k);
  }
  bool ärNull(int k) const { return sqlite3_column_type(s_.get(), k) == SQLITE_NULL; }
  std::string text(int k) const;

 private:
  struct Avslut {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
  };
  Anslutning& a_;
  std::unique_ptr<sqlite3_stmt, Avslut> s_;
};

}  // namespace lönvimra
