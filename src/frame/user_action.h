#pragma once
// What a user can do to one control of a calculation window, as one operation on the form's
// model: type a field's whole text, pick a list's or a radio group's item by its number (or,
// when the value is not a number, by its exact text), select a radio button. roofcalc-cli applies
// its NAME=VALUE arguments with it, the tests and fuzzers drive the forms with it, and a saved
// project is restored through it, so all of them obey the same rules: a control the window does not
// offer to the user (a missing name, a memo, a disabled or hidden control) refuses, and a pick runs
// the form's change handler as a user's pick in the window does.

#include <string>
#include <string_view>

namespace roofcalc {

class CalcForm;

struct UserAction {
  UserAction(std::string_view control, std::string value)
      : control(control), value(std::move(value)) {}

  std::string control;  // the control's name, as the window's layout names it
  std::string value;    // an edit's text; a list's item number from 0 or item text; "1" for a
                        // radio button
};

// Applies the action to the form. Returns the Russian text of why it cannot be done (without a
// full stop, for the caller to frame), or "" when it is done.
[[nodiscard]] std::string applyUserAction(CalcForm& form, const UserAction& action);

}  // namespace roofcalc
