/*
 * Geometry helpers for the drawings, all in millimetres. hatchLines returns 45° lines clipped to a
 * rectangle. spreadLabels makes two passes over label positions, first downward and then upward,
 * to keep labels apart. The two arrow functions draw each open head as two short strokes set ±0.45
 * rad off the line's direction.
 */
#include "document/drawing_parts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace roofcalc::document {

std::vector<QLineF> hatchLines(const QRectF& rect, double spacing) {
  std::vector<QLineF> lines;
  if (rect.width() <= 0 || rect.height() <= 0 || spacing <= 0) return lines;
  // 45° lines rising to the right, x + y = c, over the range of c the rectangle spans.
  const double from = rect.left() + rect.top(), to = rect.right() + rect.bottom();
  // Starting half a spacing in keeps the lines centred. For a 10×10 rectangle at the origin with
  // spacing 4, c takes the values 2, 6, 10, 14 and 18, all below 20.
  for (double c = from + spacing / 2; c < to; c += spacing) {
    // Where x + y = c meets the rectangle: x within [left, right], y = c - x within [top, bottom].
    const double x1 = std::max(rect.left(), c - rect.bottom());
    const double x2 = std::min(rect.right(), c - rect.top());
    // A line that only touches a corner (x2 equal to x1) has no length and is dropped.
    if (x2 > x1) lines.emplace_back(x1, c - x1, x2, c - x2);
  }
  return lines;
}

std::vector<double> spreadLabels(const std::vector<double>& wanted, double gap, double top,
                                 double bottom) {
  std::vector<double> tops(wanted.size());
  for (size_t j = 0; j < wanted.size(); ++j)
    tops[j] = j == 0 ? std::max(wanted[j], top) : std::max(wanted[j], tops[j - 1] + gap);
  // The upward pass caps each label gap above the next one, or at bottom − gap for the last.
  // Clamping to top wins over that cap. For wanted {0, 0}, gap 5, top 0 and bottom 8, the result
  // is {0, 3}: closer than gap when room runs out.
  for (size_t j = wanted.size(); j-- > 0;) {
    const double limit = j + 1 == wanted.size() ? bottom - gap : tops[j + 1] - gap;
    tops[j] = std::max(std::min(tops[j], limit), top);
  }
  return tops;
}

void drawDoubleArrow(QPainter& painter, QLineF line, double head) {
  painter.drawLine(line);
  const double angle = std::atan2(line.dy(), line.dx());
  // Each head's strokes run back into the line. At p1 they go along the line's direction, and at
  // p2 against it.
  for (auto [tip, direction] : {std::pair{line.p1(), angle}, std::pair{line.p2(), angle + M_PI}}) {
    for (double side : {-0.45, 0.45}) {
      const double a = direction + side;
      painter.drawLine(tip, tip + QPointF(std::cos(a) * head, std::sin(a) * head));
    }
  }
}

void drawArrowHead(QPainter& painter, QLineF line, double head) {
  // back points from p2 towards p1, so the two strokes fan out behind the tip.
  const double back = std::atan2(-line.dy(), -line.dx());
  for (double side : {-0.45, 0.45})
    painter.drawLine(
        line.p2(), line.p2() + QPointF(std::cos(back + side) * head, std::sin(back + side) * head));
}

}  // namespace roofcalc::document
