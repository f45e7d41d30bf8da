/*
 * Builds and paints the vapour-pressure section of the moisture calculation in two steps.
 * vapourSectionModel computes every position and text from the frame, input and result, mapping
 * pressure to x and depth to y through the model's xOf and yOf. drawVapourSection paints only from
 * that model, so it must be given the same frame the model was built for. A model left undrawable
 * carries only the title and the column, and the drawing then prints a notice in place of the
 * section.
 */
#include "document/vapour_section_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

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
constexpr double kAxisBand = 12;  // the pressure axis below the section
constexpr double kColumnWidth = 82;
constexpr double kLabelGap = 4.6;
constexpr double kLegendRows = 10;  // of kLabelGap each, under the labels

const QColor kPressureColour(30, 80, 200);
const QColor kSaturationColour(200, 30, 30);
const QColor kPlaneColour(0, 130, 90);
const QColor kZoneTint(235, 90, 90, 90);
const QColor kFilmColour(60, 60, 60);

// A round step of the pressure axis that gives it at most six divisions.
double axisStep(double most) {
  // Example: 1800 Pa fails 100, 200 and 250 (18, 9 and 7.2 divisions) and takes 500 (3.6).
  for (double step : {100.0, 200.0, 250.0, 500.0, 1000.0, 2000.0, 2500.0, 5000.0})
    if (most / step <= 6) return step;
  // Above 30000 Pa, a power of ten: 70000 gives 100000.
  return std::pow(10.0, std::ceil(std::log10(most / 6)));
}

// A zone of possible condensation, shaded and hatched; the legend's swatch is one too.
void paintZone(QPainter& painter, const QRectF& zone) {
  // The tint is filled without an outline, then hatched in the saturation colour.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kZoneTint);
  painter.drawRect(zone);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kSaturationColour, 0.15));
  for (const QLineF& l : hatchLines(zone, 1.5)) painter.drawLine(l);
}

}  // namespace

double VapourSectionModel::xOf(double p) const {
  // 0 Pa lies at pressureLeft and axisPressure at pressureRight; before the axis is set, every
  // pressure maps to the left.
  return axisPressure > 0 ? pressureLeft + p / axisPressure * (pressureRight - pressureLeft)
                          : pressureLeft;
}

double VapourSectionModel::yOf(double depth) const {
  // Depth is metres from the inner surface; 0.1 m at 1:2 lies 50 mm above layersBottom.
  return layersBottom - depth * 1000 / scale;
}

