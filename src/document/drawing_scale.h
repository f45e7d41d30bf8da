#pragma once
// The scales a drawing may take: 1:1, 1:2, 1:2,5, 1:4, 1:5, 1:7,5 and their tenfold multiples,
// the smallest that fits; and the scale bar that goes with one.

namespace roofcalc::document {

// The denominator n of "М 1:n" that draws `needed` (real size over the size on paper, > 0) or
// more; 1 at least.
double standardScale(double needed);

// A scale bar: a round length in metres (1, 2 or 5 times a power of ten) in equal segments whose
// ends are round numbers too.
struct ScaleBar {
  double metres = 0;
  int segments = 0;
};

// The longest bar for "М 1:`scale`" that stays within `longestMm` on paper; as one of three
// neighbouring round lengths always fits, it is drawn longer than 0.4 of that.
ScaleBar scaleBarFor(double scale, double longestMm);

}  // namespace roofcalc::document
