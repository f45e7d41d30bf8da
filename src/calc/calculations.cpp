#include "calc/calculations.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"

namespace roofcalc {

namespace {

// In the order of the menu "Вид расчета"; those of the menu "Проект" after them.
constexpr const Calculation* kCalculations[] = {
    &kFastenerCalculation,   &kMembraneCalculation,      &kThermalCalculation,
    &kInsulationCalculation, &kVapourBarrierCalculation, &kMoistureCalculation,
};

}  // namespace

CalculationList calculations() {
  return CalculationList(kCalculations);
}

const Calculation* findCalculation(std::string_view name) {
  for (const Calculation* c : kCalculations)
    if (name == c->name) return c;
  return nullptr;
}

size_t calculationRank(const Calculation& calculation) {
  size_t rank = 0;
  while (rank < std::size(kCalculations) && kCalculations[rank] != &calculation) ++rank;
  return rank;
}

}  // namespace roofcalc
