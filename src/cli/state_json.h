#pragma once
// --state: the window's controls after the actions, as JSON (always UTF-8): for each control
// its kind, its text or items and selected index, and whether it is enabled and visible.

#include <string>

namespace roofcalc {
class FormState;
}

namespace roofcalc::cli {

std::string stateJson(const FormState& state);

}  // namespace roofcalc::cli
