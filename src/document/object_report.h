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
  std::string failure;  // why it failed, as the window's error box says it
  std::string notes;    // what the window said while opening and restoring (lost picks)
  // The form the report was computed on, for the drawings that follow it; null when it failed.
  std::shared_ptr<const CalcForm> form;
  std::vector<SummaryFigure> summary;  // one per label of the calculation's summary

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

// One row of the first page's summary: the figure rounded as its report rounds it.
struct SummaryRow {
  std::string label, value, unit;
  std::string note = {};  // why there is no figure
};
// The rows of every calculation's summary, in the order of the menu; a calculation that the
// project lacks or that failed shows a dash and why.
std::vector<SummaryRow> summaryRows(const ObjectReport& report);

// The object data's filled-in fields, each labelled with its unit.
std::vector<std::pair<std::string, std::string>> objectFields(const ObjectData& object);

}  // namespace roofcalc::document
