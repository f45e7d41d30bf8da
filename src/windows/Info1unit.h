#pragma once
// The terrain types of the wind calculation.

#include "frame/qt/reference_dialog.h"

namespace roofcalc::gui {

class TInfo1Form : public ReferenceDialog {
  Q_OBJECT
 public:
  explicit TInfo1Form(QWidget* parent = nullptr);
};

}  // namespace roofcalc::gui
