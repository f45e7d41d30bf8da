#pragma once
// A short guide to working with the program.

#include "frame/qt/reference_dialog.h"

namespace roofcalc::gui {

class THelp1Form : public ReferenceDialog {
  Q_OBJECT
 public:
  explicit THelp1Form(QWidget* parent = nullptr);

 private:
  void addGuide();
};

}  // namespace roofcalc::gui
