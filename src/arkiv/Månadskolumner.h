// The columns of a saved month, one row each: the schema makes the table
// `manader` from them, a save and a read walk them, and the main window's
// archive module gives and takes each control's value through them. A
// column is found by its name, never by where it stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "arkiv/Månadspost.h"

namespace lönvimra {

// What a column holds, which gives its SQLite type: a number or a check
// box's 0 or 1 that every month has, a text, or one of the figures, NULL
// where the main window showed none.
enum class Kolumnenhet { Heltal, Kryss, Text, Öre, Timmar, Procent };

// Where a saved month keeps a column's value.
using Fält = std::variant<int*, bool*, std::string*, std::optional<double>*>;

// The values a month opened may hold in a number column, beyond what its
// control allows; `iSchemat` when the table's CHECK holds them too.
struct Kolumnregel {
  int minst, högst;
  bool iSchemat;
};

struct Månadskolumn {
  std::string namn;
  Kolumnenhet enhet;
  // The main window's control that gives it (the value label, for a
  // figure); empty where the month itself gives it.
  std::string kontroll;
  std::optional<Kolumnregel> regel;
  int version;   // the first version of the archive that has it
  bool egenRad;  // begins a line of its own in the statement that makes the table
  Fält (*fält)(Sparadmånad& m, std::size_t index);
  std::size_t index;  // of the box or the figure

  Fält i(Sparadmånad& m) const { return fält(m, index); }
  bool ärFigur() const {
    return enhet == Kolumnenhet::Öre || enhet == Kolumnenhet::Timmar || enhet == Kolumnenhet::Procent;
  }
  // The column as the statement that makes the table declares it.
  std::string deklaration() const;
};

// Every column of the month, in the table's order.
const std::vector<Månadskolumn>& månadskolumner();
// Fails, as a fault of the program, for a name the table does not have.
const Månadskolumn& månadskolumn(std::string_view namn);

// The names of the columns the version has, ", " between them.
std::string kolumnnamn(int version);

class Sats;
// The column's value in the month as the statement's parameter `i`, and
// back from the statement's column `k`: kronor as whole öre, held within
// the year table's range when read.
void bindKolumn(Sats& s, int i, const Månadskolumn& kolumn, const Sparadmånad& m);
void läsKolumn(const Sats& s, int k, const Månadskolumn& kolumn, Sparadmånad& m);

// Whether each number column of the month holds what its rule allows.
bool inomKolumnreglerna(Sparadmånad& m);

}  // namespace lönvimra
