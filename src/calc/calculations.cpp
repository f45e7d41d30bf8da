#include "calc/calculations.h"

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"

namespace roofcalc {

namespace {

template <typename Form>
std::unique_ptr<CalcForm> makeForm(std::string separator) {
  return std::make_unique<Form>(std::move(separator));
}

template <typename Form>
std::unique_ptr<CalcForm> copyForm(const CalcForm& form) {
  return std::make_unique<Form>(dynamic_cast<const Form&>(form));
}

constexpr Calculation kCalculations[] = {
    {"fastener", FastenerForm::kCaption, &makeForm<FastenerForm>, &copyForm<FastenerForm>},
    {"membrane", MembraneForm::kCaption, &makeForm<MembraneForm>, &copyForm<MembraneForm>},
    {"thermal", ThermalForm::kCaption, &makeForm<ThermalForm>, &copyForm<ThermalForm>},
    {"insulation", InsulationForm::kCaption, &makeForm<InsulationForm>, &copyForm<InsulationForm>},
    {"vapour", VapourBarrierForm::kCaption, &makeForm<VapourBarrierForm>,
     &copyForm<VapourBarrierForm>},
};

}  // namespace

std::span<const Calculation> calculations() {
  return kCalculations;
}

const Calculation* findCalculation(std::string_view name) {
  for (const Calculation& c : kCalculations)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace roofcalc
