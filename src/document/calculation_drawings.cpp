#include "document/calculation_drawings.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_checks.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "document/section_drawing.h"
#include "document/vapour_section_drawing.h"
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

struct MoistureFigures {
  MoistureInput input;
  MoistureResult result;
};
// The check as the moisture form computed it for its report.
MoistureFigures moistureOf(const CalcForm& form) {
  MoistureInput input = dynamic_cast<const MoistureForm&>(form).checkedInput();
  MoistureResult result = ComputeMoisture(input);
  return {std::move(input), std::move(result)};
}

void paintVapourSection(QPainter& painter, const QRectF& frame, const CalcForm& form,
                        const std::string& separator) {
  const MoistureFigures m = moistureOf(form);
  drawVapourSection(painter, frame, vapourSectionModel(frame, m.input, m.result, separator));
}

// The third check of thermal protection as the thermal page states it: the moisture check's
// verdict, or why it is missing and how to make it.
std::string moistureCheckLine(const ObjectReport& report) {
  const std::string head = "3. Защита от переувлажнения (СП 50.13330.2012, раздел 8): ";
  const std::string where = "меню «Проект» → «" + std::string(kMoistureCalculation.caption) + "»";
  const ComputedCalculation* c = report.find(kMoistureCalculation);
  if (!c)
    return head + "проверка не выполнена — в проекте ее нет. Чтобы ее выполнить, откройте " +
           where +
           ", задайте пароизоляцию и кровельную мембрану, нажмите «Расчет» и сохраните "
           "проект.";
  if (!c->computed() || !c->form) {
    std::string reason = c->failure;
    if (reason.ends_with('.')) reason.pop_back();
    return head + "проверка не выполнена — " + reason + ". Исправьте данные в окне «" +
           kMoistureCalculation.caption + "» (меню «Проект»).";
  }
  const MoistureFigures m = moistureOf(*c->form);
  return head + MoistureVerdictText(m.result, report.separator) + " " +
         CondensationZoneText(m.result, report.separator);
}

// R₀ against Rтр and τв against the dew point and Δtн, for the construction with the boards the
// calculation asks for (φв of an industrial building from the object data); then the three
// checks of thermal protection together, the moisture check's from its own calculation.
ReportLines thermalChecks(const ObjectReport& report, const ComputedCalculation& c) {
  const std::string& separator = report.separator;
  ThermalCheckInput in;
  in.thermal = dynamic_cast<const ThermalForm&>(*c.form).readInput();
  in.result = ComputeThermal(in.thermal);
  if (!report.object.insideHumidity.empty()) {
    try {
      in.industrialHumidity = StrToFloat(report.object.insideHumidity, separator);
    } catch (const CalcError&) {
      // Left out: the checks then ask for it as for one never typed.
    }
  }
  ReportLines lines;
  std::string resistance, surface;
  try {
    const ThermalCheckResult r = ComputeThermalChecks(in);
    lines = ThermalCheckLines(in, r, separator);
    resistance = r.resistanceHolds ? "R₀ ≥ Rтр — требование выполнено."
                                   : "R₀ < Rтр — требование не выполнено.";
    surface = r.dewPointHolds ? "τв ≥ tр — конденсации на внутренней поверхности нет."
                              : "τв < tр — на внутренней поверхности выпадает конденсат.";
  } catch (const CalcError& e) {
    lines = {"ПРОВЕРКА ТЕПЛОЗАЩИТЫ КОНСТРУКЦИИ С УТЕПЛИТЕЛЕМ",
             std::string("Проверка не выполнена: ") + e.what()};
    resistance = surface = std::string("проверка не выполнена: ") + e.what();
  }
  lines.push_back(kBlankLine);
  lines.push_back("ТРИ ПРОВЕРКИ ТЕПЛОЗАЩИТЫ ПОКРЫТИЯ");
  lines.push_back("1. Сопротивление теплопередаче (п. 5.2): " + resistance);
  lines.push_back("2. Температура внутренней поверхности (п. 5.7): " + surface);
  lines.push_back(moistureCheckLine(report));
  return lines;
}

// Under the moisture section: the verdict and what the drawing shows, in words that agree.
ReportLines moistureConclusion(const ObjectReport& report, const ComputedCalculation& c) {
  const MoistureFigures m = moistureOf(*c.form);
  return {"ВЫВОД", MoistureVerdictText(m.result, report.separator),
          CondensationZoneText(m.result, report.separator)};
}

const CalculationPages kPages[] = {
    {&kFastenerCalculation, CalculationDrawing{FigureKind::ZonePlan, 135, &paintZonePlan}},
    {&kMembraneCalculation, std::nullopt},
    {&kThermalCalculation, CalculationDrawing{FigureKind::Section, 140, &paintSection},
     &thermalChecks},
    {&kInsulationCalculation, std::nullopt},
    {&kVapourBarrierCalculation, std::nullopt},
    {&kMoistureCalculation, CalculationDrawing{FigureKind::VapourSection, 150, &paintVapourSection},
     &moistureConclusion},
};

}  // namespace

const CalculationPages* calculationPages(const Calculation& calculation) {
  for (const CalculationPages& p : kPages)
    if (p.calculation == &calculation) return &p;
  return nullptr;
}

}  // namespace roofcalc::document
