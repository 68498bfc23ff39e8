// The horizontal up-down control: two arrow buttons side by side, the left
// one lowering the value and the right one raising it, repeating while held.
// With the focus it also answers the arrow keys and PageUp and PageDown (ten
// at a time), and the mouse wheel over it moves it one per notch. It holds
// no value of its own: every step goes to the core, which keeps the value
// within its limits.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace lönvimra {

class Kontroll;

class Pilpar : public QWidget {
 public:
  Pilpar(Kontroll& k, std::function<void(int)> steg, QWidget* förälder);
  Kontroll& kontroll() const { return k_; }
  // The value changed in the core; tells the screen reader.
  void värdeÄndrat();

  static void installeraTillgänglighet();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Kontroll& k_;
  std::function<void(int)> steg_;
  QToolButton* vänster_;
  QToolButton* höger_;
  int hjul_ = 0;  // wheel turn not yet a whole notch
};

}  // namespace lönvimra
