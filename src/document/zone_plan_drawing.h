#pragma once
// The fastener zone plan: the roof outline to scale with its dimensions and a scale bar, the
// edge zone along the whole perimeter tinted apart from the central zone and dimensioned, the
// membrane sheets as they are laid, and a legend with each zone's fastener spacing, fasteners per
// m² and area as drawn (the two add up to the roof), how the count takes them (the report's Sk
// and Sp) and the total, all as the calculation computed them.

#include <QPainter>
#include <QRectF>
#include <string>

#include "calc/fastener.h"

namespace roofcalc::document {

// Seams drawn closer than this on paper would run together: the zone is hatched instead.
inline constexpr double kClosestSeamsMm = 2.0;

// Paints inside `frame` (millimetres on the page; the painter's user unit is one millimetre),
// and nowhere else.
void drawFastenerZonePlan(QPainter& painter, const QRectF& frame, const FastenerInput& input,
                          const FastenerResult& result, const std::string& separator);

}  // namespace roofcalc::document
