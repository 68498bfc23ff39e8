#include "calc/Sjuklön2019.h"

#include <algorithm>
#include <cmath>

namespace lönvimra {

double karensavdrag(int antal, double timmarVecka, double timlön, double sjuklönProcent) {
  if (antal <= 0 || !(timmarVecka > 0) || !(timlön > 0) || !(sjuklönProcent > 0)) return 0;
  // 0,2 × percent/100 of the kronor is percent/5 of the öre: a whole number
  // for a percent divisible by 5 (16 for 80, exact in binary), so only the
  // hours and the pay carry a binary error (far below an öre for any real
  // week) and the fifth never does. Rounded to the öre once, and held where a
  // double still counts whole öre.
  const double öre = std::min(std::round(timmarVecka * timlön * (sjuklönProcent / 5)), 0x1p53);
  return öre * antal / 100;
}

}  // namespace lönvimra
