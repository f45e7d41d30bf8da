#include "document/calculation_drawings.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_checks.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "document/section_drawing.h"
#include "document/zone_plan_drawing.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc::document {

namespace {

void paintZonePlan(QPainter& painter, const QRectF& frame, const CalcForm& form,
                   const std::string& separator) {
  const FastenerInput input = dynamic_cast<const FastenerForm&>(form).readInput();
  drawFastenerZonePlan(painter, frame, input, ComputeFastener(input), separator);
}

void paintSection(QPainter& painter, const QRectF& frame, const CalcForm& form,
                  const std::string& separator) {
  const ThermalInput input = dynamic_cast<const ThermalForm&>(form).readInput();
  drawConstructionSection(painter, frame, input, ComputeThermal(input), separator);
}

// R₀ against Rтр and τв against the dew point and Δtн, for the construction with the boards the
// calculation asks for; φв of an industrial building from the object data.
ReportLines thermalChecks(const CalcForm& form, const ObjectData& object,
                          const std::string& separator) {
  ThermalCheckInput in;
  in.thermal = dynamic_cast<const ThermalForm&>(form).readInput();
  in.result = ComputeThermal(in.thermal);
  if (!object.insideHumidity.empty()) {
    try {
      in.industrialHumidity = StrToFloat(object.insideHumidity, separator);
    } catch (const CalcError&) {
      // Left out: the checks then ask for it as for one never typed.
    }
  }
  try {
    return ThermalCheckLines(in, ComputeThermalChecks(in), separator);
  } catch (const CalcError& e) {
    return {"ПРОВЕРКА ТЕПЛОЗАЩИТЫ КОНСТРУКЦИИ С УТЕПЛИТЕЛЕМ",
            std::string("Проверка не выполнена: ") + e.what()};
  }
}

const CalculationPages kPages[] = {
    {&kFastenerCalculation, CalculationDrawing{FigureKind::ZonePlan, 135, &paintZonePlan}},
    {&kMembraneCalculation, std::nullopt},
    {&kThermalCalculation, CalculationDrawing{FigureKind::Section, 140, &paintSection},
     &thermalChecks},
    {&kInsulationCalculation, std::nullopt},
    {&kVapourBarrierCalculation, std::nullopt},
    {&kMoistureCalculation, std::nullopt},
};

}  // namespace

const CalculationPages* calculationPages(const Calculation& calculation) {
  for (const CalculationPages& p : kPages)
    if (p.calculation == &calculation) return &p;
  return nullptr;
}

}  // namespace roofcalc::document
