#pragma once
// The moisture check's section: the build-up's layers to scale from the room (at the bottom)
// outwards, the films as lines, and across them the partial vapour pressure e(x) and the
// saturation pressure E(t(x)) of the design period the check uses (the months whose mean is
// below 0 °C, or the coldest month), both from the check's own result; the plane of maximum
// moisture marked and every zone where e(x) > E(t(x)) shaded and named. Laid out first, in
// millimetres, as a model that tests read; painting only draws the model.

#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "calc/moisture.h"

namespace roofcalc::document {

struct VapourSectionBand {
  QRectF rect;  // a film: a rectangle of no height at its depth
  QString label;
  bool film = false;
  bool insulation = false;  // the layer with the greatest thermal resistance
};

// A text beside the column, led to the height it belongs to.
struct VapourSectionLabel {
  double anchor = 0;  // mm, the height it names
  QString text;
  bool emphasised = false;
};

struct VapourSectionModel {
  bool drawable = false;  // layers with a thickness to draw
  QString title, scaleText;
  QRectF column;                                  // the section with the air on both sides
  double layersTop = 0, layersBottom = 0;         // the outer and the inner surface
  double scale = 1;                               // the denominator of М 1:n
  double pressureLeft = 0, pressureRight = 0;     // x of 0 Pa and of the axis end
  double axisPressure = 0;                        // Pa at the axis end
  std::vector<std::pair<double, QString>> ticks;  // x and the value in Па
  std::vector<VapourSectionBand> bands;           // from the room outwards
  QPolygonF pressure, saturation;                 // e(x) and E(t(x)), mm
  double planeY = 0;
  std::vector<QRectF> zones;               // where e(x) > E(t(x))
  std::vector<VapourSectionLabel> labels;  // from the top down
  QString pressureLegend, saturationLegend, planeLegend, zoneLegend;
  std::vector<QString> notes;  // the design period and the inside air, under the legend

  // The x of a pressure, Pa, and the y of a depth from the inside surface, m.
  double xOf(double pressure) const;
  double yOf(double depth) const;
};

VapourSectionModel vapourSectionModel(const QRectF& frame, const MoistureInput& input,
                                      const MoistureResult& result, const std::string& separator);

// Paints inside the model's frame (millimetres; the painter's user unit is one millimetre).
void drawVapourSection(QPainter& painter, const QRectF& frame, const VapourSectionModel& model);

}  // namespace roofcalc::document
