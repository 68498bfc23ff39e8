// A box's maximum length holds back typing and pasting only; text that the
// program sets may be longer. A paste that would overrun the box keeps as
// much of itself as fits, as the old boxes did. The validator sees the new
// text only, so it keeps the length that the box had before the edit.
#pragma once

#include <QValidator>

class QLineEdit;

namespace lönvimra {

class Längdgräns : public QValidator {
 public:
  Längdgräns(QLineEdit* ruta, int max);
  // While the program sets the text, nothing is held back.
  void släpp(bool fritt) { fritt_ = fritt; }

  State validate(QString& text, int& pos) const override;

 private:
  int max_;
  int förra_ = 0;
  bool fritt_ = false;
};

}  // namespace lönvimra
