#pragma once
// The scales a drawing may take: 1:1, 1:2, 1:2,5, 1:4, 1:5, 1:7,5 and their tenfold multiples,
// the smallest that fits.

namespace roofcalc::document {

// The denominator n of "М 1:n" that draws `needed` (real size over the size on paper, > 0) or
// more; 1 at least.
double standardScale(double needed);

}  // namespace roofcalc::document
