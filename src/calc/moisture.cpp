/*
 * Checks a roof build-up against waterlogging after section 8 of СП 50.13330.2012. From the
 * monthly climate and the layers it derives the inside vapour pressure, the plane of maximum
 * wetting, the two vapour resistances required between the inside and that plane, the verdict and
 * a condensation profile. ComputeMoisture runs checkInput, computeClimate, buildConstruction,
 * planeTemperatures and findPlane, sets the plane temperatures, then runs requirements and
 * profile, each writing into one MoistureResult that later steps read. The second half turns a
 * result into text: the report lines and the sentences on the design period, verdict and
 * condensation zones.
 */
#include "calc/moisture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/check_text.h"
#include "calc/saturation.h"
#include "calc/thermal.h"
#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/messages.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// February is always 28 days; the report says so beside z₀.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const kRomanMonths[12] = {"I",   "II",   "III", "IV", "V",  "VI",
                                      "VII", "VIII", "IX",  "X",  "XI", "XII"};
// Vapour flux over a day per unit of pressure and resistance: 24 h × 10⁻⁴ (mg → kg, % → share).
constexpr long double kDayFactor = 0.0024L;
// The period boundaries of (8.4), °C: winter below −5, summer above +5.
constexpr long double kWinterBelow = -5, kSummerAbove = 5;
// The indices of the three periods in months, periodTemperature, planeTemperature and
// periodSaturation.
constexpr int kWinter = 0, kSpringAutumn = 1, kSummer = 2;
// Infinite plane temperatures make findPlane's in-layer test fail for a layer, while the joint
// test can still place a plane at its face.
constexpr long double kBelow = -std::numeric_limits<long double>::infinity();
constexpr long double kAbove = std::numeric_limits<long double>::infinity();

std::string layerLabel(const MoistureInput& in, size_t i) {
  return "слой " + std::to_string(i + 1) + " " + quotedDataName(in.layers[i].name);
}

// Only a Material layer with μ given as exactly 0 is vapour-tight; a film never is, however high
// its resistance.
bool vapourTight(const MoistureLayer& l) {
  return l.kind == MoistureLayerKind::Material && l.permeability && *l.permeability == 0;
}

// Faults in a layer throw at the first such layer, but missing μ is collected over every layer
// into one message; !(x >= 0) and !(x > 0) also reject NaN.
void checkInput(const MoistureInput& in) {
  if (in.layers.empty())
    throw CalcError("В конструкции нет слоев: проверка защиты от переувлажнения невозможна.");
  bool anyMaterial = false;
  std::string missing;
  for (size_t i = 0; i < in.layers.size(); ++i) {
    const MoistureLayer& l = in.layers[i];
    if (l.kind == MoistureLayerKind::Thin) {
      if (!(l.vapourResistance >= 0))
        throw CalcError("Сопротивление паропроницанию (" + layerLabel(in, i) +
                        ") не может быть отрицательным.");
      continue;
    }
    anyMaterial = true;
    if (!(l.thickness > 0) || !(l.conductivity > 0))
      throw CalcError("Толщина и теплопроводность (" + layerLabel(in, i) +
                      ") должны быть больше нуля.");
    if (!l.permeability)
      missing += (missing.empty() ? "" : ", ") + layerLabel(in, i);
    else if (!(*l.permeability >= 0))
      throw CalcError("Паропроницаемость (" + layerLabel(in, i) + ") не может быть отрицательной.");
  }
  if (!missing.empty())
    throw CalcError("Не задана паропроницаемость μ: " + missing +
                    ". Укажите ее, мг/(м·ч·Па), по документации на материал; программа ее не "
                    "подставляет.");
  // A build-up of films only has no thickness or thermal layer to place a plane in.
  if (!anyMaterial)
    throw CalcError("В конструкции нет слоев с толщиной: одни пленки проверить нельзя.");
  if (!(in.insideHumidity >= 1 && in.insideHumidity <= 100))
    throw CalcError("Относительная влажность внутреннего воздуха должна быть от 1 до 100 %.");
  if (!in.climate.hasVapourPressure)
    throw CalcError("Для г. " + in.climate.city +
                    " нет среднемесячных парциальных давлений водяного пара (СП 131.13330.2020, "
                    "таблица 7.1): проверку защиты от переувлажнения выполнить нельзя без данных "
                    "территориального органа гидрометеослужбы.");
}

