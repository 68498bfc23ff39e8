// A straight line, drawn on its container beneath the controls. Its widget
// covers the line's bounding box and lets the mouse through.
#pragma once

#include <QWidget>

namespace lönvimra {

class Kontroll;

class Linjewidget : public QWidget {
 public:
  Linjewidget(Kontroll& k, QWidget* förälder);
  // Follows the line's ends as the core holds them.
  void läge();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kontroll& k_;
};

}  // namespace lönvimra
