#pragma once
// The check of a construction against moisture accumulation (the thermal-protection code's
// section 8): where the plane of maximum moisture lies, the vapour resistances R_vp1 (no
// accumulation from year to year) and R_vp2 (a limited one over the months below 0 °C) that the
// layers inside that plane must reach, the verdict, and the vapour-pressure line e(x) against the
// saturation line E(t(x)) for the section drawing. A pure function of its input record; the
// record is built from the thermal window's construction and the data files by
// calc/moisture_construction.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/moisture_tables.h"
#include "data/monthly_climate.h"
#include "frame/report_lines.h"

namespace roofcalc {

enum class MoistureLayerKind {
  Material,  // a layer with thickness, λ and μ (μ = 0: vapour-tight)
  Thin,      // a film or sheet: a vapour resistance and no thermal one
};

struct MoistureLayer {
  std::string name;
  MoistureLayerKind kind = MoistureLayerKind::Material;
  double thickness = 0;     // δ, m
  double conductivity = 0;  // λ, W/(m·°C)
  // μ, mg/(m·h·Pa); 0 for a vapour-tight layer; none when not known (the check asks for it).
  std::optional<double> permeability;
  double vapourResistance = 0;  // R_vp of a thin layer, m²·h·Pa/mg
  // What a wetted layer needs: ρ, kg/m³, and the allowed gain Δw, % by mass.
  std::optional<double> density, moistureIncrement;
  // How μ (or a thin layer's R_vp) was taken, for the report; empty when the user typed it.
  std::string source;
};

struct MoistureInput {
  std::vector<MoistureLayer> layers;  // from the room outwards
  double insideTemperature = 20;      // tв, °C
  double insideHumidity = 55;         // φв, %
  MonthlyClimate climate;
  PlaneFactorTable planeFactors;  // table 11; empty: every t_м.у is solved
};

// Where the plane of maximum moisture lies.
enum class PlaneRule {
  InsideLayer,   // t_м.у of the layer lies between its face temperatures
  Joint,         // the room-side layer's t_м.у is below its temperatures, the next one's above
  OuterSurface,  // no layer has the plane: the outer surface
  VapourTightLayer,  // at the room-side face of the innermost vapour-tight layer
};

struct MoisturePlane {
  PlaneRule rule = PlaneRule::OuterSurface;
  // InsideLayer: the layer; Joint, VapourTightLayer: the layer on its outer side (layers.size()
  // for the outer surface), so the plane lies after `layer` − 1.
  size_t layer = 0;
  double fraction = 0;              // InsideLayer: of the layer's thickness from its room side
  double depth = 0;                 // m from the inside surface
  double thermalResistance = 0;     // R_x from the inside air, (m²·°C)/W
  bool chosenAmongSeveral = false;  // more than one layer gave a plane
};

struct LayerFactor {
  bool computed = false;        // a material layer with μ > 0
  double factor = 0;            // f_i, (°C)²/Pa
  double planeTemperature = 0;  // t_м.у, °C
  bool solved = false;          // outside table 11: solved from f = (273,15 + t)²/E(t)
  double innerTemperature = 0, outerTemperature = 0;  // faces at t_н,отр, °C
};

// A requirement of R_vp, m²·h·Pa/mg: a value, none (the formula gives no positive one), or one
// no resistance inside can meet.
struct VapourRequirement {
  double value = 0;
  bool none = false;
  bool unbounded = false;
};

struct ProfilePoint {
  double depth = 0;        // m from the inside surface
  double temperature = 0;  // t(x), °C
  double saturation = 0;   // E(t(x)), Pa
  double pressure = 0;     // e(x), Pa
};

struct CondensationZone {
  double from = 0, to = 0;  // m from the inside surface; equal where e touches E at a film
};

struct MoistureResult {
  // Climate.
  std::vector<int> negativeMonths;   // 1-based; empty: none, the coldest month stands for them
  int coldestMonth = 0;              // 1-based, used when there are no negative months
  int accumulationDays = 0;          // z₀
  double coldPeriodTemperature = 0;  // t_н,отр, °C
  double coldPeriodPressure = 0;     // e_н,отр, Pa
  double yearPressure = 0;           // e_н, Pa
  std::vector<int> cappedMonths;     // months whose e exceeded E(t) and was taken as E(t)
  int months[3] = {0, 0, 0};         // z₁, z₂, z₃: winter, spring-autumn, summer
  double periodTemperature[3] = {0, 0, 0};
  double summerPressure = 0;  // mean e of the summer months, Pa

