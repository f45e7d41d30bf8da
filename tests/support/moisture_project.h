#pragma once
// The project the tests open the moisture check in: its thermal window holds a roof of an
// industrial building in Москва with a catalogue slab, a typed board of insulation and the
// boards its calculation adds, so that each kind of row the check shows is there.

#include <memory>

#include "calc/thermal_form.h"

namespace roofcalc::check {

// That thermal window, its data files the shipped ones, in the given separator.
std::unique_ptr<ThermalForm> testProjectThermalWindow(const std::string& separator);

// A form as its window opens in that project: the moisture check gets the thermal window's
// construction and a number in every field that takes a typed one (the typed layer's μ, ρ, Δw,
// the boards', φв, a barrier's Rп and a membrane's Sd), so that it computes; every other form
// is left as it is.
void openInTestProject(CalcForm& form);

}  // namespace roofcalc::check
