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

ScaleBar scaleBarFor(double scale, double longestMm) {
  const double most = longestMm * scale / 1000;
  if (!(most > 0) || !std::isfinite(most)) return {};
  const int exponent = static_cast<int>(std::floor(std::log10(most)));
  // A negative power is divided by, so that 0,02 m is the double nearest to it and prints so.
  const auto length = [&](double step) {
    return exponent >= 0 ? step * std::pow(10.0, exponent) : step / std::pow(10.0, -exponent);
  };
  // Segments of 1, 0,5 and 0,2 of the decade: every tick falls on a number short to write.
  for (auto [step, segments] : {std::pair{5.0, 5}, std::pair{2.0, 4}, std::pair{1.0, 5}})
    if (length(step) <= most * (1 + 1e-12)) return {length(step), segments};
  return {length(5) / 10, 5};  // log10 rounded up to the next decade: half a step below
}

}  // namespace roofcalc::document
