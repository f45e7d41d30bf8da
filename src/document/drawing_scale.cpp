#include "document/drawing_scale.h"

#include <cmath>
#include <initializer_list>

namespace roofcalc::document {

double standardScale(double needed) {
  if (!(needed > 1)) return 1;
  if (!std::isfinite(needed)) return needed;
  double decade = std::pow(10.0, std::floor(std::log10(needed)));
  for (;;) {
    for (double step : {1.0, 2.0, 2.5, 4.0, 5.0, 7.5})
      if (step * decade >= needed * (1 - 1e-12)) return step * decade;
    decade *= 10;
  }
}

}  // namespace roofcalc::document
