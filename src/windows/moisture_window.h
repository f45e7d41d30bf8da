#pragma once
// The moisture check's window: the construction of the thermal window of the same project
// checked against moisture accumulation. The check and what it asks for belong to the core's
// MoistureForm; the window lays out its controls, shows which construction it checks, and asks
// for that construction (setConstructionSource) when it comes to the front and before "Расчет",
// so that a change in the thermal window is never checked stale.

#include <functional>

#include "frame/qt/calc_window.h"

class QLabel;

namespace roofcalc {
class MoistureForm;
}

namespace roofcalc::gui {

class MoistureWindow : public CalcWindow {
  Q_OBJECT
 public:
  explicit MoistureWindow(const DataFolders& folders, QWidget* parent = nullptr);

  // Who hands the form its construction: the project the window was opened in.
  void setConstructionSource(std::function<void(MoistureForm&)> source);
  // Asks the source for the construction as it stands now and shows it.
  void refreshConstruction();

 public slots:
  void Button2Click();  // "Расчет"
  void Button3Click();  // "Печать"

 protected:
  QStringList printedLines(QPrinter& printer) override;

 private:
  // The rows' captions and the data's values, which the form's state does not hold.
  void showRows();

  std::function<void(MoistureForm&)> source_;
  QList<QLabel*> rowLabels_;
};

}  // namespace roofcalc::gui
