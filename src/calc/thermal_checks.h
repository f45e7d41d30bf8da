#pragma once
// The two checks an engineer makes of a thermal calculation's result, beside its report (which
// stays as it is): (a) the resistance R₀ of the construction with the insulation added against
// the required one, and (b) the inside surface temperature against the dew point of the inside
// air and against the normative difference Δtн; with the temperature at every layer interface for
// the section drawing. A pure function of the thermal input and its result.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/thermal.h"
#include "frame/report_lines.h"

namespace roofcalc {

struct ThermalCheckInput {
  ThermalInput thermal;
  ThermalResult result;  // ComputeThermal(thermal)
  // φв, %: typed for an industrial building (the code gives no figure for one); residential and
  // public buildings take the code's 55 and 50 %, and a value here is not used for them.
  std::optional<double> industrialHumidity;
};

// A plane of the section: a surface or the interface of two layers.
struct SectionPoint {
  double depth = 0;          // m from the inside surface
  double temperature = 0;    // °C at the coldest five-day temperature
  std::string inner, outer;  // the layers on the room side and outside; empty for the air
};

struct ThermalCheckResult {
  // The construction with the added insulation.
  double insulationThickness = 0;  // m: the added boards, 0 when none are needed
  double boardConductivity = 0;    // λ of the boards, W/(m·°C)
  double R0 = 0;                   // (m²·°C)/W
  double Rreq = 0;                 // (m²·°C)/W
  bool resistanceHolds = false;    // R0 ≥ Rreq

  double insideTemperature = 0;     // tв, °C
  double outsideTemperature = 0;    // tн, the coldest five-day temperature, °C
  double surfaceTemperature = 0;    // τв, °C
  double humidity = 0;              // φв, %
  bool humidityTyped = false;       // φв came from the user (industrial)
  double insideVapourPressure = 0;  // eв, Pa
  double dewPoint = 0;              // tр, °C
  bool dewPointHolds = false;       // τв ≥ tр

  double normativeDifference = 0;   // Δtн, °C
  double surfaceDifference = 0;     // tв − τв, °C
  bool differenceHolds = false;     // tв − τв ≤ Δtн
  double differenceResistance = 0;  // R by (5.4) = (tв − tн)/(Δtн·αв), (m²·°C)/W

  std::vector<SectionPoint> section;  // inside surface, every interface, outside surface
};

// Throws CalcError when an industrial building has no φв or φв lies outside 1…100 %.
ThermalCheckResult ComputeThermalChecks(const ThermalCheckInput& in);

// The checks as the document prints them, Russian, in the program's voice.
ReportLines ThermalCheckLines(const ThermalCheckInput& in, const ThermalCheckResult& r,
                              std::string_view separator);

// A layer's name in the checks' texts.
std::string ThermalLayerName(const ThermalLayer& layer, size_t row);
// The added boards' name.
std::string AddedInsulationName(const ThermalInput& in);

// φв, %, by the code for a room type: 55 residential, 50 public; nothing for industrial.
std::optional<double> DesignHumidity(int roomType);

}  // namespace roofcalc
