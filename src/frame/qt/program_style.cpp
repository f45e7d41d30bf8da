/*
 * ProgramStyle wraps the platform style as a QProxyStyle and passes every request through except
 * the combo popup hint, the group box's geometry and painting, and two kinds of standard icon. For
 * a group box, drawComplexControl asks subControlRect for the frame and caption rectangles, so the
 * painted frame and the layout's idea of it always agree. The free helpers set up fonts, colours
 * and label sizes: installedFamily keeps its answers in a function-static hash, and layoutFont
 * resolves its family through it.
 */
#include "frame/qt/program_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QTextDocument>

namespace roofcalc::gui {

ProgramStyle::ProgramStyle() = default;

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  // Zero turns off the style's popup mode, in which the list is placed over the field with the
  // current item on it.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box)
    return QProxyStyle::subControlRect(control, option, part, widget);
  // The line starts kGroupLineDrop pixels below the box's top, so a 200 by 100 box at (0,0) gets a
  // frame from y 6 to y 99.
  const QRect line = box->rect.adjusted(0, kGroupLineDrop, 0, 0);
  switch (part) {
    case SC_GroupBoxFrame:
      return line;
    case SC_GroupBoxContents:
      // The contents sit one pixel inside the line on every side.
      return line.adjusted(1, 1, -1, -1);
    case SC_GroupBoxLabel: {
      // With no caption the rectangle is empty, and drawComplexControl's isValid check then skips
      // the label.
      if (box->text.isEmpty()) return {};
      // Seven pixels in from the left, one pixel of the window's colour either side of the text.
      const QFontMetrics& fm = box->fontMetrics;
      // The caption rectangle starts at the box's top and is one font height tall, so the line at
      // y 6 runs through it; text 40 pixels wide gets a rectangle 42 wide, from x 7 to x 48.
      return {box->rect.left() + 7, box->rect.top(),
              fm.horizontalAdvance(box->text, Qt::TextShowMnemonic) + 2, fm.height()};
    }
    default:
      // Any other part, such as the check box of a checkable group, gets an empty rectangle.
      return {};
  }
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // save and restore keep the antialiasing, pen and brush away from the caption drawing below and
  // from the caller's painter.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(box->palette.color(QPalette::Mid));
  painter->setBrush(Qt::NoBrush);
  const QRectF line = subControlRect(control, option, SC_GroupBoxFrame, widget);
  // The half-pixel inset puts the one-pixel pen on pixel centres, so the antialiased line stays
  // sharp.
  painter->drawRoundedRect(line.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter->restore();
  const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
  if (label.isValid()) {
    // Filling with the window colour erases the line behind the caption, which is how the caption
    // comes to sit on the line.
    painter->fillRect(label, box->palette.window());
    // The one-pixel inset matches the two extra pixels of width in subControlRect; the caption is
    // greyed when the box is disabled.
    drawItemText(painter, label.adjusted(1, 0, -1, 0),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                 box->state & State_Enabled, box->text, QPalette::WindowText);
  }
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Title-bar pictures serve MDI and dock-window captions only; see the header.
  if (icon >= SP_TitleBarMenuButton && icon <= SP_TitleBarContextHelpButton) return {};
  if (icon != SP_ToolBarHorizontalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // ">>" in two strokes, on a transparent 16 x 16 square.
  QPixmap chevron(16, 16);
  // A new QPixmap has undefined content, so it is cleared before the strokes are drawn.
  chevron.fill(Qt::transparent);
  QPainter p(&chevron);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 1.5));
  // Each stroke runs from (left, 4) to (left + 4, 8) and back to (left, 12), so the two chevrons
  // cover x 3 to 7 and x 8 to 12.
  for (const int left : {3, 8})
    p.drawPolyline(QPolygonF{{left + 0.0, 4.0}, {left + 4.0, 8.0}, {left + 0.0, 12.0}});
  return QIcon(chevron);
}

QString installedFamily(const QString& layoutFamily) {
  static QHash<QString, QString> known;  // the installed fonts do not change while we run
  // Only resolved families are stored; a family with no installed match is looked up again on
  // every call, so substitutes set up later still take effect.
  if (auto it = known.constFind(layoutFamily); it != known.cend()) return *it;
  const QStringList installed = QFontDatabase::families();
  auto isInstalled = [&installed](const QString& family) {
    // Family names are compared without regard to case.
    return installed.contains(family, Qt::CaseInsensitive);
  };
  // insert returns an iterator to the stored value, so caching and returning happen in one step.
  if (isInstalled(layoutFamily)) return *known.insert(layoutFamily, layoutFamily);
  for (const QString& substitute : QFont::substitutes(layoutFamily))
    if (isInstalled(substitute)) return *known.insert(layoutFamily, substitute);
  // None installed, or the substitutes not set up yet: Qt's own fallback decides, as before.
  return layoutFamily;
}

QFont layoutFont(int pixels, bool bold) {
  QFont font(installedFamily(QStringLiteral("MS Sans Serif")));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void makeTextBlue(QWidget* widget) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 255));
  widget->setPalette(p);
}

void installProgramStyle() {
  // The type check makes repeat calls do nothing; QApplication takes ownership of the new style.
  if (!qobject_cast<ProgramStyle*>(QApplication::style())) QApplication::setStyle(new ProgramStyle);
}

void fitLabelToText(QLabel* label) {
  // Polishing first applies the style's font and margins, which the checks and the measure below
  // depend on.
  label->ensurePolished();
  // indent() is -1 unless set, so any explicit indent, like any of the other cases here, falls
  // back to adjustSize.
  if (label->text().isEmpty() || Qt::mightBeRichText(label->text()) || label->wordWrap() ||
      label->frameWidth() != 0 || label->margin() != 0 || label->indent() >= 0 ||
      label->buddy() != nullptr || label->contentsMargins() != QMargins() ||
      label->minimumSize() != QSize(0, 0)) {
    label->adjustSize();
    return;
  }
  // The label's own measure: the alignment without the centring, in a 2000 by 2000 box.
  const Qt::LayoutDirection direction =
      label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  // Clearing the centring flags anchors the measured text at the box's corner; only the size of
  // the result is used.
  const int flags = QStyle::visualAlignment(direction, label->alignment()) &
                    ~(Qt::AlignVCenter | Qt::AlignHCenter);
  label->resize(label->fontMetrics().boundingRect(0, 0, 2000, 2000, flags, label->text()).size());
}

}  // namespace roofcalc::gui
