// The rules the month archive's files are held to, as the settings files
// are: a shared settings folder (mode 1777, as /tmp) lets other users leave
// files in it, so every file the database keeps is looked at before and as
// SQLite opens it; and no write may end the program half done.
#pragma once

#include <csignal>
#include <optional>
#include <string>

struct sqlite3;

namespace lönvimra {

// Steps of SQLite's machine, in thousands, one use of a file of the
// archive's kind may take: some two hundred times what checking and saving
// into thirty years of months takes, about a second.
constexpr long ArkivetsSteggräns = 100'000;

// The archive's rules on a connection to any file of its kind: nothing the
// file holds may do more than hold data (defensive, no trusted schema, no
// trigger or view runs, nothing attached), no text or row past what the
// program could ever write, and every step of SQLite's machine counted in
// `steg`, the statement stopped past ArkivetsSteggräns.
void skyddaAnslutningen(::sqlite3* db, long& steg);

// Why the archive `arkiv` or a file SQLite keeps beside it breaks the folder
// rules, or nullopt: each must be a regular file, or absent, that belongs to
// the running user or to the folder's owner.
std::optional<std::string> brottBlandDatabasfilerna(const std::string& arkiv);

// While it lives, SQLite's every open of a file of the archive `arkiv` is
// held to the same rule on the very file opened, and never waits for a
// FIFO; `arkiv` must outlive it.
class Bevakning {
 public:
  explicit Bevakning(const std::string& arkiv);
  ~Bevakning();
  Bevakning(const Bevakning&) = delete;
  Bevakning& operator=(const Bevakning&) = delete;

 private:
  const std::string* förut_;
};
// Why SQLite's last open in this thread was refused, or empty.
const std::string& vägradÖppning();

// A write beyond the file-size limit raises SIGXFSZ, which would end the
// program in the middle of a transaction and leave its journal behind. Held
// back while SQLite writes, the write fails with EFBIG instead, SQLite rolls
// back, and the pending signal is taken back before it is let through.
class UtanStoppsignal {
 public:
  UtanStoppsignal();
  ~UtanStoppsignal();
  UtanStoppsignal(const UtanStoppsignal&) = delete;
  UtanStoppsignal& operator=(const UtanStoppsignal&) = delete;

 private:
  sigset_t xfsz_, förut_;
};

// Whether a limit on the size of the files the program writes (ulimit -f)
// is set, and whether the file is already as large as it.
bool harStorleksgräns();
bool vidStorleksgränsen(const std::string& väg);
// Why a write met that limit, as the worker is told.
std::string storleksgränsensOrsak();

// A new archive made by root in a user's folder is the user's, as the
// settings files he saves there stay his.
void geMappensÄgare(const std::string& väg);

// Another program may have switched the archive to WAL mode, which the
// file's header tells.
bool walLäge(const std::string& väg);

}  // namespace lönvimra
