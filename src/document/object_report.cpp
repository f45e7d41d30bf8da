#include "document/object_report.h"

#include "data/data_file.h"
#include "frame/calc_error.h"

namespace roofcalc::document {

const ComputedCalculation* ObjectReport::find(const Calculation& calculation) const {
  for (const auto& c : calculations)
    if (c.calculation == &calculation) return &c;
  return nullptr;
}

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
    ComputedCalculation c{&calculation, calculation.name, calculation.caption, {}, {}, {}, {}, {}};
    std::unique_ptr<CalcForm> form = calculation.make(separator);
    Messages messages;
    form->create(folders, messages);
    for (const auto& m : messages) c.notes += (c.notes.empty() ? "" : "\n") + m.text;
    if (const std::string lost = project::restore(*form, calculation, *saved); !lost.empty())
      c.notes += (c.notes.empty() ? "" : "\n") + lost;
    try {
      c.report = form->calculate();
      c.summary = calculation.summarize(*form);
      c.form = std::move(form);
    } catch (const CalcError& e) {
      c.report.clear();
      c.failure = e.what();
    }
    report.calculations.push_back(std::move(c));
  }
  return report;
}

std::vector<SummaryRow> summaryRows(const ObjectReport& report) {
  std::vector<SummaryRow> rows;
  for (const Calculation& calculation : calculations()) {
    const ComputedCalculation* c = report.find(calculation);
    const std::span<const char* const> labels = calculation.summaryLabels;
    if (c && c->computed() && c->summary.size() == labels.size()) {
      for (size_t i = 0; i < labels.size(); ++i)
        rows.push_back({labels[i], c->summary[i].value, c->summary[i].unit});
      continue;
    }
    // Without figures each of its rows gets a dash and the reason.
    const std::string why = !c ? "нет в проекте" : "расчет не выполнен: " + c->failure;
    for (const char* label : labels) rows.push_back({label, "—", "", why});
  }
  return rows;
}

std::vector<std::pair<std::string, std::string>> objectFields(const ObjectData& object) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const ObjectField& f : roofcalc::objectFields())
    if (const std::string& value = object.*f.member; !value.empty())
      fields.emplace_back(f.labelWithUnit(), value);
  return fields;
}

}  // namespace roofcalc::document
