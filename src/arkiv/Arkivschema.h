// The archive's schema in each of its versions, how a file is told to be
// the program's own, and how an older version is brought to this one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lönvimra {

class Anslutning;

// The version a new archive is made in, and every version before it is
// read. A version that adds a column to the months says so in the
// column's row of the month's table (Månadskolumner) and raises this.
inline constexpr int Arkivversion = 3;
// The archive's application_id, "LVM4" read as a big-endian number, which
// file(1) and other tools can tell it by; an archive of the first version
// has none.
inline constexpr std::int32_t ArkivetsProgramid = 0x4C564D34;

// The statements that make the version's tables, this build's by default;
// empty for a version this build does not read.
std::string arkivetsTabeller(int version = Arkivversion);

// One object of a database's schema as sqlite_master holds it: its type,
// name, table and statement, every object in the order of Schemafråga.
using Schemarad = std::array<std::string, 4>;
inline constexpr const char* Schemafråga =
    "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master ORDER BY type, name";
// The schema SQLite records for the statements, made once in memory.
const std::vector<Schemarad>& schemaFör(const std::string& tabeller);

// The bytes of an archive of an older version brought to this one in
// memory, as its file would be; Arkivfel, naming `fil`, where it cannot be.
std::vector<std::uint8_t> tillDennaVersion(const std::filesystem::path& fil, const std::vector<std::uint8_t>& bytes);

// Begins the read's transaction, in which the version and the schema, and
// then the months, are one state of the file however another copy saves
// meanwhile. An archive of an older version is brought to this one first,
// in a transaction of its own, or where nothing may be written a copy in
// memory is. False when the file holds no archive yet.
bool börjaLäsning(Anslutning& a);

// The steps in one transaction under the write lock, the file checked
// first: a new file gets this version's tables, an older one is brought
// over, and a damaged one is never written into.
void skrivning(Anslutning& a, const std::function<void()>& steg);

}  // namespace lönvimra
