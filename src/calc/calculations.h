#pragma once
// The five calculations, each with the name roofcalc-cli knows it by, its window's caption and
// the model of its window. Everything that goes over all of them (the CLI, the tests, the
// fuzzers, the benchmarks) takes them from here.
//
// A sixth calculation adds a row to this list (calculations.cpp) and one to the menu's list of
// windows (shell/Mainunit.cpp); nothing else enumerates them.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "frame/calc_form.h"

namespace roofcalc {

struct Calculation {
  const char* name;     // roofcalc-cli's CALC
  const char* caption;  // the window's caption
  // A fresh model, as the window holds it before FormCreate.
  std::unique_ptr<CalcForm> (*make)(std::string separator);
  // A form of this calculation in the same state as the given one, which must be of it.
  std::unique_ptr<CalcForm> (*copy)(const CalcForm& form);
};

// In the order of the menu "Вид расчета".
std::span<const Calculation> calculations();
const Calculation* findCalculation(std::string_view name);

}  // namespace roofcalc
