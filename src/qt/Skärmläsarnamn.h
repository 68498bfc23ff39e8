// The names and descriptions a screen reader gives the controls of a
// declared window, found from the captions beside and above them.
#pragma once

#include <functional>

class QWidget;

namespace lönvimra {

class Formulär;
class Kontroll;

void namnGeFörSkärmläsare(const Formulär& form, const std::function<QWidget*(const Kontroll&)>& widget);

}  // namespace lönvimra
