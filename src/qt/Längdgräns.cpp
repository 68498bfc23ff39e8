/*
 * Caps typed length at max_, never below the length the box already holds, cutting the overflow
 * just before the cursor.
 */
#include "qt/Längdgräns.h"

#include <QLineEdit>
#include <algorithm>

namespace lönvimra {

Längdgräns::Längdgräns(QLineEdit* ruta, int max) : QValidator(ruta), max_(max) {
  connect(ruta, &QLineEdit::textChanged, this, [this](const QString& t) { förra_ = static_cast<int>(t.size()); });
}

QValidator::State Längdgräns::validate(QString& text, int& pos) const {
  if (fritt_) return Acceptable;
  const int gräns = std::max(max_, förra_);
  const int över = static_cast<int>(text.size()) - gräns;
  if (över > 0) {
    // Example: limit 5, 7 characters, cursor at 7: characters 5 and 6 go and pos becomes 5.
    const int från = std::max(0, pos - över);
    text.remove(från, pos - från);
    pos = från;
    if (text.size() > gräns) text.truncate(gräns);
  }
  return Acceptable;
}

}  // namespace lönvimra
