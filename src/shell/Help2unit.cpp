/*
 * Builds a dialog that says where the description of the calculation methods is kept: four blue
 * labels at fixed places under the dialog's caption, with a close button below them.
 */
#include "shell/Help2unit.h"

#include <QLabel>

#include "frame/qt/program_style.h"

namespace roofcalc::gui {

THelp2Form::THelp2Form(QWidget* parent)
    : ReferenceDialog("Help2Form", QStringLiteral("Об алгоритмах расчетов"), {496, 211}, parent) {
  // Each label is added with a layout font of the given pixel size, then its text is made blue.
  auto blue = [this](const char* name, QPoint at, const QString& text, int pixels) {
    makeTextBlue(addLabel(name, at, text, layoutFont(pixels, true)));
  };
  blue("Label1", {16, 24}, QStringLiteral("Подробная информация по методике расчета"), 16);
  blue("Label2", {16, 56}, QStringLiteral("разрабатывается и будет находится в "), 16);
  blue("Label3", {16, 88}, QStringLiteral("текстовом файле help.doc в каталоге с программой."), 16);
  // The fourth line, the longest, is set in 13 pixels rather than the 16 of the three above it.
  blue("Label4", {16, 120},
       QStringLiteral("Использованные нормативы находятся в папке \"нормативы\"."), 13);
  addCloseButton({228, 176, 60, 20});
}

}  // namespace roofcalc::gui
