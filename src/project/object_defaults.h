#pragma once
// The object's roof, typed once in the object data, as a user's actions on each calculation
// window: which fields take the length, the width, the slope and the building height, and which
// list takes the city. A window opened in a project starts from these instead of its own
// defaults, and "Заполнить окна данными объекта" applies them to the open windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/user_action.h"
#include "project/project.h"

namespace roofcalc::project {

// The actions for the calculation of that name; a value left empty in the object data is left out.
std::vector<UserAction> objectDataActions(std::string_view calculation, const ObjectData& object);

// Acts them onto the calculation's form; a city that the list does not hold leaves it with no
// pick, as a saved pick does (pickSaved). Returns "" or what was not done, "; " apart. The
// object's texts must be in the form's separator (localise).
std::string applyObjectData(CalcForm& form, std::string_view calculation, const ObjectData& object);

// The insulation to add, computed by the thermal calculation, as the action that types it into
// the thickness field of the calculation of that name; none for the windows without one.
std::optional<UserAction> insulationThicknessAction(std::string_view calculation,
                                                    int millimetres);

}  // namespace roofcalc::project
