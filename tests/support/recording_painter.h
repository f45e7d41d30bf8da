#pragma once
// A paint device that keeps what is painted on it instead of pixels: every line, rectangle,
// polyline and text with its place on the page in millimetres (the device has 10 pixels to the
// millimetre, so a painter scaled by 10 draws in millimetres), and the brush of each rectangle.

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace roofcalc::testing {

struct PaintedRect {
  QRectF rect;  // mm
  QColor fill;  // invalid without a brush
};
struct PaintedText {
  QString text;
  QPointF baseline;  // mm, where the text starts
  double angle = 0;  // degrees, as the painter was turned
  QRectF box;        // mm: from the start to the advance, the ascent up
};

class RecordingPaintDevice : public QPaintDevice {
 public:
  static constexpr double kPixelsPerMm = 10;
  RecordingPaintDevice();
  ~RecordingPaintDevice() override;
  QPaintEngine* paintEngine() const override;

  std::vector<QLineF> lines;  // each polyline's segments too
  std::vector<QPolygonF> polylines;
  std::vector<PaintedRect> rects;
  std::vector<PaintedText> texts;
  // Everything drawn, as one rectangle per primitive (a text: from its start along its
  // baseline to its advance, and its ascent up).
  std::vector<QRectF> extents;

  bool hasText(const QString& part) const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace roofcalc::testing
