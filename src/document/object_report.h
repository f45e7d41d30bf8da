#pragma once
// What the client's document says about one project: the object's data and each saved
// calculation computed afresh from its saved inputs (as roofcalc-cli report does), with its
// report lines as the window shows them and its typed input and result, from which the summary
// and the drawings take their figures. No toolkit here, so tests drive it directly.

#include <string>
#include <variant>
#include <vector>

#include "calc/fastener.h"
#include "calc/insulation.h"
#include "calc/membrane.h"
#include "calc/thermal.h"
#include "calc/vapour_barrier.h"
#include "frame/report_lines.h"
#include "project/project.h"

namespace roofcalc {
struct DataFolders;
}

namespace roofcalc::document {

struct FastenerFigures {
  FastenerInput input;
  FastenerResult result;
};
struct MembraneFigures {
  MembraneInput input;
  MembraneResult result;
  double rolls = 0;
};
struct ThermalFigures {
  ThermalInput input;
  ThermalResult result;
};
struct InsulationFigures {
  InsulationInput input;
  InsulationResult result;
};
struct VapourBarrierFigures {
  VapourBarrierInput input;
  VapourBarrierResult result;
};
using CalculationFigures = std::variant<std::monostate, FastenerFigures, MembraneFigures,
                                        ThermalFigures, InsulationFigures, VapourBarrierFigures>;

struct ComputedCalculation {
  std::string name;     // roofcalc-cli's CALC
  std::string caption;  // the window's caption
  ReportLines report;   // empty when the calculation failed
  std::string failure;  // why it failed, as the window's error box says it
  std::string notes;    // what the window said while opening and restoring (lost picks)
  CalculationFigures figures;

  bool computed() const { return failure.empty(); }
};

struct ObjectReport {
  project::ObjectData object;
  std::vector<ComputedCalculation> calculations;  // in the order of the menu
  std::string separator;                          // the decimal separator of the numbers

  const ComputedCalculation* find(const std::string& name) const;
};

ObjectReport computeObjectReport(const project::Project& project, const DataFolders& folders,
                                 const std::string& separator);

// One row of the first page's summary: the figure rounded as its report rounds it.
struct SummaryRow {
  std::string label, value, unit;
  std::string note = {};  // why there is no figure
};
// The eight figures a client asks for first, in the order of the menu; a calculation that the
// project lacks or that failed shows a dash and why.
std::vector<SummaryRow> summaryRows(const ObjectReport& report);

// The object data's filled-in fields, labelled as roofcalc-cli report labels them.
std::vector<std::pair<std::string, std::string>> objectFields(const project::ObjectData& object);

}  // namespace roofcalc::document