void computeClimate(const MoistureInput& in, MoistureResult& r) {
  const MonthlyClimate& c = in.climate;
  ext pressure[12];
  ext reduction = 0;
  for (int m = 0; m < 12; ++m) {
    const ext t = c.temperature[m];
    // The table's monthly pressure is scaled by 100 into the Pa used throughout.
    const ext e = 100 * static_cast<ext>(c.vapourPressure[m]);
    const ext saturation = SaturationPressure(t);
    // The note to the climate code's vapour table: a monthly mean measured above the saturation
    // pressure of the month's mean temperature is taken at that saturation pressure.
    pressure[m] = std::min(e, saturation);
    if (e > saturation) {
      r.cappedMonths.push_back(m + 1);
      // The year's pressure is lowered by the mean excess: one month 50 Pa above saturation lowers
      // it by 50/12 ≈ 4.17 Pa.
      reduction += e - saturation;
    }
  }
  r.yearPressure = store(100 * static_cast<ext>(c.yearVapourPressure) - reduction / 12);

  ext tSum = 0, eSum = 0;
  int coldest = 0;
  // The coldest month is tracked over all twelve, the earliest winning a tie; the cold period
  // averages only months below 0 °C.
  for (int m = 0; m < 12; ++m) {
    if (c.temperature[m] < c.temperature[coldest]) coldest = m;
    if (c.temperature[m] >= 0) continue;
    r.negativeMonths.push_back(m + 1);
    r.accumulationDays += kDaysInMonth[m];
    tSum += c.temperature[m];
    eSum += pressure[m];
  }
  r.coldestMonth = coldest + 1;
  if (r.negativeMonths.empty()) {
    // No month below 0 °C: nothing accumulates over a cold period; the plane is still placed,
    // for (8.1), by the coldest month.
    r.coldPeriodTemperature = c.temperature[coldest];
    r.coldPeriodPressure = store(pressure[coldest]);
  } else {
    const ext count = static_cast<ext>(r.negativeMonths.size());
    r.coldPeriodTemperature = store(tSum / count);
    r.coldPeriodPressure = store(eSum / count);
  }

  ext periodSum[3] = {0, 0, 0}, summerPressure = 0;
  for (int m = 0; m < 12; ++m) {
    const ext t = c.temperature[m];
    // Exactly −5 °C and +5 °C fall in spring-autumn, since both bounds are strict.
    const int p = t < kWinterBelow ? kWinter : t > kSummerAbove ? kSummer : kSpringAutumn;
    ++r.months[p];
    periodSum[p] += t;
    if (p == kSummer) summerPressure += pressure[m];
  }
  // A period with no months keeps its zero temperature and pressure.
  for (int p = 0; p < 3; ++p)
    if (r.months[p] > 0) r.periodTemperature[p] = store(periodSum[p] / r.months[p]);
  if (r.months[kSummer] > 0) r.summerPressure = store(summerPressure / r.months[kSummer]);
}

// The temperature at resistance R from the inside air for an outside temperature.
ext temperatureAt(const MoistureInput& in, const MoistureResult& r, ext R, ext outside) {
  // Linear in thermal resistance: tв = 20, outside −10 and R/r₀ = 0.5 give 5 °C.
  const ext tIn = in.insideTemperature;
  return tIn - (tIn - outside) * R / r.R0;
}

// Rx, depth and Rv have N + 1 entries, one per boundary, while thermal has one per layer.
struct Construction {
  std::vector<ext> thermal;  // R of each layer, 0 for a thin one
  std::vector<ext> Rx;       // from the inside air to boundary j (j = 0..N)
  std::vector<ext> depth;    // of boundary j, m
  std::vector<ext> Rv;       // vapour resistance from the inside surface to boundary j
  size_t tight = 0;          // the innermost vapour-tight layer; N when none
};

Construction buildConstruction(const MoistureInput& in, MoistureResult& r) {
  const size_t N = in.layers.size();
  Construction k;
  k.tight = N;
  // Rx starts at 1/αв, so even the inside surface sits below the air temperature.
  const ext inner = fdiv(1, kInnerSurfaceCoefficient);
  k.Rx.push_back(inner);
  k.depth.push_back(0);
  k.Rv.push_back(0);
  for (size_t i = 0; i < N; ++i) {
    const MoistureLayer& l = in.layers[i];
    ext R = 0, Rvp = 0, d = 0;
    // A film adds vapour resistance only, no depth or heat resistance; a vapour-tight layer adds
    // depth and heat resistance but no vapour resistance, and only the first one is kept as tight.
    if (l.kind == MoistureLayerKind::Thin) {
      Rvp = l.vapourResistance;
    } else {
      d = l.thickness;
      R = fdiv(d, l.conductivity);
      if (vapourTight(l)) {
        if (k.tight == N) k.tight = i;
      } else {
        Rvp = fdiv(d, *l.permeability);
      }
    }
    k.thermal.push_back(R);
    k.Rx.push_back(k.Rx.back() + R);
    k.depth.push_back(k.depth.back() + d);
    k.Rv.push_back(k.Rv.back() + Rvp);
    r.layerVapourResistance.push_back(store(Rvp));
  }
  // r₀ adds the outer surface resistance 1/αн to the last boundary's Rx.
  r.R0 = store(k.Rx.back() + fdiv(1, kOuterSurfaceCoefficient));
  r.vapourTight = k.tight < N;
  r.totalVapourResistance = store(k.Rv.back());
  return k;
}

