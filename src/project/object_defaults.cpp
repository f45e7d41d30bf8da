/*
 * Turns the project's object data into user actions on a calculation form, and reads values back
 * for comparison. applyObjectData works in order: the calculation's fixed project picks, then role
 * fields that are list picks, then typed fields and radio buttons. It collects every refusal
 * instead of stopping at the first.
 */
#include "project/object_defaults.h"

#include <string>

#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc::project {

namespace {

void add(std::string& problems, const std::string& problem) {
  // Joins only non-empty problems with "; ": adding "a", then "", then "b" gives "a; b".
  if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
}

// The radio button that stands for the field's value; empty for a value not among its items.
std::string_view buttonOf(const ObjectRole& role, const ObjectField& field,
                          const std::string& value) {
  // Items and buttons pair by index; the shorter list bounds the search, so an item without a
  // button is never matched.
  for (size_t i = 0; i < field.items.size() && i < role.buttons.size(); ++i)
    if (field.items[i] == value) return role.buttons[i];
  return {};
}

}  // namespace

std::string applyObjectData(CalcForm& form, const Calculation& calculation,
                            const ObjectData& object) {
  std::string problems;
  // The lists' picks first: a pick may fill fields of its own.
  for (const ProjectPick& pick : calculation.projectPicks)
    add(problems,
        pickSaved(form, std::string(pick.control), SavedPick{-1, std::string(pick.item)}));
  // The first pass makes picks, the second typed values, so a field a pick fills ends up with the
  // object's own value.
  for (const bool picks : {true, false}) {
    for (const ObjectRole& role : calculation.roles) {
      const ObjectField& field = objectField(role.field);
      const std::string& value = object.*role.field;
      // Empty object values and controls that refuse object data are skipped without recording a
      // problem.
      if (field.isPick() != picks || value.empty() || !takesObjectData(form, role)) continue;
      if (picks) {
        add(problems, pickSaved(form, std::string(role.control), SavedPick{-1, value}));
      } else if (!role.buttons.empty()) {
        const std::string_view button = buttonOf(role, field, value);
        add(problems, button.empty()
                          ? "«" + field.labelWithUnit() + "»: нет варианта «" + value + "»"
                          : applyUserAction(form, {button, "1"}));
      } else {
        add(problems, applyUserAction(form, {role.control, value}));
      }
    }
  }
  return problems;
}

bool takesObjectData(const CalcForm& form, const ObjectRole& role) {
  const ControlState* control = form.state().find(role.control);
  // A control the form lacks still counts as taking the value, so applying it reports the missing
  // name instead of passing over it silently.
  return !control || control->kind != ControlKind::Edit || control->enabled;
}

std::string heldValue(const CalcForm& form, const ObjectRole& role) {
  const FormState& state = form.state();
  if (!role.buttons.empty()) {
    const ObjectField& field = objectField(role.field);
    for (size_t i = 0; i < role.buttons.size() && i < field.items.size(); ++i)
      if (const ControlState* b = state.find(role.buttons[i]); b && b->checked)
        return std::string(field.items[i]);
    return {};
  }
  const ControlState* control = state.find(role.control);
  if (!control) return {};
  if (control->kind == ControlKind::Edit) return control->text;
  // With no pick made, the text a restored pick failed to find is what the comparison sees.
  if (control->index < 0) return control->missingItem;
  return state.selectedItem(role.control);
}

bool sameValue(const ObjectField& field, const std::string& a, const std::string& b,
               std::string_view separator) {
  if (a == b) return true;
  if (field.kind != ObjectFieldKind::Number) return false;
  try {
    // Number fields compare by parsed value in the given separator; text that fails to parse makes
    // the two differ.
    return StrToFloat(a, separator) == StrToFloat(b, separator);
  } catch (const CalcError&) {
    return false;
  }
}

std::optional<UserAction> insulationThicknessAction(const Calculation& calculation,
                                                    int millimetres) {
  // A calculation with an empty thickness control name has nothing to type into.
  if (calculation.insulationThickness.empty()) return std::nullopt;
  return UserAction(calculation.insulationThickness, std::to_string(millimetres));
}

}  // namespace roofcalc::project