VapourSectionModel vapourSectionModel(const QRectF& frame, const MoistureInput& in,
                                      const MoistureResult& r, const std::string& sep) {
  auto num = [&](long double v, int d) { return q(CheckNumber(v, d, sep)); };
  VapourSectionModel m;
  m.title = QStringLiteral("Разрез покрытия: давление пара e(x) и давление насыщения E(t(x))");
  m.column = QRectF(frame.left() + 4, frame.top() + kTitleHeight, kColumnWidth,
                    frame.height() - kTitleHeight - kAxisBand);
  m.layersTop = m.column.top() + kAirBand;
  m.layersBottom = m.column.bottom() - kAirBand;

  // thickest starts at −1 so the first non-film layer is taken; the strict comparison keeps the
  // first of equal resistances. Films are skipped, and insulation stays at the layer count when no
  // layer qualifies.
  double total = 0, thickest = -1;  // m; the greatest thermal resistance
  size_t insulation = in.layers.size();
  for (size_t i = 0; i < in.layers.size(); ++i) {
    const MoistureLayer& layer = in.layers[i];
    if (layer.kind == MoistureLayerKind::Thin) continue;
    total += layer.thickness;
    if (const double R = layer.thickness / layer.conductivity; R > thickest) {
      thickest = R;
      insulation = i;
    }
  }
  // Films add no thickness, so a construction of films alone also returns here, before drawable is
  // set.
  if (!(total > 0) || !std::isfinite(total) || r.profile.empty()) return m;
  m.drawable = true;
  m.scale = standardScale(total * 1000 / (m.layersBottom - m.layersTop));
  m.scaleText = QStringLiteral("М 1:") + q(FloatToStr(m.scale, sep));
  m.layersTop = m.yOf(total);  // the scale is rounded up: the outer surface lies lower

  // The axis: from 0 Pa to a round pressure above both lines.
  double most = 0;
  for (const ProfilePoint& p : r.profile) most = std::max({most, p.pressure, p.saturation});
  // The floor of 1 keeps the step away from the logarithm of zero: with all pressures zero the
  // axis ends at 100 Pa.
  const double step = axisStep(std::max(most, 1.0));
  m.axisPressure = std::ceil(most / step) * step;
  // An axis end equal to the largest pressure gets one more step, so both lines end below it: 2000
  // with a step of 500 becomes 2500.
  if (m.axisPressure <= most) m.axisPressure += step;
  m.pressureLeft = m.column.left() + 4;
  m.pressureRight = m.column.right() - 4;
  // The half-step margin absorbs floating-point drift so the tick at axisPressure is not lost: 0
  // to 2000 by 500 gives five ticks.
  for (double p = 0; p <= m.axisPressure + step / 2; p += step)
    m.ticks.emplace_back(m.xOf(p), q(FloatToStr(p, sep)));

  // The bands from the room outwards, each from the depth where the one before ends.
  double depth = 0;
  for (size_t i = 0; i < in.layers.size(); ++i) {
    const MoistureLayer& layer = in.layers[i];
    VapourSectionBand band;
    // A film adds no depth: its rectangle has zero height at the depth reached, and is later drawn
    // as a line.
    band.film = layer.kind == MoistureLayerKind::Thin;
    band.insulation = i == insulation;
    const double bottom = m.yOf(depth);
    if (!band.film) depth += layer.thickness;
    band.rect = QRectF(m.column.left(), m.yOf(depth), m.column.width(), bottom - m.yOf(depth));
    const QString name = q(layer.name);
    // Permeability is optional; an absent one prints as a dash.
    band.label =
        band.film
            ? QStringLiteral("%1: Rп = %2 м²·ч·Па/мг").arg(name, num(layer.vapourResistance, 3))
            : QStringLiteral("%1: δ = %2 мм, μ = %3")
                  .arg(name, num(layer.thickness * 1000, 1),
                       layer.permeability ? num(*layer.permeability, 4) : QStringLiteral("—"));
    m.bands.push_back(band);
  }

  for (const ProfilePoint& p : r.profile) {
    m.pressure << QPointF(m.xOf(p.pressure), m.yOf(p.depth));
    m.saturation << QPointF(m.xOf(p.saturation), m.yOf(p.depth));
  }
  m.planeY = m.yOf(r.plane.depth);
  for (const CondensationZone& z : r.zones) {
    // A zone where e touches E at a film has no thickness: drawn as a thin one to be seen.
    const double top = m.yOf(z.to), bottom = std::max(m.yOf(z.from), top + 0.6);
    m.zones.emplace_back(m.column.left(), top, m.column.width(), bottom - top);
  }

  // The labels from the top down: the bands, the plane and the zones at their heights.
  for (size_t i = m.bands.size(); i-- > 0;)
    m.labels.push_back({m.bands[i].rect.center().y(), m.bands[i].label, false});
  m.labels.push_back({m.planeY,
                      QStringLiteral("Плоскость максимального увлажнения, %1 мм")
                          .arg(num(r.plane.depth * 1000, 1)),
                      true});
  for (const QRectF& z : m.zones)
    m.labels.push_back({z.center().y(), QStringLiteral("Зона возможной конденсации"), true});
  // Anchors are y values, so the sort puts the top of the page first; being stable, equal anchors
  // keep the band, plane, zone order.
  std::stable_sort(
      m.labels.begin(), m.labels.end(),
      [](const VapourSectionLabel& a, const VapourSectionLabel& b) { return a.anchor < b.anchor; });

  m.pressureLegend = QStringLiteral("e(x) — парциальное давление водяного пара, Па");
  m.saturationLegend = QStringLiteral("E(t(x)) — давление насыщенного пара при t(x), Па");
  m.planeLegend = QStringLiteral("Плоскость максимального увлажнения");
  // The zone legend says so when there is no zone instead of showing an empty swatch.
  m.zoneLegend = m.zones.empty() ? QStringLiteral(
                                       "Зоны возможной конденсации нет: e(x) ниже E(t(x)) по всей "
                                       "толще.")
                                 : QStringLiteral("Зона возможной конденсации: e(x) > E(t(x))");
  m.notes.push_back(QStringLiteral("Линии построены для расчетного периода — ") +
                    q(MoistureDesignPeriod(r, sep)) + QStringLiteral("."));
  m.notes.push_back(
      QStringLiteral("Внутренний воздух: tв = %1 °С, φв = %2 %, eв = %3 Па.")
          .arg(num(in.insideTemperature, 2), num(in.insideHumidity, 2), num(r.insidePressure, 0)));
  m.notes.push_back(
      QStringLiteral("Слои снизу вверх — от помещения наружу; пленки — линиями; "
                     "глубина — от внутренней поверхности; μ — в мг/(м·ч·Па)."));
  return m;
}

