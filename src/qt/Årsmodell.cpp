/*
 * Presents the core's year table to a Qt table view as 13 rows, the twelve months and then the
 * total, with one column per year column. Only a month row's comp-time-taken cell is editable. An
 * edit is not stored here: setData hands the month and the typed text to the kompUttagen callback,
 * and the new table comes back through sätt.
 */
#include "qt/Årsmodell.h"

#include <QFont>

namespace lönvimra {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The whole table is swapped, so a model reset rather than dataChanged makes every view drop its
// indexes and read all cells again.
void Årsmodell::sätt(const Årstabell& t) {
  beginResetModel();
  t_ = t;
  endResetModel();
}

// Rows 0..11 are months and row 12 is the total; a valid parent asks for children, which a flat
// table answers with 0.
int Årsmodell::rowCount(const QModelIndex& förälder) const { return förälder.isValid() ? 0 : 13; }
int Årsmodell::columnCount(const QModelIndex& förälder) const { return förälder.isValid() ? 0 : AntalÅrskolumner; }

QVariant Årsmodell::data(const QModelIndex& i, int roll) const {
  if (!i.isValid()) return {};
  const auto kol = static_cast<Årskolumn>(i.column());
  const Årsrad& r = rad(i.row());
  switch (roll) {
    case Qt::DisplayRole:
    case Qt::EditRole: return qs(t_.cell(r, kol));
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
      // Row 12 is the total row, the only one drawn bold.
      if (i.row() == 12) {
        QFont f;
        f.setBold(true);
        return f;
      }
      return {};
    case Qt::ToolTipRole:
      // The tooltip follows flags, so it appears only on the cells that can be edited.
      if (flags(i) & Qt::ItemIsEditable) return QStringLiteral("Skriv timmarna som tagits ut (F2 ändrar det som står)");
      return {};
    case Qt::AccessibleTextRole: {
      // A screen reader says which month and column an empty cell is.
      const std::string text = t_.cell(r, kol);
      return qs(std::string(Årsrubriker[kol]) + " " + (text.empty() ? "tom" : text));
    }
    default: return {};
  }
}

QVariant Årsmodell::headerData(int del, Qt::Orientation o, int roll) const {
  if (roll == Qt::ToolTipRole && o == Qt::Horizontal && del == KompUttagen)
    return QStringLiteral("Skriv timmarna på en månads rad, eller tryck F2");
  if (roll != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return del >= 0 && del < AntalÅrskolumner ? qs(Årsrubriker[del]) : QVariant();
  // Row 12 is headed "Summa"; any other row asks for month del + 1, so row 0 shows month 1's name
  // with its first letter upper-cased.
  if (del == 12) return QStringLiteral("Summa");
  QString namn = qs(månadensNamn(del + 1));
  if (!namn.isEmpty()) namn[0] = namn[0].toUpper();
  return namn;
}

Qt::ItemFlags Årsmodell::flags(const QModelIndex& i) const {
  auto f = QAbstractTableModel::flags(i);
  // Only the month rows 0..11 in the KompUttagen column are editable; the total row never is.
  if (i.isValid() && i.row() < 12 && i.column() == KompUttagen) f |= Qt::ItemIsEditable;
  return f;
}

bool Årsmodell::setData(const QModelIndex& i, const QVariant& värde, int roll) {
  // With no callback set, the edit is refused and the model keeps the table it has.
  if (roll != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable) || !kompUttagen) return false;
  // The core reads the archive again and gives the model a new table.
  return kompUttagen(månad(i.row()), värde.toString().toStdString());
}

}  // namespace lönvimra
