#pragma once
// The program's look on top of the platform's widget style: what the window layouts were drawn
// for and the platform style does otherwise.
//  - A drop-down list opens below its field, eight items at a time, rather than over it (with a
//    long city list the style's own popup would cover the whole screen).
//  - A group frame is a thin line whose caption sits on it at the top left.
//  - The menu bar's overflow button gets a chevron drawn here: the style's own is a picture
//    whose loading makes Qt try every image-format plugin while the program starts.
//  - There are no title-bar pictures. Only MDI and dock-window captions use them, and the
//    program's only such captions, those of the calculation windows, show no buttons and no
//    system menu; the MDI frame would still load them for every window it makes, which again
//    tries every image-format plugin and costs the program most of a megabyte.
// One application-wide style rather than a style sheet per control: a style sheet costs each
// control a style object of its own and makes opening a window markedly slower.

#include <QProxyStyle>

class QLabel;

namespace roofcalc::gui {

class ProgramStyle : public QProxyStyle {
  Q_OBJECT
 public:
  ProgramStyle();

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;

  // How far below a group frame's top edge its line runs.
  static constexpr int kGroupLineDrop = 6;
};

// Makes ProgramStyle the application's style (once; later calls do nothing).
void installProgramStyle();

// The family that stands for a layout's family on this machine: the family itself where it is
// installed, else the first of its substitutes (installFontSubstitutions) that is. Asking for a
// family that is not installed makes Qt work out a fallback list through fontconfig for it,
// before it ever looks at the substitutes; the face drawn is the same either way.
QString installedFamily(const QString& layoutFamily);

// "MS Sans Serif", the family every window is laid out in (as installed), at a pixel height.
QFont layoutFont(int pixels, bool bold = false);

// Text in pure blue, as the layouts colour their headings and links: a palette, since a style
// sheet would give the widget a style object of its own.
void makeTextBlue(QWidget* widget);

// Sizes a label to its text as adjustSize() does, measuring a plain one-line text once: the
// label's own size hint measures it three times (for its minimum size too), and Cyrillic texts
// are costly to shape. A label with rich text, wrapping, a frame, margins, an indent or a buddy
// adjusts itself.
void fitLabelToText(QLabel* label);

}  // namespace roofcalc::gui
