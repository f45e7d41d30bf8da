#include "document/zone_plan_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "document/drawing_parts.h"
#include "document/drawing_scale.h"
#include "document/page_text.h"
#include "frame/numbers.h"

namespace roofcalc::document {

namespace {

constexpr double kTitleHeight = 9;      // the title line above the plan
constexpr double kDimensionBand = 11;   // left of and below the outline, for the dimensions
constexpr double kDimensionOffset = 3;  // from the outline to a dimension line
constexpr double kLegendLine = 4.6;
constexpr double kScaleBarRow = 6.4;     // the bar with its figures above it
constexpr double kScaleBarLongest = 40;  // mm on paper
constexpr double kDimensionPoints = 9;
constexpr int kLegendLinesWithoutNote = 7;

// Seam lines parallel to the length, `pitch` apart, counted from the edge at `from` towards
// `towards` and stopping before the far edge of the zone.
void drawSeams(QPainter& painter, double left, double right, double from, double towards,
               double pitch) {
  const double direction = towards > from ? 1 : -1;
  for (double d = pitch; d < std::abs(towards - from) - 1e-9; d += pitch) {
    const double y = from + direction * d;
    painter.drawLine(QLineF(left, y, right, y));
  }
}

// The same across the length: seams parallel to the width, counted from x `from`.
void drawCrossSeams(QPainter& painter, double top, double bottom, double from, double towards,
                    double pitch) {
  const double direction = towards > from ? 1 : -1;
  for (double d = pitch; d < std::abs(towards - from) - 1e-9; d += pitch) {
    const double x = from + direction * d;
    painter.drawLine(QLineF(x, top, x, bottom));
  }
}

// The areas of the two zones as drawn, on the roof's surface: the length on the slope is the
// calculation's own, Sk over the width, so the two add up to its Sk.
struct ZoneAreas {
  long double central = 0, edge = 0;
};
ZoneAreas drawnAreas(const FastenerInput& in, const FastenerResult& r) {
  const long double strip = 2 * kFastenerEdgeZoneWidth;
  const long double onSlope = static_cast<long double>(r.Sk) / in.B;
  const long double central =
      std::max(0.0L, onSlope - strip) * std::max(0.0L, static_cast<long double>(in.B) - strip);
  return {central, r.Sk - central};
}

// The legend's three areas as they are printed: the roof to the hundredth above, as the report
// prints Sk, the central zone to the nearest hundredth and the edge strip the rest, so that the
// printed parts add up to the printed whole. Past the hundredths a double keeps exactly, each is
// only rounded.
struct AreaFigures {
  double central = 0, edge = 0, roof = 0;
};
AreaFigures printedAreas(const ZoneAreas& areas, double roof) {
  const double whole = RoundUpHundredths(roof);
  if (!(whole * 100 < 1e15))
    return {RoundUpHundredths(static_cast<double>(areas.central)),
            RoundUpHundredths(static_cast<double>(areas.edge)), whole};
  const long long wholeHundredths = std::llround(whole * 100.0L);
  const long long centralHundredths =
      std::min(wholeHundredths, static_cast<long long>(std::llround(areas.central * 100)));
  return {static_cast<double>(centralHundredths / 100.0L),
          static_cast<double>((wholeHundredths - centralHundredths) / 100.0L), whole};
}

}  // namespace

void drawFastenerZonePlan(QPainter& painter, const QRectF& frame, const FastenerInput& in,
                          const FastenerResult& r, const std::string& sep) {
  const QPaintDevice& device = *painter.device();
  auto num = [&](double v) { return q(FloatToStr(v, sep)); };
  const double edgeWidth = static_cast<double>(kFastenerEdgeZoneWidth);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 0.25));

  const QString title = QStringLiteral("План кровли: зоны крепления мембраны");
  painter.setFont(fittedFont(device, 11, title, frame.width() * 0.7, true));
  drawTextAt(painter, frame.left(), frame.top(), title);

  const double A = in.A, B = in.B;  // the length runs across the page, the width up it
  if (!(A > 0 && B > 0 && std::isfinite(A) && std::isfinite(B))) {
    painter.setFont(pageFont(device, 10));
    drawTextAt(painter, frame.left() + kDimensionBand, frame.top() + kTitleHeight,
               QStringLiteral("Размеры кровли не заданы: план не строится."));
    painter.restore();
    return;
  }

  // Right of the outline, the edge strip's dimension with its text.
  const QString edgeText = num(edgeWidth) + QStringLiteral(" м");
  const QFont dimensionFont = pageFont(device, kDimensionPoints);
  const double rightBand =
      kDimensionOffset + 1.2 + textWidth(device, dimensionFont, edgeText) + 0.5;

  // The plan takes what the title, the dimensions and the legend leave. A note (a hatch, a roof
  // all edge zone) takes a line more; as it only makes the plan smaller, a hatch once needed
  // stays needed.
  const bool hasCentral = A > 2 * edgeWidth && B > 2 * edgeWidth;
  auto planFor = [&](int legendLines) {
    const double legendTop = frame.bottom() - legendLines * kLegendLine - kScaleBarRow;
    return QRectF(frame.left() + kDimensionBand, frame.top() + kTitleHeight,
                  frame.width() - kDimensionBand - rightBand,
                  legendTop - kDimensionBand - frame.top() - kTitleHeight);
  };
  auto scaleFor = [&](const QRectF& plan) {
    return standardScale(std::max(A * 1000 / plan.width(), B * 1000 / plan.height()));
  };
  auto hatched = [&](double scale, double width) {
    return !(width * 1000 / scale >= kClosestSeamsMm);
  };
  int legendLines = kLegendLinesWithoutNote;
  QRectF plan = planFor(legendLines);
  double scale = scaleFor(plan);
  if (!hasCentral || hatched(scale, in.be) || hatched(scale, in.bc)) {
    plan = planFor(++legendLines);
    scale = scaleFor(plan);
  }
  const double legendTop = plan.bottom() + kDimensionBand;
  const double mm = 1000 / scale;  // millimetres on paper per metre of roof
  const QString scaleText = QStringLiteral("М 1:") + num(scale);
  painter.setFont(fittedFont(device, 11, scaleText, frame.width() * 0.28, true));
  drawTextAt(painter, frame.right() - textWidth(device, painter.font(), scaleText), frame.top(),
             scaleText);

  const double a = A * mm, b = B * mm;
  const QRectF roof(plan.left() + (plan.width() - a) / 2, plan.top() + (plan.height() - b) / 2, a,
                    b);
  const double edge = edgeWidth * mm;
  const double ex = std::min(edge, a / 2), ey = std::min(edge, b / 2);
  const QRectF central = roof.adjusted(ex, ey, -ex, -ey);

  // The edge zone as four strips that do not overlap: the two long ones over the whole length.
  const QRectF strips[] = {QRectF(roof.left(), roof.top(), a, ey),
                           QRectF(roof.left(), roof.bottom() - ey, a, ey),
                           QRectF(roof.left(), roof.top() + ey, ex, b - 2 * ey),
                           QRectF(roof.right() - ex, roof.top() + ey, ex, b - 2 * ey)};
  painter.setPen(Qt::NoPen);
  painter.setBrush(kEdgeZoneTint);
  for (const QRectF& s : strips)
    if (s.width() > 0 && s.height() > 0) painter.drawRect(s);
  if (hasCentral) {
    painter.setBrush(kCentralZoneTint);
    painter.drawRect(central);
  }

  // The seams, or a hatch where they would run together. The central sheets run along the
  // length. The edge zone is laid as both calculations count it: a strip 1,5 m wide along the
  // perimeter (the fastener count's Sp and the membrane's edge rolls are the perimeter times
  // 1,5 m, the rolls with an overlap factor of their own), so its sheets run along their own
  // edge: along the length on the long sides, across it at the ends, where they butt against
  // the long sides' sheets, which run on through the corners.
  const double centralPitch = in.bc * mm, edgePitch = in.be * mm;
  const bool hatchCentral = hasCentral && hatched(scale, in.bc);
  const bool hatchEdge = hatched(scale, in.be);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(60, 60, 60), 0.15));
  if (hasCentral) {
    if (hatchCentral) {
      for (const QLineF& l : hatchLines(central, 2.5)) painter.drawLine(l);
    } else {
      drawSeams(painter, central.left(), central.right(), central.top(), central.bottom(),
                centralPitch);
    }
  }
  if (hatchEdge) {
    for (const QRectF& s : strips)
      for (const QLineF& l : hatchLines(s, 1.5)) painter.drawLine(l);
  } else {
    drawSeams(painter, roof.left(), roof.right(), roof.top(), roof.top() + ey, edgePitch);
    drawSeams(painter, roof.left(), roof.right(), roof.bottom(), roof.bottom() - ey, edgePitch);
    drawCrossSeams(painter, strips[2].top(), strips[2].bottom(), roof.left(), roof.left() + ex,
                   edgePitch);
    drawCrossSeams(painter, strips[3].top(), strips[3].bottom(), roof.right(), roof.right() - ex,
                   edgePitch);
  }
  if (hasCentral) {
    // Where the end sheets butt against the long sides' ones.
    for (const QRectF& s : {strips[2], strips[3]}) {
      painter.drawLine(QLineF(s.left(), s.top(), s.right(), s.top()));
      painter.drawLine(QLineF(s.left(), s.bottom(), s.right(), s.bottom()));
    }
    painter.setPen(QPen(Qt::black, 0.2, Qt::DashLine));
    painter.drawRect(central);
  }
  painter.setPen(QPen(Qt::black, 0.5));
  painter.drawRect(roof);

  // Dimensions: the length below the outline, the width to its left, read from the right.
  painter.setPen(QPen(Qt::black, 0.2));
  const double dimY = roof.bottom() + kDimensionOffset;
  drawDoubleArrow(painter, QLineF(roof.left(), dimY, roof.right(), dimY), std::min(1.5, a / 3));
  for (double x : {roof.left(), roof.right()})
    painter.drawLine(QLineF(x, roof.bottom() + 0.5, x, dimY + 1));
  const QString lengthText = num(A) + QStringLiteral(" м");
  painter.setFont(fittedFont(device, kDimensionPoints, lengthText, plan.width()));
  drawTextAt(painter, roof.center().x() - textWidth(device, painter.font(), lengthText) / 2,
             dimY + 1, lengthText);
  const double dimX = roof.left() - kDimensionOffset;
  drawDoubleArrow(painter, QLineF(dimX, roof.top(), dimX, roof.bottom()), std::min(1.5, b / 3));
  for (double y : {roof.top(), roof.bottom()})
    painter.drawLine(QLineF(roof.left() - 0.5, y, dimX - 1, y));
  const QString widthText = num(B) + QStringLiteral(" м");
  painter.setFont(fittedFont(device, kDimensionPoints, widthText, std::max(plan.height(), 20.0)));
  {
    const double w = textWidth(device, painter.font(), widthText);
    const double h = lineHeight(device, painter.font());
    painter.save();
    // Turned a quarter left, its baseline along the dimension line; a long text on a narrow
    // roof stays within the plan's height, centred on it.
    const double centreY = std::clamp(roof.center().y(), plan.top() + w / 2, plan.bottom() - w / 2);
    painter.translate(dimX - 1 - h, centreY + w / 2);
    painter.rotate(-90);
    drawTextAt(painter, 0, 0, widthText);
    painter.restore();
  }
  // The edge strip across the width, on the right of its upper long side, where it is 1,5 m
  // whole (a roof narrower than two strips has none so wide). Too short on paper for the
  // arrows to meet inside, they point in from outside.
  if (B >= 2 * edgeWidth) {
    const double x = roof.right() + kDimensionOffset;
    const double y1 = roof.top(), y2 = roof.top() + ey;
    for (double y : {y1, y2}) painter.drawLine(QLineF(roof.right() + 0.5, y, x + 1, y));
    if (ey >= 4) {
      drawDoubleArrow(painter, QLineF(x, y1, x, y2), 1.2);
    } else {
      painter.drawLine(QLineF(x, y1 - 3, x, y2 + 3));
      drawArrowHead(painter, QLineF(x, y1 - 3, x, y1), 1.2);
      drawArrowHead(painter, QLineF(x, y2 + 3, x, y2), 1.2);
    }
    painter.setFont(dimensionFont);
    drawTextAt(painter, x + 1.2, (y1 + y2) / 2 - lineHeight(device, dimensionFont) / 2, edgeText);
  }

  // The scale bar, below the plan's dimensions: segments black and white in turn, the figures
  // above their ticks (all of them where they fit, else the two ends), the unit after the last.
  const ScaleBar bar = scaleBarFor(scale, kScaleBarLongest);
  if (bar.segments > 0) {
    const double barLeft = frame.left() + 2, barTop = legendTop + 3.4, barHeight = 1.4;
    const double segment = bar.metres * mm / bar.segments;
    const QFont figureFont = pageFont(device, 7);
    double widest = 0;
    for (int i = 0; i <= bar.segments; ++i)
      widest = std::max(widest, textWidth(device, figureFont, num(bar.metres * i / bar.segments)));
    const bool everyTick = segment >= widest + 1.5;
    painter.setPen(QPen(Qt::black, 0.2));
    painter.setFont(figureFont);
    for (int i = 0; i <= bar.segments; ++i) {
      const double x = barLeft + i * segment;
      if (i < bar.segments) {
        painter.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        painter.drawRect(QRectF(x, barTop, segment, barHeight));
      }
      if (!everyTick && i != 0 && i != bar.segments) continue;
      const QString figure = num(bar.metres * i / bar.segments);
      const double w = textWidth(device, figureFont, figure);
      drawTextAt(painter, x - w / 2, legendTop,
                 i == bar.segments ? figure + QStringLiteral(" м") : figure);
    }
    painter.setBrush(Qt::NoBrush);
  }

  // The legend: the two zones drawn with their areas, which add up to the roof; then how the
  // count takes them, which is not the same (the whole roof at the central rate, the edge strip
  // again at the edge rate, its corners twice); the total; the sheets' direction; the notes.
  auto hundredths = [&](double v) { return num(RoundUpHundredths(v)); };
  auto centimetres = [&](double v) { return num(RoundUpCentimetres(v)); };
  const AreaFigures areas = printedAreas(drawnAreas(in, r), r.Sk);
  const double textLeft = frame.left() + 9;
  const double textWidthAvail = frame.right() - textLeft;
  double y = legendTop + kScaleBarRow;
  auto legendLine = [&](const QString& text, bool bold = false) {
    painter.setFont(fittedFont(device, 9, text, textWidthAvail, bold));
    painter.setPen(Qt::black);
    drawTextAt(painter, textLeft, y, text);
    y += kLegendLine;
  };
  auto swatch = [&](const QColor& tint) {
    painter.setPen(QPen(Qt::black, 0.2));
    painter.setBrush(tint);
    painter.drawRect(QRectF(frame.left() + 1, y + 0.5, 6, 3));
    painter.setBrush(Qt::NoBrush);
  };
  swatch(kCentralZoneTint);
  legendLine(QStringLiteral("Центральная зона: полотнища %1 м, шаг крепления %2 см, %3 шт./м² (G1),"
                            " площадь %4 м²")
                 .arg(num(in.bc), centimetres(r.sc), hundredths(r.G1), num(areas.central)));
  swatch(kEdgeZoneTint);
  legendLine(
      QStringLiteral("Краевая зона %1 м вдоль всего периметра: полотнища %2 м, шаг крепления"
                     " %3 см, %4 шт./м² (G2), площадь %5 м²")
          .arg(num(edgeWidth), num(in.be), centimetres(r.se), hundredths(r.G2), num(areas.edge)));
  const QString wholeRoof =
      in.phi != 0 ? QStringLiteral("вся площадь кровли с учетом уклона %1°").arg(num(in.phi))
                  : QStringLiteral("вся площадь кровли");
  legendLine(QStringLiteral("Вместе %1 + %2 = %3 м², %4.")
                 .arg(num(areas.central), num(areas.edge), num(areas.roof), wholeRoof));
  legendLine(QStringLiteral("Расчет крепежа берет по норме G1 всю кровлю, Sk = %1 м², и сверх того"
                            " по норме G2")
                 .arg(hundredths(r.Sk)));
  legendLine((hasCentral ? QStringLiteral("краевую полосу, Sp = %1 м², — периметр × %2 м, угловые"
                                          " квадраты %2 × %2 м в ней учтены дважды.")
                         : QStringLiteral("краевую полосу, Sp = %1 м², — периметр × %2 м."))
                 .arg(hundredths(r.Sp), num(edgeWidth)));
  legendLine(
      QStringLiteral("Всего крепежа с запасом %1 %: (G1 · Sk + G2 · Sp) · %2 = %3 шт.")
          .arg(num(in.Z), num(static_cast<double>(0.01L * in.Z + 1)), num(RoundUpWhole(r.N))),
      true);
  painter.setPen(QPen(Qt::black, 0.25));
  drawDoubleArrow(painter, QLineF(frame.left() + 1, y + 2, frame.left() + 7, y + 2), 1.2);
  legendLine(
      QStringLiteral("Полотнища центральной зоны уложены вдоль длины кровли, краевой — вдоль"
                     " своего края; линии на плане — швы."));
  QStringList notes;
  if (!hasCentral)
    notes << QStringLiteral("Кровля не шире %1 м: вся она — краевая зона.").arg(num(2 * edgeWidth));
  if (hatchCentral || hatchEdge)
    notes << QStringLiteral("Штриховка: в этом масштабе швы полотнищ ближе %1 мм друг к другу.")
                 .arg(num(kClosestSeamsMm));
  if (!notes.isEmpty()) legendLine(notes.join(QLatin1Char(' ')));
  painter.restore();
}

}  // namespace roofcalc::document
