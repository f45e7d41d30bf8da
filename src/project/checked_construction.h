#pragma once
// A calculation that checks another window's inputs takes them from the project it is opened in:
// the moisture check takes the construction of the project's thermal calculation. The desktop
// program hands it the thermal window instead while that is open (shell/project_controller).

#include <string>

#include "data/data_file.h"
#include "project/project.h"

namespace roofcalc::project {

// Hands the form what it checks of the project: for the moisture check, the thermal calculation
// the project keeps, its saved inputs acted onto a fresh thermal form whose data files are read
// from the folders, or why there is none. A form that checks nothing is left as it is. Returns
// "" or what of the thermal calculation did not restore. The project's texts must be in the
// form's separator (localise).
[[nodiscard]] std::string giveProjectInputs(CalcForm& form, const Project& project,
                                            const DataFolders& folders);

}  // namespace roofcalc::project
