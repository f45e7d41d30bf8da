/*
 * Maps each registered calculation to a function that builds its window. The lookup compares the
 * address of the registration, not its name, so only the very object from calculations() finds its
 * row.
 */
#include "windows/calculation_windows.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/moisture_window.h"

namespace roofcalc::gui {

namespace {

// One plain function per window type, so that its address fits the function pointer in the table.
template <typename Window>
CalcWindow* make(const DataFolders& folders) {
  return new Window(folders);
}

struct CalculationWindow {
  const Calculation* calculation;
  CalcWindow* (*make)(const DataFolders& folders);
};

// Six rows, one per calculation; a calculation left out of this table gets no window.
constexpr CalculationWindow kWindows[] = {
    {&kFastenerCalculation, &make<TForm1>},      {&kMembraneCalculation, &make<TForm2>},
    {&kThermalCalculation, &make<TForm3>},       {&kInsulationCalculation, &make<TForm4>},
    {&kVapourBarrierCalculation, &make<TForm5>}, {&kMoistureCalculation, &make<MoistureWindow>},
};

}  // namespace

CalcWindow* newCalcWindow(const Calculation& calculation, const DataFolders& folders) {
  for (const CalculationWindow& w : kWindows)
    if (w.calculation == &calculation) return w.make(folders);
  // The caller receives nullptr when no row matches.
  return nullptr;
}

}  // namespace roofcalc::gui
