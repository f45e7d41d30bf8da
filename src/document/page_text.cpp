#include "document/page_text.h"

#include <QFontMetricsF>

namespace roofcalc::document {

QFont pageFont(const QPaintDevice& device, double points, bool bold) {
  QFont font(QStringLiteral("Times New Roman"));
  // The painter scales millimetres to the device's pixels, and Qt sizes a font in the device's
  // pixels too: the point size is divided by that scale once.
  font.setPointSizeF(points * 25.4 / device.logicalDpiY());
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

double textWidth(const QPaintDevice& device, const QFont& font, const QString& text) {
  return QFontMetricsF(font, &device).horizontalAdvance(text);
}

double lineHeight(const QPaintDevice& device, const QFont& font) {
  return QFontMetricsF(font, &device).height();
}

QFont fittedFont(const QPaintDevice& device, double points, const QString& text, double width,
                 bool bold) {
  QFont font = pageFont(device, points, bold);
  while (points > 5 && textWidth(device, font, text) > width) {
    points -= 0.5;
    font = pageFont(device, points, bold);
  }
  return font;
}

void drawTextAt(QPainter& painter, double x, double y, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.drawText(QPointF(x, y + metrics.ascent()), text);
}

}  // namespace roofcalc::document