// t_м.у of each layer: a value, or kAbove (a film: f = 0) or kBelow (no vapour driven outwards).
std::vector<ext> planeTemperatures(const MoistureInput& in, const Construction& k,
                                   MoistureResult& r) {
  const size_t N = in.layers.size();
  std::vector<ext> tmu(N, kAbove);
  r.factors.assign(N, {});
  const ext tIn = in.insideTemperature;
  // With no pressure falling outwards, no plane factor is computed and every material layer gets
  // kBelow.
  const ext drive = static_cast<ext>(r.insidePressure) - r.coldPeriodPressure;
  for (size_t i = 0; i < N; ++i) {
    LayerFactor& f = r.factors[i];
    f.innerTemperature = store(temperatureAt(in, r, k.Rx[i], r.coldPeriodTemperature));
    f.outerTemperature = store(temperatureAt(in, r, k.Rx[i + 1], r.coldPeriodTemperature));
    const MoistureLayer& l = in.layers[i];
    if (l.kind == MoistureLayerKind::Thin || vapourTight(l)) continue;
    if (drive <= 0) {
      tmu[i] = kBelow;
      continue;
    }
    // The layer's factor grows with its μ/λ and with the temperature drop, and falls with the
    // pressure drop; it is looked up in the table of plane factors first and solved only when that
    // has no value.
    const ext factor = 5330 * static_cast<ext>(r.totalVapourResistance) *
                       (tIn - r.coldPeriodTemperature) * *l.permeability /
                       (static_cast<ext>(r.R0) * drive * l.conductivity);
    f.computed = true;
    f.factor = store(factor);
    if (const auto t = in.planeFactors.temperatureFor(factor)) {
      tmu[i] = *t;
    } else {
      tmu[i] = PlaneTemperature(factor);
      f.solved = true;
      r.anySolved = true;
    }
    f.planeTemperature = store(tmu[i]);
  }
  return tmu;
}

MoisturePlane findPlane(const MoistureInput& in, const Construction& k, const std::vector<ext>& tmu,
                        const MoistureResult& r) {
  const size_t N = in.layers.size();
  MoisturePlane plane;
  // A vapour-tight layer overrides every other rule: the plane sits at the boundary before it.
  if (k.tight < N) {
    plane.rule = PlaneRule::VapourTightLayer;
    plane.layer = k.tight;
    return plane;
  }
  std::vector<MoisturePlane> found;
  for (size_t i = 0; i < N; ++i) {
    const ext warm = r.factors[i].innerTemperature, cold = r.factors[i].outerTemperature;
    // In-layer plane: the plane temperature lies between the layer's face temperatures; warm 15,
    // cold −5 and tму 5 give fraction 0.5 from the warm face, and a layer of one temperature gives
    // 0.
    if (in.layers[i].kind == MoistureLayerKind::Material && tmu[i] <= warm && tmu[i] >= cold) {
      MoisturePlane p;
      p.rule = PlaneRule::InsideLayer;
      p.layer = i;
      p.fraction = warm > cold ? store((warm - tmu[i]) / (warm - cold)) : 0;
      found.push_back(p);
    }
    // Joint plane: layer i's tму is below its cold face and layer i + 1's above its warm face, so
    // the plane lies on boundary i + 1.
    if (i + 1 < N && tmu[i] < cold && tmu[i + 1] > r.factors[i + 1].innerTemperature) {
      MoisturePlane p;
      p.rule = PlaneRule::Joint;
      p.layer = i + 1;
      found.push_back(p);
    }
  }
  if (found.empty()) {
    plane.rule = PlaneRule::OuterSurface;
    plane.layer = N;
    return plane;
  }
  // Two planes: the one in the insulation, the layer of the greatest thermal resistance (in it
  // or at one of its faces); without such, the outermost.
  size_t insulation = 0;
  for (size_t i = 1; i < N; ++i)
    if (k.thermal[i] > k.thermal[insulation]) insulation = i;
  // The outermost found plane is the default; the search runs from the outside in and takes the
  // first plane in the insulation or on one of its faces.
  plane = found.back();
  for (auto p = found.rbegin(); p != found.rend(); ++p) {
    const bool touches = p->rule == PlaneRule::InsideLayer
                             ? p->layer == insulation
                             : p->layer == insulation || p->layer == insulation + 1;
    if (touches) {
      plane = *p;
      break;
    }
  }
  plane.chosenAmongSeveral = found.size() > 1;
  return plane;
}

// ρ_w·δ_w·Δw_ср of the layer or layers the plane wets.
void wettedLayers(const MoistureInput& in, MoistureResult& r) {
  const MoisturePlane& p = r.plane;
  size_t materials = 0;
  // Counts material layers to tell whether the in-layer plane lies in the only one.
  for (const MoistureLayer& l : in.layers) materials += l.kind == MoistureLayerKind::Material;
  auto add = [&](size_t i, ext share) {
    const MoistureLayer& l = in.layers[i];
    // A film, or a vapour-tight layer, takes up no moisture of its own.
    if (l.kind == MoistureLayerKind::Thin || vapourTight(l)) return;
    if (!l.density || !l.moistureIncrement)
      throw CalcError(
          "Плоскость максимального увлажнения проходит " +
          std::string(p.rule == PlaneRule::InsideLayer ? "в слое " : "по границе слоя ") +
          std::to_string(i + 1) + " " + quotedDataName(l.name) +
          ": для формулы (8.2) нужны его плотность и предельное приращение влажности Δwср "
          "(таблица 10 СП 50.13330.2012 для этого материала его не дает). Укажите " +
          (!l.density && !l.moistureIncrement ? "их."
           : !l.density                       ? "плотность."
                                              : "Δwср."));
    // Only the share of the thickness counts: a lone 0.15 m layer wets 0.1 m, which is then
    // multiplied by ρ and Δwср.
    const ext d = share * l.thickness;
    r.wettedThickness = store(r.wettedThickness + d);
    r.wettedProduct = store(r.wettedProduct + static_cast<ext>(*l.density) * d *
                                                  static_cast<ext>(*l.moistureIncrement));
  };
  if (p.rule == PlaneRule::InsideLayer) {
    r.singleLayer = materials == 1;
    // A single material layer wets 2/3 of its thickness, any other in-layer plane the whole layer.
    add(p.layer, r.singleLayer ? 2.0L / 3 : 1);
    return;
  }
  // On a joint: the half thicknesses of the two layers.
  if (p.layer > 0) add(p.layer - 1, 0.5L);
  // For the outer-surface plane p.layer is N, so only half of the last layer counts; for a
  // vapour-tight plane the tight layer itself adds nothing.
  if (p.layer < in.layers.size()) add(p.layer, 0.5L);
}

