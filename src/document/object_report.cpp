#include "document/object_report.h"

#include "calc/calculations.h"
#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "data/data_file.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc::document {

namespace {

// The typed figures behind the report just made; the form's inputs are read again, which gives
// the same values, since the report was computed from them an instant before.
CalculationFigures figuresOf(const CalcForm& form) {
  if (auto* f = dynamic_cast<const FastenerForm*>(&form)) {
    FastenerFigures x{f->readInput(), {}};
    x.result = ComputeFastener(x.input);
    return x;
  }
  if (auto* f = dynamic_cast<const MembraneForm*>(&form)) {
    MembraneFigures x{f->readInput(), {}, 0};
    x.result = ComputeMembrane(x.input);
    x.rolls = MembraneRolls(x.input, x.result);
    return x;
  }
  if (auto* f = dynamic_cast<const ThermalForm*>(&form)) {
    ThermalFigures x{f->readInput(), {}};
    x.result = ComputeThermal(x.input);
    return x;
  }
  if (auto* f = dynamic_cast<const InsulationForm*>(&form)) {
    InsulationFigures x{f->readInput(), {}};
    x.result = ComputeInsulation(x.input);
    return x;
  }
  if (auto* f = dynamic_cast<const VapourBarrierForm*>(&form)) {
    VapourBarrierFigures x{f->readInput(), {}};
    x.result = ComputeVapourBarrier(x.input);
    return x;
  }
  return {};
}

}  // namespace

const ComputedCalculation* ObjectReport::find(const std::string& name) const {
  for (const auto& c : calculations)
    if (c.name == name) return &c;
  return nullptr;
}

ObjectReport computeObjectReport(const project::Project& saved, const DataFolders& folders,
                                 const std::string& separator) {
  // A file written under another locale, as the document's numbers are written.
  project::Project project = saved;
  project::localise(project, separator);
  ObjectReport report{project.object, {}, separator};
  for (const Calculation& calculation : calculations()) {
    const project::SavedCalculation* saved = project.find(calculation.name);
    if (!saved) continue;
    ComputedCalculation c{calculation.name, calculation.caption, {}, {}, {}, {}};
    auto form = calculation.make(separator);
    Messages messages;
    form->create(folders, messages);
    for (const auto& m : messages) c.notes += (c.notes.empty() ? "" : "\n") + m.text;
    if (const std::string lost = project::restore(*form, calculation, *saved); !lost.empty())
      c.notes += (c.notes.empty() ? "" : "\n") + lost;
    try {
      c.report = form->calculate();
      c.figures = figuresOf(*form);
    } catch (const CalcError& e) {
      c.report.clear();
      c.failure = e.what();
    }
    report.calculations.push_back(std::move(c));
  }
  return report;
}

std::vector<SummaryRow> summaryRows(const ObjectReport& report) {
  const std::string& sep = report.separator;
  auto num = [&](double v) { return FloatToStr(v, sep); };
  std::vector<SummaryRow> rows;
  // A calculation without figures gives its rows a dash and, once, the reason.
  auto missing = [&](const char* name, std::initializer_list<const char*> labels) {
    const ComputedCalculation* c = report.find(name);
    const std::string why = !c ? "нет в проекте" : "расчет не выполнен: " + c->failure;
    for (const char* label : labels) rows.push_back({label, "—", "", why});
  };
  auto figures = [&](const char* name) -> const CalculationFigures* {
    const ComputedCalculation* c = report.find(name);
    return c && c->computed() ? &c->figures : nullptr;
  };

  if (auto* f = figures("fastener"); f && std::holds_alternative<FastenerFigures>(*f)) {
    const FastenerResult& r = std::get<FastenerFigures>(*f).result;
    rows.push_back({"Крепеж, всего", num(RoundUpWhole(r.N)), "шт."});
    rows.push_back({"Шаг крепления в центральной зоне", num(RoundUpCentimetres(r.sc)), "см"});
    rows.push_back({"Шаг крепления в краевой зоне", num(RoundUpCentimetres(r.se)), "см"});
  } else {
    missing("fastener", {"Крепеж, всего",
                         "Шаг крепления в центральной зоне",
                         "Шаг крепления в краевой зоне"});
  }
  if (auto* f = figures("membrane"); f && std::holds_alternative<MembraneFigures>(*f)) {
    const MembraneFigures& m = std::get<MembraneFigures>(*f);
    rows.push_back({"Армированная мембрана", num(RoundUpWhole(m.result.Q)), "м2"});
    rows.push_back({"Рулоны мембраны", num(m.rolls), "шт."});
  } else {
    missing("membrane", {"Армированная мембрана", "Рулоны мембраны"});
  }
  if (auto* f = figures("thermal"); f && std::holds_alternative<ThermalFigures>(*f)) {
    const ThermalResult& r = std::get<ThermalFigures>(*f).result;
    if (r.n == 0)
      rows.push_back({"Требуемая толщина утеплителя", "не требуется", ""});
    else
      rows.push_back({"Требуемая толщина утеплителя", std::to_string(r.n), "мм"});
  } else {
    missing("thermal", {"Требуемая толщина утеплителя"});
  }
  if (auto* f = figures("insulation"); f && std::holds_alternative<InsulationFigures>(*f)) {
    rows.push_back({"Объем плит утеплителя",
                    num(RoundUpWhole(std::get<InsulationFigures>(*f).result.Q)), "м3"});
  } else {
    missing("insulation", {"Объем плит утеплителя"});
  }
  if (auto* f = figures("vapour"); f && std::holds_alternative<VapourBarrierFigures>(*f)) {
    rows.push_back({"Пароизоляция", num(RoundUpWhole(std::get<VapourBarrierFigures>(*f).result.Q)),
                    "м2"});
  } else {
    missing("vapour", {"Пароизоляция"});
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> objectFields(const project::ObjectData& d) {
  const std::pair<const char*, const std::string*> all[] = {
      {"Объект", &d.name},          {"Адрес", &d.address},         {"Заказчик", &d.customer},
      {"Проектировщик", &d.designer}, {"Дата", &d.date},           {"Длина кровли, м", &d.length},
      {"Ширина кровли, м", &d.width}, {"Уклон кровли, °", &d.slope}, {"Высота здания, м", &d.height},
      {"Город", &d.city}};
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& [label, value] : all)
    if (!value->empty()) fields.emplace_back(label, *value);
  return fields;
}

}  // namespace roofcalc::document
