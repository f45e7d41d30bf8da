#pragma once
// The client's document laid out on A4 pages: the first page with the object data and the
// summary, then each computed calculation's report, followed by its drawing where it has one
// (document/calculation_drawings.h); a running header and footer on every page.
//
// The layout is worked out first, in millimetres, so that the footer knows the page count and
// tests can check that every report line is on a page, whole and inside the margins; painting
// then only draws what the layout placed.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "document/calculation_drawings.h"
#include "document/object_report.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace roofcalc::document {

inline constexpr double kPageWidth = 210, kPageHeight = 297;  // A4 portrait, mm
inline constexpr double kMarginLeft = 20, kMarginRight = 15;
inline constexpr double kBodyTop = 20, kBodyBottom = 280;  // between the header and the footer

struct TextRun {
  QPointF topLeft;  // mm from the page's corner
  QString text;
  double points = 11;
  bool bold = false;
  bool italic = false;
  double width = 0;  // as measured when laid out, mm
};

struct Figure {
  FigureKind kind;
  QRectF frame;            // mm
  size_t calculation = 0;  // index into ObjectReport::calculations
};

struct Page {
  std::vector<TextRun> texts;
  std::vector<QLineF> rules;
  std::vector<Figure> figures;
};

// Text widths are measured on `device`, the one the pages will be painted on.
std::vector<Page> layOutObjectReport(const ObjectReport& report, const QPaintDevice& device);

// Paints the pages in order onto a painter that is active on the device, whose user unit is set
// to one millimetre here; `newPage` starts the next sheet.
void paintPages(QPainter& painter, const std::vector<Page>& pages, const ObjectReport& report,
                const std::function<bool()>& newPage);

// The whole document onto a printer or PDF writer that is not yet painted on; false when its
// painter cannot begin.
bool printObjectReport(QPagedPaintDevice& device, const ObjectReport& report);

}  // namespace roofcalc::document
