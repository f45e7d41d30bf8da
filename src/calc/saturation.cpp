/*
 * Evaluates the saturation formula and its inverse directly, and inverts the plane factor by
 * bisection between −200 and +200 °C.
 */
#include "calc/saturation.h"

#include <cmath>

namespace roofcalc {

namespace {

constexpr long double kE0 = 1.84e11L;
constexpr long double kB = 5330.0L;
constexpr long double kColdest = -200, kWarmest = 200;

}  // namespace

long double SaturationPressure(long double t) {
  return kE0 * std::exp(-kB / (kKelvinOffset + t));
}

long double DewPoint(long double e) {
  return kB / std::log(kE0 / e) - kKelvinOffset;
}

long double PlaneFactor(long double t) {
  const long double T = kKelvinOffset + t;
  return T * T / SaturationPressure(t);
}

long double PlaneTemperature(long double factor) {
  long double cold = kColdest, warm = kWarmest;
  // f falls as t rises, so a factor at or above f(−200), or at or below f(+200), lies outside the
  // span and takes the nearer bound.
  if (factor >= PlaneFactor(cold)) return cold;
  if (factor <= PlaneFactor(warm)) return warm;
  // f is monotonic here: halving to the last bit of the extended mantissa takes about 70 steps.
  for (int i = 0; i < 200; ++i) {
    const long double mid = (cold + warm) / 2;
    // Once the midpoint rounds onto an end, no long double lies between the ends and further
    // halving changes nothing.
    if (mid == cold || mid == warm) break;
    if (PlaneFactor(mid) > factor)
      cold = mid;
    else
      warm = mid;
  }
  return (cold + warm) / 2;
}

}  // namespace roofcalc
