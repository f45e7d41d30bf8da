#pragma once
// The construction section of the thermal calculation: its layers as bands to scale, from the
// window's first row at the bottom (inside) upwards, with the insulation boards to add on top,
// the inside and outside air, and the steady-state temperature line through them that the
// resistances of the calculation give.

#include <QPainter>
#include <QRectF>
#include <string>
#include <vector>

#include "calc/thermal.h"

namespace roofcalc::document {

// Temperatures at the boundaries, from the inside air through the inner surface, each layer's
// top and the outer surface to the outside air; with the insulation to add as the last layer.
struct TemperatureProfile {
  std::vector<double> boundaries;  // °C, layers + 3 values
};
TemperatureProfile temperatureProfile(const ThermalInput& input, const ThermalResult& result);

// Paints inside `frame` (millimetres; the painter's user unit is one millimetre) and nowhere
// else.
void drawConstructionSection(QPainter& painter, const QRectF& frame, const ThermalInput& input,
                             const ThermalResult& result, const std::string& separator);

}  // namespace roofcalc::document
