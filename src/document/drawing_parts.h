#pragma once
// Small pieces both drawings use, in millimetres on the page.

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <vector>

class QPainter;

namespace roofcalc::document {

inline const QColor kEdgeZoneTint{246, 196, 140};
inline const QColor kCentralZoneTint{205, 226, 245};
inline const QColor kInsulationTint{250, 232, 120};

// Diagonal hatch lines every `spacing` mm, cut to the rectangle.
std::vector<QLineF> hatchLines(const QRectF& rect, double spacing);
// A line with an open arrowhead at each end.
void drawDoubleArrow(QPainter& painter, QLineF line, double head = 1.5);
// The tops of labels stacked beside a drawing, in order from the top: each as near the top it
// wants as the ones above let it be, `gap` apart, none above `top`, and pushed up again from
// `bottom` (the lowest ends at `bottom` − `gap`) where they ran out of room.
std::vector<double> spreadLabels(const std::vector<double>& wanted, double gap, double top,
                                 double bottom);
// An open arrowhead at the line's end, pointing on along it (the line itself is not drawn).
void drawArrowHead(QPainter& painter, QLineF line, double head = 1.5);

}  // namespace roofcalc::document
