#include "project/checked_construction.h"

#include "calc/moisture_form.h"
#include "calc/thermal_form.h"

namespace roofcalc::project {

std::string giveProjectInputs(CalcForm& form, const Project& project, const DataFolders& folders) {
  auto* moisture = dynamic_cast<MoistureForm*>(&form);
  if (!moisture) return {};
  const SavedCalculation* saved = project.find(kThermalCalculation.name);
  if (!saved) {
    moisture->loseConstruction("В проекте нет теплотехнического расчета: откройте окно «" +
                               std::string(kThermalCalculation.caption) +
                               "», задайте город и слои покрытия.");
    return {};
  }
  ThermalForm thermal(form.separator());
  // What the thermal window would say of its data files shows as the refusal of a construction
  // that does not read.
  Messages ignored;
  thermal.create(folders, ignored);
  std::string lost = restore(thermal, kThermalCalculation, *saved);
  moisture->takeConstruction(thermal, ConstructionOrigin::SavedInProject);
  return lost;
}

}  // namespace roofcalc::project
