#pragma once
// What the client's document says about one project: the object's data and each saved
// calculation computed afresh from its saved inputs (as roofcalc-cli report does), with its
// report lines as the window shows them and its typed input and result, from which the summary
// and the drawings take their figures. No toolkit here, so tests drive it directly.

#include <memory>
#include <string>
#include <vector>

#include "calc/calculations.h"
#include "frame/report_lines.h"
#include "project/project.h"

namespace roofcalc {
struct DataFolders;
}

namespace roofcalc::document {

struct ComputedCalculation {
  const Calculation* calculation = nullptr;
  std::string name;     // roofcalc-cli's CALC
  std::string caption;  // the window's caption
  ReportLines report;   // empty when the calculation failed
  std::string failure;  // why it failed, in Russian, naming the field and what was typed there
  std::string notes;    // what the window said while opening and restoring (lost picks)
  // The form with the saved inputs, which the report was computed on (the drawings and the
  // checks read it); when the calculation failed, the inputs that made it fail.
  std::shared_ptr<const CalcForm> form;
  std::vector<SummaryFigure> summary;   // one per label of the calculation's summary
  std::vector<MaterialLine> materials;  // its rows of the bill of materials

  bool computed() const { return failure.empty(); }
};

struct ObjectReport {
  ObjectData object;
  std::vector<ComputedCalculation> calculations;  // in the order of the menu
  std::string separator;                          // the decimal separator of the numbers

  const ComputedCalculation* find(const Calculation& calculation) const;
  const ComputedCalculation* find(const std::string& name) const;
};

ObjectReport computeObjectReport(const project::Project& project, const DataFolders& folders,
                                 const std::string& separator);

// Why a calculation stopped, as the client's document says it: a text that is no number named
// with the field's label and what was typed there, a floating-point fault in words, a refusal of
// the window (already Russian) as it is.
std::string failureReason(const Calculation& calculation, const CalcForm& form,
                          const std::string& error);

// One row of the first page's summary: the figure rounded as its report rounds it.
struct SummaryRow {
  std::string label, value, unit;
  std::string note = {};            // why there is no figure
  std::vector<size_t> checks = {};  // the numbers (from 1) of the checks that concern it
};
// The rows of every calculation's summary, in the order of the menu; a calculation that the
// project lacks or that failed shows a dash and why, except one of the project alone (the
// moisture check), which has rows only in a project that has it; each row marked with the
// checks (documentChecks) that concern its calculation.
std::vector<SummaryRow> summaryRows(const ObjectReport& report);

// One finding of the first page's block "Проверки": two figures of the document that disagree,
// a calculation that could not be done as the project holds it, or a requirement it finds unmet.
struct DocumentCheck {
  std::string text;
  std::vector<const Calculation*> concerns;  // whose summary rows it marks
};
// Every finding, in the order of the menu; none when the document agrees with itself.
std::vector<DocumentCheck> documentChecks(const ObjectReport& report);

// One row of the bill of materials with the caption of the window it comes from.
struct BillRow {
  MaterialLine line;
  std::string source;
};
std::vector<BillRow> billOfMaterials(const ObjectReport& report);

// The object data's filled-in fields, each labelled with its unit.
std::vector<std::pair<std::string, std::string>> objectFields(const ObjectData& object);

}  // namespace roofcalc::document
