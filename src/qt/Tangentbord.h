// The keys every desktop user expects of a window: Ctrl+Tab and its kin
// change the tab, Return presses the focused button, Escape closes a
// secondary window. The core decides what each key does; this only hears
// the keys of one window and passes them on.
#pragma once

#include <QObject>

namespace lönvimra {

class Fönster;
class Qtplattform;

class Tangentbord : public QObject {
 public:
  // Listens to the keys of the window's own widgets; lives as long as it.
  Tangentbord(Qtplattform& plattform, Fönster& fönster);

 protected:
  bool eventFilter(QObject* mottagare, QEvent* e) override;

 private:
  Qtplattform& plattform_;
  Fönster& fönster_;
};

}  // namespace lönvimra
