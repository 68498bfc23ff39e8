#include "calc/Sjuklön2019.h"

#include <algorithm>
#include <cmath>

namespace lönvimra {

double sjuklön2019(double förloradLön) { return förloradLön * SjuklönProcent2019 / 100; }

double karensavdrag(int antal, double timmarVecka, double timlön) {
  if (antal <= 0 || !(timmarVecka > 0) || !(timlön > 0)) return 0;
  // 0,2 × 0,8 taken as 16/100 and the öre as ×100: one multiplication by 16,
  // exact in binary, so only the hours and the pay carry a binary error (far
  // below an öre for any real week) and 0,16 never does. Held where a double
  // still counts whole öre.
  const double öre = std::min(std::round(timmarVecka * timlön * 16), 0x1p53);
  return öre * antal / 100;
}

}  // namespace lönvimra