void requirements(const MoistureInput& in, MoistureResult& r) {
  // (8.1): no accumulation from year to year.
  const ext annual = static_cast<ext>(r.annualInsidePressure) - r.meanSaturation;
  const ext outward = static_cast<ext>(r.meanSaturation) - r.yearPressure;
  // No requirement when the pressure does not fall towards the plane, or when nothing lies beyond
  // it; an outward pressure drop of zero or less, or a tight layer outside, makes the requirement
  // unbounded. eв 1400, E 1000, Rп,н 2 and eн 800 give 400·2/200 = 4.
  if (annual <= 0 || (!r.outerUnbounded && r.outerResistance == 0))
    r.annual.none = true;
  else if (r.outerUnbounded || outward <= 0)
    r.annual.unbounded = true;
  else
    r.annual.value = store(annual * r.outerResistance / outward);

  // (8.2): a limited accumulation over the period of negative monthly temperatures.
  const ext gain =
      kDayFactor * r.accumulationDays * (static_cast<ext>(r.insidePressure) - r.coldSaturation);
  if (r.negativeMonths.empty() || gain <= 0 || (!r.outerUnbounded && r.outerResistance == 0)) {
    r.seasonal.none = true;
    return;
  }
  wettedLayers(in, r);
  // Behind a vapour-tight layer no vapour leaves outwards, so η is 0.
  r.eta = r.outerUnbounded
              ? 0
              : store(kDayFactor * (static_cast<ext>(r.coldSaturation) - r.coldPeriodPressure) *
                      r.accumulationDays / r.outerResistance);
  const ext allowed = static_cast<ext>(r.wettedProduct) + r.eta;
  // With no allowed accumulation at all, no inner resistance can meet (8.2).
  if (allowed <= 0)
    r.seasonal.unbounded = true;
  else
    r.seasonal.value = store(gain / allowed);
}

// e(x) at a vapour resistance from the inside surface, at t_н,отр.
ext pressureAt(const MoistureResult& r, const Construction& k, size_t layer, ext Rv, ext share) {
  const ext eIn = r.insidePressure, eOut = r.coldPeriodPressure;
  // Without a tight layer, tight equals N, and e falls linearly with vapour resistance over the
  // whole build-up.
  if (k.tight == k.Rv.size() - 1) return eIn - (eIn - eOut) * Rv / k.Rv.back();
  // Vapour-tight layers: the room's pressure up to the innermost, the outside one beyond it.
  if (layer < k.tight) return eIn;
  if (layer > k.tight) return eOut;
  // Inside the tight layer itself e falls linearly with the share of its thickness.
  return eIn - (eIn - eOut) * share;
}

void profile(const MoistureInput& in, const Construction& k, MoistureResult& r) {
  // Sixteen steps give seventeen points per material layer; a layer's last point and the next
  // layer's first repeat the shared boundary.
  constexpr int kSteps = 16;
  const size_t N = in.layers.size();
  auto point = [&](size_t i, ext share) {
    const ext Rx = k.Rx[i] + share * k.thermal[i];
    const ext t = temperatureAt(in, r, Rx, r.coldPeriodTemperature);
    const ext Rv = k.Rv[i] + share * (k.Rv[i + 1] - k.Rv[i]);
    return ProfilePoint{store(k.depth[i] + share * (k.depth[i + 1] - k.depth[i])), store(t),
                        store(SaturationPressure(t)), store(pressureAt(r, k, i, Rv, share))};
  };
  auto excess = [&](size_t i, ext share) {
    const ProfilePoint p = point(i, share);
    return static_cast<ext>(p.pressure) - p.saturation;
  };
  for (size_t i = 0; i < N; ++i) {
    // A film has no thickness: its two faces, where e steps down.
    const int steps = in.layers[i].kind == MoistureLayerKind::Thin ? 1 : kSteps;
    for (int s = 0; s <= steps; ++s) r.profile.push_back(point(i, static_cast<ext>(s) / steps));
    if (steps == 1) continue;
    // e − E is concave across a layer (e straight, E convex in x): it exceeds 0 on one interval
    // at most, found from its highest point.
    ext a = 0, b = 1;
    // A ternary search of 100 steps shrinks [0, 1] by (2/3)¹⁰⁰, locating the highest excess within
    // the layer.
    for (int it = 0; it < 100; ++it) {
      const ext m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
      if (excess(i, m1) < excess(i, m2))
        a = m1;
      else
        b = m2;
    }
    const ext top = (a + b) / 2;
    // No positive excess at the highest point means no condensation in this layer.
    if (excess(i, top) <= 0) continue;
    auto edge = [&](ext inside, ext outside) {
      // If the face itself is in excess the zone reaches it; otherwise bisection between the top
      // (in excess) and that face (not) finds the crossing.
      if (excess(i, outside) > 0) return outside;
      for (int it = 0; it < 100; ++it) {
        const ext m = (inside + outside) / 2;
        (excess(i, m) > 0 ? inside : outside) = m;
      }
      return (inside + outside) / 2;
    };
    const ext from = edge(top, 0), to = edge(top, 1);
    const double x0 = store(k.depth[i] + from * (k.depth[i + 1] - k.depth[i]));
    const double x1 = store(k.depth[i] + to * (k.depth[i + 1] - k.depth[i]));
    // A zone starting within 10⁻⁹ m of the previous zone's end continues it, so a zone across a
    // boundary is listed once.
    if (!r.zones.empty() && std::fabs(r.zones.back().to - x0) < 1e-9)
      r.zones.back().to = x1;
    else
      r.zones.push_back({x0, x1});
  }
}

}  // namespace

