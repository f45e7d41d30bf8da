#pragma once
// The object's roof, typed once in the object data, as a user's actions on a calculation's form:
// the calculation's roles (calc/calculations.h) say which control takes which field. A window
// opened in a project starts from these instead of its own defaults, and "Заполнить окна данными
// объекта" applies them to the open windows.

#include <optional>
#include <string>
#include <string_view>

#include "calc/calculations.h"
#include "frame/user_action.h"
#include "project/project.h"

namespace roofcalc::project {

// Makes the calculation's picks of a project (ProjectPick), then types and picks the object's
// fields into its form, as its roles say; a field left empty in the object data is left out. A city
// that the list does not hold leaves it with no pick, as a saved pick does (pickSaved). Returns ""
// or what was not done, "; " apart. The object's texts must be in the form's separator (localise).
[[nodiscard]] std::string applyObjectData(CalcForm& form, const Calculation& calculation,
                                          const ObjectData& object);

// Whether the role's control takes the object's value now: not an edit the window has disabled
// because it fills it from its own data (the moisture check's humidity of a residential room).
bool takesObjectData(const CalcForm& form, const ObjectRole& role);

// What the form holds for the role's field, as the object data would hold it: an edit's text,
// a list's item (or the item a restored pick missed), the item of the checked radio button.
std::string heldValue(const CalcForm& form, const ObjectRole& role);

// Whether two texts of the field mean the same: numbers by their value ("72" and "72,0").
bool sameValue(const ObjectField& field, const std::string& a, const std::string& b,
               std::string_view separator);

// The insulation to add, computed by the thermal calculation, as the action that types it into
// the calculation's thickness field; none for a calculation without one.
std::optional<UserAction> insulationThicknessAction(const Calculation& calculation,
                                                    int millimetres);

}  // namespace roofcalc::project
