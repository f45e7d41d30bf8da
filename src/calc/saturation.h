#pragma once
// Saturation pressure of water vapour over water, E(t) = 1,84·10¹¹·exp(−5330/(273,15 + t)) Pa,
// the formula of the thermal-protection code's moisture section, and what follows from it: the
// dew point of air, and the plane factor f(t) = (273,15 + t)²/E(t) whose table (table 11 of the
// code) places the plane of maximum moisture. The code prints the offset illegibly; 273,15 is
// the one its own table 11 was computed with (273 misses it by about 1 %), so it is taken here
// and the reports say so. One formula for all t, also below 0 °C: the method is built on it,
// and a mixed ice branch would contradict table 11.

namespace roofcalc {

inline constexpr long double kKelvinOffset = 273.15L;

// E(t), Pa.
long double SaturationPressure(long double t);

// The temperature at which E equals e (Pa, e > 0).
long double DewPoint(long double e);

// f(t) = (273,15 + t)²/E(t), (°C)²/Pa; falls as t rises.
long double PlaneFactor(long double t);

// The t whose f(t) is the given factor (> 0), solved for temperatures from −200 to +200 °C;
// beyond them the bound is returned (the factor then only says "colder (warmer) than any layer").
long double PlaneTemperature(long double factor);

}  // namespace roofcalc
