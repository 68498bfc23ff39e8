// The year's table for Qt's table view: the core's rows and total as they
// are, with the comp-time hours taken out editable on each month's row.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "arkiv/Årstabell.h"

namespace lönvimra {

class Årsmodell : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void sätt(const Årstabell& t);
  const Årstabell& tabell() const { return t_; }
  // The month of a row, or 0 on the total row.
  int månad(int rad) const { return rad >= 0 && rad < 12 ? rad + 1 : 0; }

  // Given the month and the text the worker typed; true when it was taken.
  std::function<bool(int månad, const std::string& text)> kompUttagen;

  int rowCount(const QModelIndex& förälder = {}) const override;
  int columnCount(const QModelIndex& förälder = {}) const override;
  QVariant data(const QModelIndex& i, int roll) const override;
  QVariant headerData(int del, Qt::Orientation o, int roll) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& värde, int roll) override;

 private:
  const Årsrad& rad(int r) const { return r < 12 ? t_.rader[static_cast<std::size_t>(r)] : t_.summa; }
  Årstabell t_;
};

}  // namespace lönvimra
