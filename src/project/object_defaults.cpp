#include "project/object_defaults.h"

#include <string>

#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"

namespace roofcalc::project {

namespace {

// Where each figure of the roof goes; an empty name: the window has no such field.
struct RoofFields {
  std::string_view calculation;
  std::string_view length, width, slope, height, city, insulationThickness;
};

constexpr RoofFields kRoofFields[] = {
    {"fastener", fastener_controls::Edit4, fastener_controls::Edit2, fastener_controls::Edit5,
     fastener_controls::Edit6, {}, {}},
    {"membrane", membrane_controls::Edit4, membrane_controls::Edit2, membrane_controls::Edit5, {},
     {}, {}},
    {"thermal", {}, {}, {}, {}, thermal_controls::RegionCombo, {}},
    {"insulation", insulation_controls::Edit4, insulation_controls::Edit2,
     insulation_controls::Edit5, {}, {}, insulation_controls::Edit6},
    {"vapour", vapour_barrier_controls::Edit4, vapour_barrier_controls::Edit2,
     vapour_barrier_controls::Edit5, {}, {}, vapour_barrier_controls::Edit6},
};

const RoofFields* fieldsOf(std::string_view calculation) {
  for (const RoofFields& f : kRoofFields)
    if (f.calculation == calculation) return &f;
  return nullptr;
}

}  // namespace

std::vector<UserAction> objectDataActions(std::string_view calculation, const ObjectData& object) {
  std::vector<UserAction> actions;
  const RoofFields* fields = fieldsOf(calculation);
  if (!fields) return actions;
  const std::pair<std::string_view, const std::string*> figures[] = {
      // The city first: a list's pick may fill fields of its own.
      {fields->city, &object.city},
      {fields->length, &object.length},
      {fields->width, &object.width},
      {fields->slope, &object.slope},
      {fields->height, &object.height},
  };
  for (const auto& [control, value] : figures)
    if (!control.empty() && !value->empty()) actions.emplace_back(control, *value);
  return actions;
}

std::string applyObjectData(CalcForm& form, std::string_view calculation,
                            const ObjectData& object) {
  const RoofFields* fields = fieldsOf(calculation);
  std::string problems;
  for (const UserAction& action : objectDataActions(calculation, object)) {
    const std::string problem = fields && action.control == fields->city
                                    ? pickSaved(form, action.control, SavedPick{-1, action.value})
                                    : applyUserAction(form, action);
    if (!problem.empty()) problems += (problems.empty() ? "" : "; ") + problem;
  }
  return problems;
}

std::optional<UserAction> insulationThicknessAction(std::string_view calculation,
                                                    int millimetres) {
  const RoofFields* fields = fieldsOf(calculation);
  if (!fields || fields->insulationThickness.empty()) return std::nullopt;
  return UserAction(fields->insulationThickness, std::to_string(millimetres));
}

}  // namespace roofcalc::project
