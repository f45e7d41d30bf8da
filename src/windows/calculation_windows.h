#pragma once
// The window of each calculation: one row per calculation, keyed by its registration
// (calc/calculations.h), which says everything else about it. A test walks the calculations and
// fails for one without a window.

#include "calc/calculations.h"
#include "data/data_file.h"

namespace roofcalc::gui {

class CalcWindow;

// A new window of the calculation, its FormCreate done; nullptr for a calculation without one.
CalcWindow* newCalcWindow(const Calculation& calculation, const DataFolders& folders);

}  // namespace roofcalc::gui
