#pragma once
// Numbers in the texts of the checks (the thermal checks and the moisture check): the tree's
// FloatToStr on a value rounded to a number of decimals, with the minus sign in place of the
// hyphen, as the client document writes it. A comparison shows its two sides so that the
// printed figures never contradict the verdict: two decimals rounded to the nearest, and where
// those would look the wrong way, the side that must be larger rounded down and the other up,
// with as many more decimals as it takes.

#include <string>
#include <string_view>

namespace roofcalc {

// v rounded half away from zero to `decimals` (0..6), written by FloatToStr with the minus sign.
std::string CheckNumber(long double v, int decimals, std::string_view separator);
// Rounded down and up (towards −∞ and +∞).
std::string CheckNumberDown(long double v, int decimals, std::string_view separator);
std::string CheckNumberUp(long double v, int decimals, std::string_view separator);

// The texts of `larger` and `smaller` for a line that states larger ≥ smaller (holds) or
// larger < smaller (fails).
struct ShownComparison {
  std::string larger, smaller;
};
ShownComparison ShowComparison(long double larger, long double smaller, std::string_view separator);

// The same without the nearest rounding: larger down, smaller up, from two decimals on.
ShownComparison ShowComparisonDirected(long double larger, long double smaller,
                                       std::string_view separator);

// The hyphen-minus of FloatToStr replaced by the minus sign "−".
std::string WithMinusSign(std::string text);

// A text written with the decimal comma (a formula's constants, a data file's figures) in the
// report's separator: each comma between two digits becomes `separator`.
std::string WithSeparator(std::string text, std::string_view separator);

}  // namespace roofcalc
