/*
 * Draws the thermal calculation's roof section and computes the temperature at every boundary of
 * it. bandsOf turns the counting layers, plus the insulation the result requires, into labelled
 * bands. temperatureProfile walks the same layers with the two surface resistances, so its
 * boundaries line up one to one with the band edges that drawConstructionSection collects. The
 * drawing places the title and scale, the bands to scale, the air names, the temperature line, the
 * interface temperatures, the axis, the band labels and the notes, all in millimetres inside the
 * frame, between the painter's save and restore.
 */
#include "document/section_drawing.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "calc/check_text.h"
#include "document/drawing_parts.h"
#include "document/drawing_scale.h"
#include "document/page_text.h"
#include "frame/numbers.h"

namespace roofcalc::document {

namespace {

// All sizes here are millimetres on paper.
constexpr double kTitleHeight = 9;
constexpr double kAirBand = 12;   // the inside and the outside air, not to scale
constexpr double kAxisBand = 10;  // the temperature axis below the section
constexpr double kColumnWidth = 60;
constexpr double kLabelGap = 4.6;        // between two labels' tops
constexpr double kTemperatureBand = 17;  // the interfaces' temperatures, left of the column
constexpr double kTemperatureGap = 3.2;

// One drawn layer: thickness in metres, the label as printed, and whether it is the insulation to
// add.
struct Band {
  double thickness;  // m
  double conductivity;
  QString label;
  bool added;  // the insulation the calculation asks for
};

// Texts as the user typed them are preferred; an empty text is replaced by the formatted number,
// the thickness turned from metres into millimetres. Layers that do not count are skipped here
// exactly as in temperatureProfile, which keeps the two in step.
std::vector<Band> bandsOf(const ThermalInput& in, const ThermalResult& r, const std::string& sep) {
  std::vector<Band> bands;
  for (const ThermalLayer& layer : in.layers) {
    if (!layer.counts()) continue;
    const QString name =
        layer.nameText.empty() ? QStringLiteral("материал не выбран") : q(layer.nameText);
    const QString thickness = layer.thicknessText.empty()
                                  ? q(FloatToStr(layer.thickness * 1000, sep))
                                  : q(layer.thicknessText);
    const QString lambda = layer.conductivityText.empty() ? q(FloatToStr(layer.conductivity, sep))
                                                          : q(layer.conductivityText);
    bands.push_back({layer.thickness, layer.conductivity,
                     QStringLiteral("%1: δ = %2 мм, λ = %3 Вт/(м·°С)").arg(name, thickness, lambda),
                     false});
  }
  // r.n is in millimetres; the required boards become the top band, with the conductivity for the
  // board type and climate zone.
  if (r.n > 0) {
    const double lambda = static_cast<double>(BoardConductivity(in.boardType, in.climate.zone));
    bands.push_back({r.n / 1000.0, lambda,
                     QStringLiteral("Утеплитель, требуется: δ = %1 мм, λ = %2 Вт/(м·°С)")
                         .arg(QString::number(r.n), q(FloatToStr(lambda, sep))),
                     true});
  }
  return bands;
}

}  // namespace

TemperatureProfile temperatureProfile(const ThermalInput& in, const ThermalResult& r) {
  // Thermal resistances in series from inside to outside: the inner surface first, then each
  // counting layer, the insulation to add, and the outer surface last.
  std::vector<long double> resistances{1.0L / kInnerSurfaceCoefficient};
  for (const ThermalLayer& layer : in.layers)
    if (layer.counts())
      resistances.push_back(static_cast<long double>(layer.thickness) / layer.conductivity);
  if (r.n > 0)
    resistances.push_back(r.n / 1000.0L / BoardConductivity(in.boardType, in.climate.zone));
  resistances.push_back(1.0L / kOuterSurfaceCoefficient);
  long double total = 0;
  for (long double x : resistances) total += x;
  const long double inside = in.insideTemperature, outside = r.t5;
  TemperatureProfile profile;
  long double passed = 0;
  profile.boundaries.push_back(static_cast<double>(inside));
  // Each boundary drops from the inside temperature by the share of resistance passed. Example:
  // resistances 0.1, 1.8 and 0.1, 20 °C inside and −30 °C outside give 20, 17.5, −27.5 and −30.
  for (long double x : resistances) {
    passed += x;
    profile.boundaries.push_back(
        static_cast<double>(total > 0 ? inside - (inside - outside) * (passed / total) : outside));
  }
  // The last value is set to the outside temperature exactly, free of rounding; when the total is
  // not positive, every value after the first is the outside one anyway.
  profile.boundaries.back() = static_cast<double>(outside);
  return profile;
}

void drawConstructionSection(QPainter& painter, const QRectF& frame, const ThermalInput& in,
                             const ThermalResult& r, const std::string& sep) {
  const QPaintDevice& device = *painter.device();
  auto num = [&](double v) { return q(FloatToStr(v, sep)); };
  // Temperatures are rounded to a tenth and get a minus sign.
  auto degrees = [&](double v) {
    return q(WithMinusSign(FloatToStr(std::round(v * 10) / 10, sep))) + QStringLiteral(" °С");
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  const QString title = QStringLiteral("Разрез покрытия и температура в его толще");
  // The title is fitted into 70% of the width, leaving the right 28% for the scale.
  painter.setFont(fittedFont(device, 11, title, frame.width() * 0.7, true));
  drawTextAt(painter, frame.left(), frame.top(), title);

  const std::vector<Band> bands = bandsOf(in, r, sep);
  double total = 0;  // m
  // One band with a negative or non-finite thickness, or a non-positive or non-finite
  // conductivity, or a zero total, stops the drawing with a notice.
  bool measurable = true;
  for (const Band& b : bands) {
    measurable = measurable && b.thickness >= 0 && std::isfinite(b.thickness) &&
                 b.conductivity > 0 && std::isfinite(b.conductivity);
    total += b.thickness;
  }
  // The column starts 4 mm plus the temperature band from the frame's left; the air bands at its
  // top and bottom are not to scale.
  const QRectF column(frame.left() + 4 + kTemperatureBand, frame.top() + kTitleHeight, kColumnWidth,
                      frame.height() - kTitleHeight - kAxisBand);
  const double layersTop = column.top() + kAirBand, layersBottom = column.bottom() - kAirBand;
  if (!measurable || !(total > 0) || !std::isfinite(total)) {
    painter.setFont(pageFont(device, 10));
    drawTextAt(painter, column.left(), column.top(),
               QStringLiteral("Слои конструкции не заданы: разрез не строится."));
    painter.restore();
    return;
  }
  // The argument is millimetres of construction per millimetre of paper: 0.3 m over 150 mm of
  // layers gives 2, which standardScale turns into the printed М 1:… value.
  const double scale = standardScale(total * 1000 / (layersBottom - layersTop));
  const QString scaleText = QStringLiteral("М 1:") + num(scale);
  painter.setFont(fittedFont(device, 11, scaleText, frame.width() * 0.28, true));
  drawTextAt(painter, frame.right() - textWidth(device, painter.font(), scaleText), frame.top(),
             scaleText);

  // The bands from the bottom up, to scale; the boundaries' heights, inside air first.
  std::vector<double> heights{column.bottom(), layersBottom};
  std::vector<QRectF> rects;
  double y = layersBottom;
  for (size_t i = 0; i < bands.size(); ++i) {
    // Paper height is the thickness in millimetres divided by the scale: 150 mm at 1:2 is 75 mm.
    const double h = bands[i].thickness * 1000 / scale;
    const QRectF rect(column.left(), y - h, column.width(), h);
    painter.setPen(QPen(Qt::black, 0.2));
    // The layers alternate two greys by index; the insulation gets its tint and a hatch.
    painter.setBrush(bands[i].added ? kInsulationTint
                                    : (i % 2 ? QColor(200, 200, 200) : QColor(228, 228, 228)));
    painter.drawRect(rect);
    if (bands[i].added) {
      painter.setPen(QPen(QColor(120, 100, 0), 0.15));
      for (const QLineF& l : hatchLines(rect, 2)) painter.drawLine(l);
    }
    rects.push_back(rect);
    y -= h;
    heights.push_back(y);
  }
  // heights now holds the room air, the inner surface, each band's top and the outside air: the
  // same count and order as the profile's boundaries.
  heights.push_back(column.top());
  painter.setBrush(Qt::NoBrush);

  // The two air spaces, named with their design temperatures.
  painter.setPen(Qt::black);
  // Each name on the side the temperature line leaves free: the outside is the cold, left one.
  const QString outsideAir = QStringLiteral("Наружный воздух");
  painter.setFont(fittedFont(device, 8.5, outsideAir, column.width() - 2));
  drawTextAt(painter, column.right() - 1 - textWidth(device, painter.font(), outsideAir),
             column.top() + 1, outsideAir);
  painter.setFont(fittedFont(device, 8.5, QStringLiteral("Помещение"), column.width() - 2));
  drawTextAt(painter, column.left() + 1, column.bottom() - 5, QStringLiteral("Помещение"));

  // The temperature line: the coldest at the left of the column, the warmest at its right.
  const TemperatureProfile profile = temperatureProfile(in, r);
  // xOf maps the minimum to the left and the maximum to the right, so the line stays inside the
  // column whatever the order; equal temperatures go to the middle.
  const auto [lo, hi] = std::minmax_element(profile.boundaries.begin(), profile.boundaries.end());
  const double tMin = *lo, tMax = *hi;
  const double left = column.left() + 4, right = column.right() - 4;
  auto xOf = [&](double t) {
    return tMax > tMin ? left + (t - tMin) / (tMax - tMin) * (right - left) : (left + right) / 2;
  };
  QPolygonF line;
  for (size_t i = 0; i < profile.boundaries.size(); ++i)
    line << QPointF(xOf(profile.boundaries[i]), heights[i]);
  painter.setPen(QPen(QColor(200, 30, 30), 0.5));
  painter.drawPolyline(line);

  // The temperature of every surface and interface, left of the column at its height, moved
  // apart where layers are too thin for two labels; a tick marks the height it belongs to.
  {
    painter.setFont(pageFont(device, 7.5));
    // Only the surfaces and interfaces get labels here; the two air temperatures appear on the
    // axis. The profile always has at least three values, so last is never below first.
    const size_t first = 1, last = profile.boundaries.size() - 2;  // the two surfaces
    std::vector<double> tops(profile.boundaries.size());
    for (size_t i = first; i <= last; ++i) {
      const double wanted = heights[i] - kTemperatureGap / 2;
      // First pass, upwards: each label at least one gap above the one below it. Example: surfaces
      // at 100 and 99 mm want 98.4 and 97.4; the second is moved up to 95.2.
      tops[i] = i == first ? wanted : std::min(wanted, tops[i - 1] - kTemperatureGap);
    }
    // Pushed down again where the top ran out of room.
    for (size_t i = last + 1; i-- > first;) {
      // Second pass, top down: labels that rose above the column's top are pushed back down,
      // keeping the gap between neighbours.
      const double limit = i == last ? column.top() : tops[i + 1] + kTemperatureGap;
      tops[i] = std::max(tops[i], limit);
    }
    for (size_t i = first; i <= last; ++i) {
      const QString text = degrees(profile.boundaries[i]);
      const double w = textWidth(device, painter.font(), text);
      painter.setPen(QPen(Qt::black, 0.15));
      // A short tick out of the column at the boundary's height, then a slanted leader to the
      // middle of its label.
      painter.drawLine(QLineF(column.left() - 1.2, heights[i], column.left(), heights[i]));
      painter.drawLine(QLineF(column.left() - 1.2, heights[i], column.left() - 1.6,
                              tops[i] + kTemperatureGap / 2));
      painter.setPen(Qt::black);
      // Right-aligned 2 mm left of the column, but never past the frame's left edge.
      drawTextAt(painter, std::max(frame.left(), column.left() - 2 - w), tops[i], text);
    }
  }

  // The axis under the section: the two design temperatures at their ends of the line.
  painter.setPen(QPen(Qt::black, 0.2));
  const double axisY = column.bottom() + 1.5;
  painter.drawLine(QLineF(column.left(), axisY, column.right(), axisY));
  painter.setFont(pageFont(device, 8.5));
  for (double t : {tMin, tMax}) {
    const double x = xOf(t);
    painter.drawLine(QLineF(x, axisY - 1, x, axisY + 1));
    const QString text = degrees(t);
    const double w = textWidth(device, painter.font(), text);
    // Each end value is centred on its tick and kept within the column's width.
    drawTextAt(painter, std::clamp(x - w / 2, column.left(), column.right() - w), axisY + 1.5,
               text);
  }

  // Labels to the right of the column, each as near its band as the others let it be, with a
  // leader to the band; then the temperatures.
  const double labelLeft = column.right() + 8, labelWidth = frame.right() - labelLeft;
  // The bottom limit leaves five gaps for the five note lines drawn below the labels.
  const double labelTop = column.top() + kAirBand, labelBottom = frame.bottom() - 5 * kLabelGap;
  // Top to bottom: the last band lies highest.
  std::vector<double> wanted;
  // Wanted tops are listed top to bottom, the last band first; the result is reversed so its index
  // runs with the bands again.
  for (size_t i = bands.size(); i-- > 0;) wanted.push_back(rects[i].center().y() - kLabelGap / 2);
  std::vector<double> tops = spreadLabels(wanted, kLabelGap, labelTop, labelBottom);
  std::reverse(tops.begin(), tops.end());
  for (size_t i = 0; i < bands.size(); ++i) {
    painter.setPen(QPen(Qt::black, 0.15));
    // The leader starts 2 mm inside the column at the band's centre, bends 3 mm right of the
    // column at the label's height and runs to the label.
    const QPointF from(column.right() - 2, rects[i].center().y());
    const QPointF to(labelLeft - 1, tops[i] + kLabelGap / 2);
    painter.drawLine(from, QPointF(column.right() + 3, to.y()));
    painter.drawLine(QPointF(column.right() + 3, to.y()), to);
    painter.setPen(Qt::black);
    // Only the insulation's label is bold.
    painter.setFont(fittedFont(device, 8.5, bands[i].label, labelWidth, bands[i].added));
    drawTextAt(painter, labelLeft, tops[i], bands[i].label);
  }

  // Boundaries one and size − 2 are the inner and outer surfaces.
  const QString lines[] = {
      QStringLiteral("Температура внутреннего воздуха tв = %1").arg(degrees(in.insideTemperature)),
      QStringLiteral("Наружная, наиболее холодной пятидневки tн = %1").arg(degrees(r.t5)),
      QStringLiteral("На внутренней поверхности τв = %1, на наружной τн = %2")
          .arg(degrees(profile.boundaries[1]),
               degrees(profile.boundaries[profile.boundaries.size() - 2])),
      r.n > 0 ? QStringLiteral("Заштрихован утеплитель (%1), который требуется добавить.")
                    .arg(q(in.boardText))
              : QStringLiteral("Дополнительный утеплитель не требуется: разрез показан как есть."),
      QStringLiteral("Слои снизу вверх — в порядке строк окна; линия — температура.")};
  // The first note sits 0.3 gap under the labels' limit, and each next one 0.93 gap lower.
  double lineTop = labelBottom + 0.3 * kLabelGap;
  painter.setPen(Qt::black);
  for (const QString& text : lines) {
    painter.setFont(fittedFont(device, 8.5, text, labelWidth));
    drawTextAt(painter, labelLeft, lineTop, text);
    lineTop += kLabelGap * 0.93;
  }
  painter.restore();
}

}  // namespace roofcalc::document
