#include "project/object_defaults.h"

#include <string>

namespace roofcalc::project {

namespace {

bool isPick(const ObjectRole& role) {
  return objectField(role.field).kind == ObjectFieldKind::City;
}

}  // namespace

std::string applyObjectData(CalcForm& form, const Calculation& calculation,
                            const ObjectData& object) {
  std::string problems;
  // The lists' picks first: a pick may fill fields of its own.
  for (const bool picks : {true, false}) {
    for (const ObjectRole& role : calculation.roles) {
      const std::string& value = object.*role.field;
      if (isPick(role) != picks || value.empty()) continue;
      const std::string problem =
          picks ? pickSaved(form, std::string(role.control), SavedPick{-1, value})
                : applyUserAction(form, {role.control, value});
      if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
    }
  }
  return problems;
}

std::optional<UserAction> insulationThicknessAction(const Calculation& calculation,
                                                    int millimetres) {
  if (calculation.insulationThickness.empty()) return std::nullopt;
  return UserAction(calculation.insulationThickness, std::to_string(millimetres));
}

}  // namespace roofcalc::project