MoistureResult ComputeMoisture(const MoistureInput& in) {
  checkInput(in);
  MoistureResult r;
  computeClimate(in, r);
  const ext tIn = in.insideTemperature;
  r.insideSaturation = store(SaturationPressure(tIn));
  // eв = φв/100·E(tв): 55 % at E ≈ 2338 Pa (20 °C) gives about 1286 Pa.
  r.insidePressure = store(static_cast<ext>(in.insideHumidity) / 100 * r.insideSaturation);
  // The note to (8.4): over the summer eв is taken not below the outdoor mean of the summer.
  r.annualInsidePressure =
      r.months[kSummer] > 0 ? std::max(r.insidePressure, r.summerPressure) : r.insidePressure;

  const Construction k = buildConstruction(in, r);
  const std::vector<ext> tmu = planeTemperatures(in, k, r);
  r.plane = findPlane(in, k, tmu, r);
  MoisturePlane& p = r.plane;
  ext Rx, Rv;
  // An in-layer plane is placed by fraction inside the layer; the other rules place it on boundary
  // p.layer, N for the outer surface.
  if (p.rule == PlaneRule::InsideLayer) {
    Rx = k.Rx[p.layer] + p.fraction * k.thermal[p.layer];
    Rv = k.Rv[p.layer] + p.fraction * (k.Rv[p.layer + 1] - k.Rv[p.layer]);
    p.depth = store(k.depth[p.layer] + p.fraction * (k.depth[p.layer + 1] - k.depth[p.layer]));
  } else {
    Rx = k.Rx[p.layer];
    Rv = k.Rv[p.layer];
    p.depth = store(k.depth[p.layer]);
  }
  p.thermalResistance = store(Rx);
  r.innerResistance = store(Rv);
  r.outerUnbounded = r.vapourTight;
  // Behind a tight layer the outer resistance stays 0 with outerUnbounded set, which requirements
  // checks before the 0.
  r.outerResistance = r.vapourTight ? 0 : store(k.Rv.back() - Rv);

  for (int period = 0; period < 3; ++period) {
    if (r.months[period] == 0) continue;
    // The plane is set for each period that has months; an empty period keeps zero temperature and
    // saturation.
    ext t = temperatureAt(in, r, Rx, r.periodTemperature[period]);
    // The same note: over the summer the plane is not colder than the outdoor summer mean.
    if (period == kSummer) t = std::max<ext>(t, r.periodTemperature[period]);
    r.planeTemperature[period] = store(t);
    r.periodSaturation[period] = store(SaturationPressure(t));
  }
  // Mean saturation weights each period by its months: 4, 3 and 5 months at 200, 600 and 1800 Pa
  // give (800 + 1800 + 9000)/12 ≈ 967 Pa.
  ext weighted = 0;
  for (int period = 0; period < 3; ++period)
    weighted += static_cast<ext>(r.periodSaturation[period]) * r.months[period];
  r.meanSaturation = store(weighted / 12);
  r.coldPlaneTemperature = store(temperatureAt(in, r, Rx, r.coldPeriodTemperature));
  r.coldSaturation = store(SaturationPressure(r.coldPlaneTemperature));

  requirements(in, r);
  const bool unbounded = r.annual.unbounded || r.seasonal.unbounded;
  const double needed = LargerRequirement(r);
  // A requirement not imposed counts as 0, so with both absent any Rп,в holds; an unbounded one
  // fails regardless of the figures.
  r.holds = !unbounded && r.innerResistance >= needed;
  // The profile runs last, reading R0 and the cold-period pressures set above.
  profile(in, k, r);
  return r;
}

}  // namespace roofcalc

