// The year's chart of net pay, drawn from the core's model of it.
#pragma once

#include <QWidget>

#include "arkiv/Årsdiagram.h"

namespace lönvimra {

class Stapeldiagram : public QWidget {
 public:
  explicit Stapeldiagram(QWidget* förälder = nullptr);
  void sätt(const Årsdiagram& diagram);

  QSize sizeHint() const override { return {560, 170}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Årsdiagram diagram_;
};

}  // namespace lönvimra
