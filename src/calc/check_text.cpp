/*
 * Turns check values into text. scale gives 10 to the power of the decimals, and rounded applies a
 * rounding function to v times that scale and divides back. The result passes through store, is
 * written by FloatToStr with the separator, and has its leading hyphen turned into the minus sign.
 * ShowComparison tries nearest rounding at two decimals first. When that would print the
 * comparison the wrong way round, it falls back to ShowComparisonDirected.
 */
#include "calc/check_text.h"

#include <cmath>

#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// 10 to the power of decimals by repeated multiplication: 0 gives 1, 2 gives 100.
long double scale(int decimals) {
  long double s = 1;
  for (int i = 0; i < decimals; ++i) s *= 10;
  return s;
}

template <class Round>
std::string rounded(long double v, int decimals, std::string_view sep, Round round) {
  const long double s = scale(decimals);
  // For example, v = −1.234 at 2 decimals with std::round: −123.4 rounds to −123, which divides
  // back to −1.23 and is written with "−".
  return WithMinusSign(FloatToStr(store(round(v * s) / s), sep));
}

}  // namespace

std::string WithMinusSign(std::string text) {
  // Only a first-character hyphen is replaced, by the three-byte UTF-8 minus sign.
  if (text.starts_with('-')) text.replace(0, 1, "\xE2\x88\x92");
  return text;
}

std::string WithSeparator(std::string text, std::string_view separator) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // A comma counts only with a digit on both sides, so one at either end of the text is never
  // replaced. For example, "0,5 и 1,2" with "." becomes "0.5 и 1.2".
  for (size_t at = 1; at + 1 < text.size(); ++at)
    if (text[at] == ',' && digit(text[at - 1]) && digit(text[at + 1]))
      text.replace(at, 1, separator);
  return text;
}

std::string CheckNumber(long double v, int decimals, std::string_view sep) {
  return rounded(v, decimals, sep, [](long double x) { return std::round(x); });
}

std::string CheckNumberDown(long double v, int decimals, std::string_view sep) {
  return rounded(v, decimals, sep, [](long double x) { return std::floor(x); });
}

std::string CheckNumberUp(long double v, int decimals, std::string_view sep) {
  return rounded(v, decimals, sep, [](long double x) { return std::ceil(x); });
}

ShownComparison ShowComparison(long double larger, long double smaller, std::string_view sep) {
  const bool holds = larger >= smaller;
  // Two decimals rounded to the nearest, unless they would show the comparison the wrong way.
  const long double a = std::round(larger * 100), b = std::round(smaller * 100);
  // For example, larger 0.996 and smaller 0.999 fail the check, yet both round to 100 hundredths.
  // So a < b is false, and the directed form is used to keep the figures from showing them equal.
  if (holds ? a >= b : a < b) return {CheckNumber(larger, 2, sep), CheckNumber(smaller, 2, sep)};
  return ShowComparisonDirected(larger, smaller, sep);
}

ShownComparison ShowComparisonDirected(long double larger, long double smaller,
                                       std::string_view sep) {
  const bool holds = larger >= smaller;
  int d = 2;
  // Stops at the first d where larger rounded down still reaches smaller rounded up, at once when
  // the comparison fails, and never goes past 6. For example, 1.0049 against 1.0041 gives 100
  // against 101 at d = 2, 1004 against 1005 at d = 3, and 10049 against 10041 at d = 4, so d is 4.
  for (; d < 6; ++d) {
    const long double s = scale(d);
    if (!holds || std::floor(larger * s) >= std::ceil(smaller * s)) break;
  }
  return {CheckNumberDown(larger, d, sep), CheckNumberUp(smaller, d, sep)};
}

}  // namespace roofcalc