  // Inside air.
  double insideSaturation = 0;      // E(tв), Pa
  double insidePressure = 0;        // eв, Pa
  double annualInsidePressure = 0;  // eв in (8.1): not below the summer outdoor mean

  // Construction.
  double R0 = 0;                     // r₀, (m²·°C)/W
  double totalVapourResistance = 0;  // R_vp,0 (of the layers outside the vapour-tight ones)
  bool vapourTight = false;          // a layer with μ = 0
  std::vector<double> layerVapourResistance;  // R_vp of each layer; 0 for a vapour-tight one
  std::vector<LayerFactor> factors;           // one per layer
  bool anySolved = false;                     // a t_м.у beyond table 11

  MoisturePlane plane;
  double planeTemperature[3] = {0, 0, 0};  // in the plane, by period
  double periodSaturation[3] = {0, 0, 0};  // E₁, E₂, E₃
  double meanSaturation = 0;               // E (8.4)
  double coldPlaneTemperature = 0;         // at t_н,отр
  double coldSaturation = 0;               // E₀
  double innerResistance = 0;              // R_vp,в: inside surface → plane
  double outerResistance = 0;              // R_vp,н: plane → outside
  bool outerUnbounded = false;             // a vapour-tight layer outside the plane

  double wettedProduct = 0;    // ρ_w·δ_w·Δw_ср
  double wettedThickness = 0;  // δ_w, m
  bool singleLayer = false;    // 2/3 of the only layer's thickness
  double eta = 0;              // η (8.5)
  VapourRequirement annual;    // R_vp1 (8.1)
  VapourRequirement seasonal;  // R_vp2 (8.2)
  bool holds = false;

  std::vector<ProfilePoint> profile;    // at t_н,отр and e_н,отр
  std::vector<CondensationZone> zones;  // where e(x) > E(t(x))
};

// Throws CalcError, in Russian, for a construction without layers, a layer without μ (named, and
// asked for), a negative resistance, a thickness or λ not above 0, a humidity outside 1…100 %, a
// city without vapour pressures, and a wetted layer without ρ or Δw where (8.2) needs them.
MoistureResult ComputeMoisture(const MoistureInput& in);

ReportLines MoistureReportLines(const MoistureInput& in, const MoistureResult& r,
                                std::string_view separator);

// The period whose mean outdoor air the plane, E₀ and the profile are computed for, named with
// its months and its tн,отр and eн,отр: the months below 0 °C, or the coldest month without them.
std::string MoistureDesignPeriod(const MoistureResult& r, std::string_view separator);

// The larger of R_vp1 and R_vp2 where they are values (0 where the formula gives none).
double LargerRequirement(const MoistureResult& r);

// The verdict in one sentence, its figures rounded as the report rounds them: Rп,в against the
// larger requirement, and what is missing when it fails.
std::string MoistureVerdictText(const MoistureResult& r, std::string_view separator);

// Where e(x) exceeds E(t(x)) at tн,отр, and what that means under the verdict: the method limits
// the moisture that accumulates, it does not forbid condensation, so a zone beside a verdict that
// holds is one where vapour may condense while the accumulation stays within the limits.
std::string CondensationZoneText(const MoistureResult& r, std::string_view separator);

}  // namespace roofcalc
