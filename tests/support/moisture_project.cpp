/*
 * Builds the test project through the same user actions a window receives: a thermal form on the
 * shipped data with Москва, an industrial room and a slab under a typed insulation board, and, for
 * a moisture form, that construction plus typed values. An action the form refuses throws
 * logic_error carrying the form's own message, so a renamed control or a changed data file stops
 * the test at once instead of leaving a half-set project.
 */
#include "support/moisture_project.h"

#include <stdexcept>

#include "calc/moisture_form.h"
#include "frame/user_action.h"
#include "support/data_dir.h"

namespace roofcalc::check {

namespace {

void act(CalcForm& form, std::string_view control, const std::string& value) {
  // applyUserAction returns an empty string when the form takes the value; any other text is the
  // form's reason for refusing it.
  if (const std::string problem = applyUserAction(form, {control, value}); !problem.empty())
    throw std::logic_error("the test project does not take " + std::string(control) + ": " +
                           problem);
}

}  // namespace

std::unique_ptr<ThermalForm> testProjectThermalWindow(const std::string& separator) {
  using namespace thermal_controls;
  auto thermal = std::make_unique<ThermalForm>(separator);
  Messages messages;
  thermal->create(shippedDataFolders(), messages);
  // Joins the two parts with the requested separator, so "0" and "024" become 0,024 when the
  // separator is ",".
  auto decimal = [&](const char* whole, const char* fraction) {
    return std::string(whole) + separator + fraction;
  };
  act(*thermal, RegionCombo, "Москва");
  act(*thermal, PomCombo, "2");  // industrial: φв is typed
  act(*thermal, OgrCombo, "1");
  act(*thermal, TemCombo, "8");  // 18 °С
  act(*thermal, layerRows[0].material, "Железобетон (2500)");
  act(*thermal, layerRows[0].thickness, "200");
  act(*thermal, layerRows[1].material, "1");  // typed: the data give it nothing
  act(*thermal, layerRows[1].name, "Плита ПИР");
  act(*thermal, layerRows[1].conductivity, decimal("0", "024"));
  act(*thermal, layerRows[1].thickness, "20");
  return thermal;
}

void openInTestProject(CalcForm& form) {
  auto* moisture = dynamic_cast<MoistureForm*>(&form);
  if (!moisture) return;
  using namespace moisture_controls;
  const std::string& sep = form.separator();
  moisture->takeConstruction(*testProjectThermalWindow(sep), ConstructionOrigin::SavedInProject);
  // Without a construction the layer rows typed into below have nothing to describe, so this is
  // checked first.
  if (!moisture->hasConstruction()) throw std::logic_error("the test project has no construction");
  act(form, layerRows[1].permeability, "0" + sep + "05");
  act(form, layerRows[1].density, "35");
  act(form, layerRows[1].increment, "25");
  act(form, layerRows[kBoardRow].permeability, "0" + sep + "3");
  act(form, layerRows[kBoardRow].density, "150");
  act(form, layerRows[kBoardRow].increment, "3");
  act(form, HumidityEdit, "60");
  // Each list is switched to its typed entry before its value is entered; the window test shows
  // Barrier.value disabled until such a choice is made.
  act(form, Barrier.list, MoistureForm::kTypedResistance);
  act(form, Barrier.value, "7" + sep + "3");
  act(form, Membrane.list, MoistureForm::kTypedSd);
  act(form, Membrane.value, "15");
}

}  // namespace roofcalc::check
