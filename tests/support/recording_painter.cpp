/*
 * Records paint calls instead of pixels: RecordingPaintDevice gives QPainter a RecordingEngine,
 * which keeps the latest transform, brush and font from updateState and turns each primitive into
 * millimetres by mapping it through that transform and dividing by kPixelsPerMm. Lines, polyline
 * segments, rectangles with their fill, and texts with baseline, angle and box go into the
 * device's public vectors, and every primitive also adds one bounding rectangle to extents. metric
 * describes an A4 page at 10 pixels per millimetre.
 */
#include "support/recording_painter.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <QTransform>
#include <cmath>

namespace roofcalc::testing {

namespace {

class RecordingEngine : public QPaintEngine {
 public:
  explicit RecordingEngine(RecordingPaintDevice& device)
      : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    // QPainter sends state only when it changes, so the last transform, brush and font are kept
    // for the draw calls that follow.
    if (state.state() & DirtyTransform) transform_ = state.transform();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyFont) font_ = state.font();
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) line(mapped(lines[i].p1()), mapped(lines[i].p2()));
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) line(mapped(lines[i].p1()), mapped(lines[i].p2()));
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF r = mm(transform_.mapRect(rects[i]));
      // A rectangle drawn with Qt::NoBrush gets an invalid QColor, which is how tests tell an
      // unfilled rectangle from a filled one.
      device_.rects.push_back({r, brush_.style() == Qt::NoBrush ? QColor() : brush_.color()});
      device_.extents.push_back(r);
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << mapped(points[i]);
    // Only PolylineMode adds to polylines, but every mode records its consecutive points as lines.
    if (mode == PolylineMode) device_.polylines.push_back(polygon);
    for (int i = 1; i < count; ++i) line(polygon[i - 1], polygon[i]);
    device_.extents.push_back(polygon.boundingRect());
  }
  void drawPath(const QPainterPath& path) override {
    // Paths, ellipses and pixmaps keep only their mapped bounding box, in extents.
    device_.extents.push_back(mm(transform_.map(path).boundingRect()));
  }
  void drawEllipse(const QRectF& r) override {
    device_.extents.push_back(mm(transform_.mapRect(r)));
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
    device_.extents.push_back(mm(transform_.mapRect(r)));
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QPointF start = mapped(p);
    // The advance and ascent are mapped as points, so the angle and box follow any rotation: under
    // a 90° rotation the advance maps onto +y, and atan2 gives 90 degrees.
    const QPointF end = mapped(p + QPointF(item.width(), 0));
    const QPointF top = mapped(p - QPointF(0, item.ascent()));
    const double angle = std::atan2(end.y() - start.y(), end.x() - start.x()) * 180 / M_PI;
    QPolygonF box;
    // The fourth corner completes the parallelogram, so the bounding box covers a turned text as
    // well.
    box << start << end << top << (top + end - start);
    device_.texts.push_back({item.text(), start, angle, box.boundingRect()});
    device_.extents.push_back(box.boundingRect());
  }

 private:
  // Device pixels to millimetres: a mapped point at (150, 40) pixels becomes (15, 4) mm.
  QPointF mapped(QPointF p) const { return transform_.map(p) / RecordingPaintDevice::kPixelsPerMm; }
  static QRectF mm(const QRectF& r) {
    const double k = RecordingPaintDevice::kPixelsPerMm;
    return QRectF(r.x() / k, r.y() / k, r.width() / k, r.height() / k);
  }
  void line(QPointF a, QPointF b) {
    device_.lines.emplace_back(a, b);
    device_.extents.push_back(QRectF(a, b).normalized());
  }

  RecordingPaintDevice& device_;
  QTransform transform_;
  QBrush brush_;
  QFont font_;
};

}  // namespace

// The engine records into this device through a reference to it; the device owns the engine, which
// lives exactly as long as the device.
RecordingPaintDevice::RecordingPaintDevice() : engine_(std::make_unique<RecordingEngine>(*this)) {}
RecordingPaintDevice::~RecordingPaintDevice() = default;
QPaintEngine* RecordingPaintDevice::paintEngine() const {
  return engine_.get();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
  // 10 pixels per millimetre times 25.4 millimetres per inch gives 254 dpi.
  const int dpi = static_cast<int>(std::lround(kPixelsPerMm * 25.4));
  switch (metric) {
    case PdmWidth:
      // An A4 page, 210 by 297 mm, is 2100 by 2970 pixels at this density.
      return static_cast<int>(210 * kPixelsPerMm);
    case PdmHeight:
      return static_cast<int>(297 * kPixelsPerMm);
    case PdmWidthMM:
      return 210;
    case PdmHeightMM:
      return 297;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return dpi;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return INT_MAX;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
  }
  // Any metric not handled above reports 0.
  return 0;
}

bool RecordingPaintDevice::hasText(const QString& part) const {
  // A substring match across all recorded texts, so a piece of a longer text counts.
  for (const auto& t : texts)
    if (t.text.contains(part)) return true;
  return false;
}

}  // namespace roofcalc::testing
