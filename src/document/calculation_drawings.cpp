#include "document/calculation_drawings.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "document/section_drawing.h"
#include "document/zone_plan_drawing.h"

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

const CalculationPages kPages[] = {
    {&kFastenerCalculation, CalculationDrawing{FigureKind::ZonePlan, 135, &paintZonePlan}},
    {&kMembraneCalculation, std::nullopt},
    {&kThermalCalculation, CalculationDrawing{FigureKind::Section, 140, &paintSection}},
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
