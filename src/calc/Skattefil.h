// A file of tax tables as its three readers hand it on: each record's fields
// as the file writes them, by name, before any value is checked, so that the
// checks refuse a bad value in the same words whatever the form. Only the
// readers and the checks of Skattetabell.h see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lönvimra::skattefil {

enum Fältnr { År, Slag, Tabell, Från, Till, Kolumn1, Kolumn7 = Kolumn1 + 6, AntalFält };
inline constexpr const char* Fältnamn[AntalFält] = {
    "År",       "Antal dgr", "Tabellnr", "Inkomst fr.o.m.", "Inkomst t.o.m.", "Kolumn 1",
    "Kolumn 2", "Kolumn 3",  "Kolumn 4", "Kolumn 5",        "Kolumn 6",       "Kolumn 7"};

struct Rå {
  int rad = 0;
  std::string_view text;
  std::array<std::string, AntalFält> fält;
  std::array<bool, AntalFält> finns{};
};

// The field named so in the CSV header or a JSON key, or -1 for a column
// the tables do not use.
int fältFörNamn(std::string_view namn);

// Refuses the record.
[[noreturn]] void fel(const Rå& rå, const std::string& orsak);

// A text as a message can show it: valid UTF-8 on one line, a line break
// with the blanks after it as one blank (a JSON record may span lines),
// other control characters as '?', cut after `högst` characters. A field cut
// from the middle of a character gets a '?' for it.
std::string visbar(std::string_view t, std::size_t högst = std::string::npos);

// A field or name of the file quoted in a message, cut short.
std::string citat(std::string_view v);

std::string_view trimmad(std::string_view t);

// The file's lines, LF or CR LF, numbered from 1.
std::vector<std::string_view> rader(std::string_view text);

std::string tal(std::int64_t v);

// The file as UTF-8 without its byte order mark. Skatteverket's CSV comes in
// Latin-1; a file that is not UTF-8 is taken as that (through Windows-1252,
// which agrees with it on every printable character).
std::string somUtf8(std::string_view innehåll);

// The records of a UTF-8 file in whichever form it is; each form has its
// reader in a file of its own.
std::vector<Rå> läsRå(std::string_view text);
std::vector<Rå> läsFastPoster(std::string_view text);
std::vector<Rå> läsCsvPoster(std::string_view text);
std::vector<Rå> läsJsonPoster(std::string_view text);

}  // namespace lönvimra::skattefil
