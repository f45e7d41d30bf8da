#pragma once
// What follows each calculation's report in the client's document: a drawing of its result, or
// nothing. Only the document draws, so the table is here rather than with the calculations; it
// has one row per calculation, keyed by its registration (calc/calculations.h), and a test walks
// the calculations and fails for one without a row.

#include <optional>
#include <string>

#include "calc/calculations.h"
#include "document/object_report.h"
#include "frame/report_lines.h"

class QPainter;
class QRectF;

namespace roofcalc::document {

enum class FigureKind { ZonePlan, Section, VapourSection };

struct CalculationDrawing {
  FigureKind kind;
  double height;  // mm of the page it takes
  // Paints the result of a computed form of the row's calculation into the frame, in
  // millimetres, with the numbers written with the separator.
  void (*paint)(QPainter& painter, const QRectF& frame, const CalcForm& form,
                const std::string& separator);
};

struct CalculationPages {
  const Calculation* calculation;
  std::optional<CalculationDrawing> drawing;  // after the report, if any
  // The document's own lines after the drawing (the checks an engineer makes of the result), of
  // a computed calculation of the row's in the report, which the lines may read the other
  // calculations of; null for none.
  ReportLines (*afterDrawing)(const ObjectReport& report,
                              const ComputedCalculation& calculation) = nullptr;
};

// The row of the calculation; nullptr for one the table lacks.
const CalculationPages* calculationPages(const Calculation& calculation);

}  // namespace roofcalc::document
