#pragma once
// Text on a page whose painter works in millimetres: fonts sized in points whatever the
// device's resolution, measuring in millimetres, and fitting a label into the width it has.

#include <QFont>
#include <QPainter>
#include <QString>
#include <string>

namespace roofcalc::document {

// The serif face of the printed reports, at this size on paper, for a painter whose user unit
// is one millimetre on the device's page.
QFont pageFont(const QPaintDevice& device, double points, bool bold = false);
double textWidth(const QPaintDevice& device, const QFont& font, const QString& text);
// Points down to 5 until the text fits the width; a label on a drawing stays one line.
QFont fittedFont(const QPaintDevice& device, double points, const QString& text, double width,
                 bool bold = false);
// Draws with the top-left of the text's line box at (x, y).
void drawTextAt(QPainter& painter, double x, double y, const QString& text);
double lineHeight(const QPaintDevice& device, const QFont& font);

inline QString q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace roofcalc::document