void drawVapourSection(QPainter& painter, const QRectF& frame, const VapourSectionModel& m) {
  const QPaintDevice& device = *painter.device();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setFont(fittedFont(device, 11, m.title, frame.width() * 0.78, true));
  drawTextAt(painter, frame.left(), frame.top(), m.title);
  // An undrawable model gets only the title and the notice.
  if (!m.drawable) {
    painter.setFont(pageFont(device, 10));
    drawTextAt(painter, m.column.left(), m.column.top(),
               QStringLiteral("Слои конструкции не заданы: разрез не строится."));
    painter.restore();
    return;
  }
  painter.setFont(fittedFont(device, 11, m.scaleText, frame.width() * 0.2, true));
  drawTextAt(painter, frame.right() - textWidth(device, painter.font(), m.scaleText), frame.top(),
             m.scaleText);

  // The layers to scale, the insulation tinted; the films as lines on top.
  for (size_t i = 0; i < m.bands.size(); ++i) {
    const VapourSectionBand& b = m.bands[i];
    if (b.film) continue;
    painter.setPen(QPen(Qt::black, 0.2));
    painter.setBrush(b.insulation ? kInsulationTint
                                  : (i % 2 ? QColor(200, 200, 200) : QColor(228, 228, 228)));
    painter.drawRect(b.rect);
  }
  painter.setBrush(Qt::NoBrush);
  // Films are drawn after the layers so their line lies over the band edges.
  painter.setPen(QPen(kFilmColour, 0.8));
  for (const VapourSectionBand& b : m.bands)
    if (b.film) painter.drawLine(QLineF(b.rect.left(), b.rect.top(), b.rect.right(), b.rect.top()));

  // The zones, shaded and hatched over the layers.
  for (const QRectF& z : m.zones) paintZone(painter, z);

  painter.setPen(Qt::black);
  const QString outsideAir = QStringLiteral("Наружный воздух");
  painter.setFont(fittedFont(device, 8.5, outsideAir, m.column.width() - 2));
  drawTextAt(painter, m.column.right() - 1 - textWidth(device, painter.font(), outsideAir),
             m.column.top() + 1, outsideAir);
  painter.setFont(fittedFont(device, 8.5, QStringLiteral("Помещение"), m.column.width() - 2));
  drawTextAt(painter, m.column.right() - 1 - textWidth(device, painter.font(), "Помещение"),
             m.column.bottom() - 5, QStringLiteral("Помещение"));

  // The plane across the column, dash-dotted.
  QPen plane(kPlaneColour, 0.4);
  plane.setStyle(Qt::DashDotLine);
  painter.setPen(plane);
  // The plane runs 2 mm beyond the column on each side.
  painter.drawLine(QLineF(m.column.left() - 2, m.planeY, m.column.right() + 2, m.planeY));

  painter.setPen(QPen(kSaturationColour, 0.5));
  painter.drawPolyline(m.saturation);
  // The pressure line is drawn last, on top of the saturation line.
  painter.setPen(QPen(kPressureColour, 0.5));
  painter.drawPolyline(m.pressure);

  // The pressure axis under the section.
  painter.setPen(QPen(Qt::black, 0.2));
  const double axisY = m.column.bottom() + 1.5;
  painter.drawLine(QLineF(m.column.left(), axisY, m.column.right(), axisY));
  painter.setFont(pageFont(device, 7.5));
  for (const auto& [x, text] : m.ticks) {
    painter.drawLine(QLineF(x, axisY - 1, x, axisY + 1));
    const double w = textWidth(device, painter.font(), text);
    // Each tick's text is centred on it and kept within the column.
    drawTextAt(painter, std::clamp(x - w / 2, m.column.left(), m.column.right() - w), axisY + 1.5,
               text);
  }
  const QString unit = QStringLiteral("давление, Па");
  drawTextAt(painter, m.column.right() - textWidth(device, painter.font(), unit), axisY + 5.5,
             unit);

  // The labels right of the column with leaders to their heights, then the legend.
  const double labelLeft = m.column.right() + 8, labelWidth = frame.right() - labelLeft;
  // Labels may use the column's full height down to a limit that leaves kLegendRows rows for the
  // legend and the notes.
  const double labelTop = m.column.top(), labelBottom = frame.bottom() - kLegendRows * kLabelGap;
  std::vector<double> wanted;
  for (const VapourSectionLabel& l : m.labels) wanted.push_back(l.anchor - kLabelGap / 2);
  const std::vector<double> tops = spreadLabels(wanted, kLabelGap, labelTop, labelBottom);
  for (size_t i = 0; i < m.labels.size(); ++i) {
    const VapourSectionLabel& l = m.labels[i];
    painter.setPen(QPen(l.emphasised ? kPlaneColour : Qt::black, 0.15));
    // The plane's label is emphasised and takes the plane colour; a zone's label is recognised by
    // its text and overrides that with the saturation colour; others are black.
    if (l.text.startsWith(QStringLiteral("Зона"))) painter.setPen(QPen(kSaturationColour, 0.15));
    const QPointF to(labelLeft - 1, tops[i] + kLabelGap / 2);
    painter.drawLine(QPointF(m.column.right() - 2, l.anchor),
                     QPointF(m.column.right() + 3, to.y()));
    painter.drawLine(QPointF(m.column.right() + 3, to.y()), to);
    painter.setPen(Qt::black);
    painter.setFont(fittedFont(device, 8.5, l.text, labelWidth, l.emphasised));
    drawTextAt(painter, labelLeft, tops[i], l.text);
  }

  double y = labelBottom + 0.3 * kLabelGap;
  const double sample = 7, textLeft = labelLeft + sample + 1.5;
  // Each legend row draws its mark at the row's middle, indents the text past the swatch when
  // there is a mark, and moves y down by 0.93 gap.
  auto legend = [&](const QString& text, const std::function<void(double)>& mark) {
    if (mark) mark(y + kLabelGap * 0.45);
    painter.setPen(Qt::black);
    const double x = mark ? textLeft : labelLeft;
    painter.setFont(fittedFont(device, 8.5, text, frame.right() - x));
    drawTextAt(painter, x, y, text);
    y += kLabelGap * 0.93;
  };
  auto lineSample = [&](const QPen& pen) {
    // The pen is copied into the returned lambda, so the temporary the caller passes can go.
    return [&painter, pen, labelLeft, sample](double at) {
      painter.setPen(pen);
      painter.drawLine(QLineF(labelLeft, at, labelLeft + sample, at));
    };
  };
  legend(m.pressureLegend, lineSample(QPen(kPressureColour, 0.5)));
  legend(m.saturationLegend, lineSample(QPen(kSaturationColour, 0.5)));
  // The plane's sample uses the very dash-dot pen of the drawn plane.
  legend(m.planeLegend, lineSample(plane));
  if (m.zones.empty()) {
    // Without zones the legend row is text alone, starting at the labels' left.
    legend(m.zoneLegend, {});
  } else {
    legend(m.zoneLegend,
           [&](double at) { paintZone(painter, QRectF(labelLeft, at - 1.3, sample, 2.6)); });
  }
  // The notes may be longer than the room: wrapped at the blanks into rows that fit.
  painter.setFont(pageFont(device, 8));
  // Words are added to a row until the next one would exceed the width; a single word wider than
  // that still gets a row of its own. Rows step 0.8 gap.
  for (const QString& note : m.notes) {
    QString row;
    for (const QString& word : note.split(QLatin1Char(' '))) {
      const QString joined = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
      if (!row.isEmpty() && textWidth(device, painter.font(), joined) > labelWidth) {
        drawTextAt(painter, labelLeft, y, row);
        y += kLabelGap * 0.8;
        row = word;
      } else {
        row = joined;
      }
    }
    drawTextAt(painter, labelLeft, y, row);
    y += kLabelGap * 0.8;
  }
  painter.restore();
}

}  // namespace roofcalc::document
