#pragma once
// A note on where the description of the methods is kept.

#include "frame/qt/reference_dialog.h"

namespace roofcalc::gui {

class THelp2Form : public ReferenceDialog {
  Q_OBJECT
 public:
  explicit THelp2Form(QWidget* parent = nullptr);
};

}  // namespace roofcalc::gui