namespace roofcalc {

namespace {

std::string monthList(const std::vector<int>& months) {
  std::string text;
  // Month numbers 1 to 12 become Roman numerals separated by commas.
  for (int m : months) text += (text.empty() ? "" : ", ") + std::string(kRomanMonths[m - 1]);
  return text;
}

std::string requirementText(const VapourRequirement& q, std::string_view sep) {
  // Unbounded is tested before none, so its text wins if both flags were set.
  if (q.unbounded) return "не может быть обеспечено никаким сопротивлением";
  if (q.none) return "не предъявляется (формула не дает положительного значения)";
  return CheckNumber(q.value, 2, sep) + " м²·ч·Па/мг";
}

}  // namespace

std::string MoistureDesignPeriod(const MoistureResult& r, std::string_view sep) {
  const std::string t = CheckNumber(r.coldPeriodTemperature, 2, sep) + " °С";
  const std::string e = CheckNumber(r.coldPeriodPressure, 0, sep) + " Па";
  if (r.negativeMonths.empty())
    return "самый холодный месяц (" + std::string(kRomanMonths[r.coldestMonth - 1]) +
           "; месяцев с отрицательной средней температурой нет): t = " + t + ", e = " + e;
  return "месяцы с отрицательной средней температурой (" + monthList(r.negativeMonths) +
         "): tн,отр = " + t + ", eн,отр = " + e;
}

double LargerRequirement(const MoistureResult& r) {
  // Only the value of a requirement that is imposed counts; callers test unbounded themselves
  // before using this.
  return std::max(r.annual.none ? 0.0 : r.annual.value, r.seasonal.none ? 0.0 : r.seasonal.value);
}

std::string MoistureVerdictText(const MoistureResult& r, std::string_view sep) {
  if (r.annual.unbounded || r.seasonal.unbounded)
    return "Rп,в = " + CheckNumber(r.innerResistance, 2, sep) +
           " м²·ч·Па/мг: требование не выполнено — влага в плоскости максимального увлажнения "
           "накапливается при любой пароизоляции.";
  const double needed = LargerRequirement(r);
  const ShownComparison c = ShowComparison(r.innerResistance, needed, sep);
  if (r.holds)
    return "Rп,в = " + c.larger + " ≥ max(Rп1тр, Rп2тр) = " + c.smaller +
           " м²·ч·Па/мг: требование выполнено.";
  return "Rп,в = " + c.larger + " < max(Rп1тр, Rп2тр) = " + c.smaller +
         " м²·ч·Па/мг: требование не выполнено; недостает " +
         CheckNumberUp(needed - r.innerResistance, 2, sep) +
         " м²·ч·Па/мг — нужна пароизоляция с большим сопротивлением паропроницанию.";
}

std::string CondensationZoneText(const MoistureResult& r, std::string_view sep) {
  if (r.zones.empty())
    return "При tн,отр давление пара e(x) нигде не превышает давления насыщения E(t(x)): зоны "
           "возможной конденсации нет.";
  std::string where;
  // Zones are shown in mm from the inside surface, joined with commas and " и " before the last:
  // three zones give "от …, от … и от …".
  for (size_t i = 0; i < r.zones.size(); ++i)
    where += std::string(i == 0                    ? ""
                         : i + 1 == r.zones.size() ? " и "
                                                   : ", ") +
             "от " + CheckNumber(r.zones[i].from * 1000, 1, sep) + " до " +
             CheckNumber(r.zones[i].to * 1000, 1, sep) + " мм";
  const std::string zone = std::string(r.zones.size() == 1 ? "Зона" : "Зоны") +
                           " возможной конденсации — " + where +
                           " от внутренней поверхности: там при tн,отр e(x) выше E(t(x)) и пар "
                           "может конденсироваться";
  if (r.holds)
    return zone +
           ", но влага не накапливается из года в год, а ее накопление за период с "
           "отрицательными температурами остается в пределах, допустимых нормой (Δwср).";
  return zone + "; накопление влаги в плоскости максимального увлажнения больше допустимого.";
}

ReportLines MoistureReportLines(const MoistureInput& in, const MoistureResult& r,
                                std::string_view sep) {
  auto n = [&](long double v, int d) { return CheckNumber(v, d, sep); };
  // The constants of the formulas and the data's figures with the report's separator, as its
  // own figures are.
  auto constants = [&](std::string text) { return WithSeparator(std::move(text), sep); };
  const size_t N = in.layers.size();
  ReportLines l;
  l.push_back("ПРОВЕРКА ЗАЩИТЫ ОТ ПЕРЕУВЛАЖНЕНИЯ");
  l.push_back("(СП 50.13330.2012, раздел 8; климат — СП 131.13330.2020, таблицы 5.1 и 7.1)");
  l.push_back(kBlankLine);
  l.push_back("ИСХОДНЫЕ ДАННЫЕ:");
  l.push_back("Район строительства: г. " + in.climate.city);
  l.push_back("Внутренний воздух: tв = " + n(in.insideTemperature, 2) + " °С, φв = " +
              n(in.insideHumidity, 2) + " %, eв = " + n(r.insidePressure, 0) + " Па");
  l.push_back("Слои от помещения наружу:");
  for (size_t i = 0; i < N; ++i) {
    const MoistureLayer& layer = in.layers[i];
    std::string line = std::to_string(i + 1) + ". " + layer.name + ": ";
    if (layer.kind == MoistureLayerKind::Thin) {
      line += "Rп = " + n(layer.vapourResistance, 3) + " м²·ч·Па/мг";
    } else {
      // Thickness is printed in mm; μ is present for every material layer once checkInput has
      // passed.
      line += "δ = " + n(layer.thickness * 1000, 1) + " мм, λ = " + n(layer.conductivity, 4) +
              " Вт/(м·°С), μ = " + n(*layer.permeability, 4) + " мг/(м·ч·Па)";
      if (vapourTight(layer))
        line += " — паронепроницаемый слой";
      else
        line += ", Rп = " + n(r.layerVapourResistance[i], 3) + " м²·ч·Па/мг";
    }
    l.push_back(line);
    if (!layer.source.empty()) l.push_back("   (" + constants(layer.source) + ")");
  }
  l.push_back(kBlankLine);

  l.push_back("КЛИМАТ:");
  if (r.negativeMonths.empty()) {
    l.push_back(
        "Месяцев с отрицательной средней температурой нет: влага за холодный период не "
        "накапливается, требование (8.2) не предъявляется.");
    l.push_back("Плоскость максимального увлажнения определена по самому холодному месяцу (" +
                std::string(kRomanMonths[r.coldestMonth - 1]) + "): t = " +
                n(r.coldPeriodTemperature, 2) + " °С, e = " + n(r.coldPeriodPressure, 0) + " Па.");
  } else {
    l.push_back("Месяцы с отрицательной средней температурой: " + monthList(r.negativeMonths) +
                "; z₀ = " + std::to_string(r.accumulationDays) + " сут (февраль — 28 сут)");
    l.push_back("Средние за эти месяцы: tн,отр = " + n(r.coldPeriodTemperature, 2) +
                " °С, eн,отр = " + n(r.coldPeriodPressure, 0) + " Па");
  }
  l.push_back("Среднегодовое парциальное давление пара eн = " + n(r.yearPressure, 0) + " Па");
  if (!r.cappedMonths.empty())
    l.push_back("Давление пара выше давления насыщения при средней температуре месяца (" +
                monthList(r.cappedMonths) +
                ") принято равным давлению насыщения (примечание к таблице 7.1 СП 131); годовое — "
                "уменьшено на ту же долю.");
  const char* const periods[3] = {"зимний (ниже −5 °С)", "весенне-осенний (от −5 до +5 °С)",
                                  "летний (выше +5 °С)"};
  // A period with no months shows its count only, without a temperature.
  for (int p = 0; p < 3; ++p)
    l.push_back("Период " + std::string(periods[p]) + ": " + std::to_string(r.months[p]) + " мес." +
                (r.months[p] ? ", " + n(r.periodTemperature[p], 2) + " °С" : ""));
  l.push_back(kBlankLine);

  l.push_back("РАСЧЕТ:");
  l.push_back("Сопротивление теплопередаче r₀ = " + n(r.R0, 3) + " (м²·°С)/Вт");
  if (r.vapourTight)
    l.push_back("Сопротивление паропроницанию слоев до паронепроницаемого слоя = " +
                n(r.totalVapourResistance, 3) + " м²·ч·Па/мг");
  else
    l.push_back("Сопротивление паропроницанию конструкции Rп,0 = " + n(r.totalVapourResistance, 3) +
                " м²·ч·Па/мг");
  for (size_t i = 0; i < N; ++i) {
    const LayerFactor& f = r.factors[i];
    // Only layers whose factor was computed get a line: films, tight layers and every layer when
    // no vapour is driven outwards are left out.
    if (!f.computed) continue;
    l.push_back("Слой " + std::to_string(i + 1) + ": f = " + n(f.factor, 1) +
                ", tм.у = " + n(f.planeTemperature, 1) + " °С" +
                (f.solved ? " (вне таблицы 11)" : " (по таблице 11)") + "; температура слоя от " +
                n(f.innerTemperature, 2) + " до " + n(f.outerTemperature, 2) + " °С");
  }
  const MoisturePlane& p = r.plane;
  std::string where;
  switch (p.rule) {
    case PlaneRule::InsideLayer:
      where = "в слое " + std::to_string(p.layer + 1) + " " +
              quotedDataName(in.layers[p.layer].name) + ", где его температура равна tм.у";
      break;
    case PlaneRule::Joint:
      where = "на границе слоев " + std::to_string(p.layer) + " и " + std::to_string(p.layer + 1) +
              ": tм.у внутреннего слоя ниже его температур, наружного — выше (п. 8.5.5)";
      break;
    case PlaneRule::OuterSurface:
      where = "на наружной поверхности: ни в одном слое ее нет (п. 8.5.5)";
      break;
    case PlaneRule::VapourTightLayer:
      where = "у внутренней грани паронепроницаемого слоя " + std::to_string(p.layer + 1) + " " +
              quotedDataName(in.layers[p.layer].name) + ": пар из помещения дальше не проходит";
      break;
  }
  l.push_back("Плоскость максимального увлажнения — " + where + "; " + n(p.depth * 1000, 1) +
              " мм от внутренней поверхности");
  if (p.chosenAmongSeveral)
    l.push_back(
        "Плоскостей несколько: принята плоскость в утеплителе (слое с наибольшим "
        "термическим сопротивлением) или у его грани, а без такой — наружная.");
  l.push_back("Температура в плоскости: при tн,отр " + n(r.coldPlaneTemperature, 2) + " °С; " +
              "по периодам " + n(r.planeTemperature[0], 2) + " / " + n(r.planeTemperature[1], 2) +
              " / " + n(r.planeTemperature[2], 2) + " °С");
  l.push_back("E₁ = " + n(r.periodSaturation[0], 1) + " Па, E₂ = " + n(r.periodSaturation[1], 1) +
              " Па, E₃ = " + n(r.periodSaturation[2], 1) + " Па; E = (E₁z₁ + E₂z₂ + E₃z₃)/12 = " +
              n(r.meanSaturation, 0) + " Па; E₀ = " + n(r.coldSaturation, 0) + " Па");
  // The raised eв is reported only when the summer mean actually raised it.
  if (r.annualInsidePressure != r.insidePressure)
    l.push_back("В формуле (8.1) eв принято не ниже среднего давления пара летнего периода: " +
                n(r.annualInsidePressure, 0) + " Па (примечание к (8.4)).");
  l.push_back("Сопротивление паропроницанию от плоскости наружу Rп,н = " +
              (r.outerUnbounded ? std::string("бесконечно (паронепроницаемый слой)")
                                : n(r.outerResistance, 3) + " м²·ч·Па/мг"));
  l.push_back("Rп1тр = (eв − E)·Rп,н/(E − eн): " + requirementText(r.annual, sep));
  // The wetted-layer line appears when (8.2) was computed or a product was accumulated before the
  // outcome was decided.
  if (!r.seasonal.none || r.wettedProduct > 0) {
    l.push_back("Увлажняемый слой: δw = " + n(r.wettedThickness * 1000, 1) + " мм" +
                (r.singleLayer ? " (2/3 толщины единственного слоя)"
                 : p.rule == PlaneRule::InsideLayer
                     ? " (слой с плоскостью)"
                     : " (сумма половин толщин слоев у плоскости; пленки и паронепроницаемые "
                       "слои влаги не набирают)") +
                ", ρw·δw·Δwср = " + n(r.wettedProduct, 2) + "; η = " + n(r.eta, 2));
  }
  l.push_back(constants("Rп2тр = 0,0024·z₀·(eв − E₀)/(ρw·δw·Δwср + η): ") +
              requirementText(r.seasonal, sep));
  l.push_back(kBlankLine);

  l.push_back("РЕЗУЛЬТАТ:");
  const double needed = LargerRequirement(r);
  // With an unbounded requirement no comparison is shown, only Rп,в and the failure.
  if (r.annual.unbounded || r.seasonal.unbounded) {
    l.push_back("Сопротивление паропроницанию от внутренней поверхности до плоскости Rп,в = " +
                n(r.innerResistance, 3) + " м²·ч·Па/мг");
    l.push_back(
        "Требование не выполнено: влага в плоскости максимального увлажнения "
        "накапливается при любой пароизоляции.");
  } else {
    const ShownComparison c = ShowComparison(r.innerResistance, needed, sep);
    l.push_back("Сопротивление паропроницанию от внутренней поверхности до плоскости Rп,в = " +
                c.larger + " м²·ч·Па/мг");
    if (r.holds)
      l.push_back("Rп,в ≥ max(Rп1тр, Rп2тр) = " + c.smaller + ": требование выполнено.");
    else
      l.push_back("Rп,в < max(Rп1тр, Rп2тр) = " + c.smaller +
                  ": требование не выполнено; сопротивления паропроницанию внутри плоскости "
                  "недостает " +
                  CheckNumberUp(needed - r.innerResistance, 2, sep) + " м²·ч·Па/мг.");
  }
  // A zone where the lines cross beside a requirement that holds is no contradiction: the
  // line says why.
  l.push_back(CondensationZoneText(r, sep));
  l.push_back(kBlankLine);

  l.push_back("ПРИНЯТО В РАСЧЕТЕ:");
  l.push_back(constants(
      "Давление насыщения E(t) = 1,84·10¹¹·exp(−5330/(273,15 + t)) Па (формула (8.8)) — с "
      "273,15, с которым рассчитана таблица 11; перепечатки дают и 273 (E меньше на "
      "1,5 %)."));
  if (r.anySolved)
    l.push_back(constants(
        "tм.у за пределами таблицы 11 (от −25 до +18 °С) найдена из f = (273,15 + t)²/E(t), "
        "которому таблица следует; СП 50 такого правила не дает, а принять −25 °С значило "
        "бы сдвинуть плоскость."));
  l.push_back(
      "Тонкие слои (пленки, мембрана) не имеют толщины: их tм.у выше любых температур, "
      "плоскость у них — по правилу границы слоев п. 8.5.5.");
  if (r.vapourTight)
    l.push_back(
        "Слои с μ = 0 приняты паронепроницаемыми (Rп бесконечно); стыки профилированного "
        "настила и листов паронепроницаемыми не являются — их плотность программа "
        "оценить не может.");
  l.push_back(
      "Температура в плоскости t = tв − (tв − tн)·Rx/r₀, где Rx — сопротивление от "
      "внутреннего воздуха до плоскости, включая 1/αв (формулы (8.10), (8.11)).");
  l.push_back(
      "Формулы (8.4) и (8.7) восстановлены по условным обозначениям СП 50 и таблице 11 "
      "(в тексте свода правил они не читаются).");
  return l;
}

}  // namespace roofcalc
