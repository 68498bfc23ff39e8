// A value label: a read-only figure in a single-line box. The box shows on
// all four sides on every background, tab pages included, and a screen
// reader hears the figure as the label's name, an empty one as nothing.
#pragma once

#include <QLabel>

namespace lönvimra {

class Värdeetikett : public QLabel {
 public:
  explicit Värdeetikett(QWidget* förälder);

  static void installeraTillgänglighet();

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace lönvimra
