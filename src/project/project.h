#pragma once
// A roof project (.roof): the object's data and, for each calculation window that was opened,
// what the user put into it, its last report and where the window lay. The file is UTF-8 JSON,
// indented, so that a person can read it and a version control tool can diff it.
//
// The inputs are kept as a user's actions would set them (frame/user_action.h): a window is
// restored by acting on a fresh form model, so a restored window obeys the same rules as one
// filled in by hand, and a list whose data file changed since is noticed by its item's text.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/object_data.h"
#include "files/file_system.h"
#include "frame/report_lines.h"

namespace roofcalc {

class CalcForm;
struct Calculation;

namespace files {
class FileWriter;
}

namespace project {

inline constexpr const char* kFormatName = "roofcalc-project";
inline constexpr int kFormatVersion = 1;
// Far beyond any real project (five windows, reports of a hundred lines), small enough that a
// wrong file chosen by mistake is refused before it is held in memory several times over.
// Saving checks it too, so that nothing is written that could not be opened again.
inline constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
};

struct SavedPick {
  int index = -1;    // as it was picked; -1: nothing was
  std::string item;  // the item's text then, which decides when the list has changed since
  bool operator==(const SavedPick&) const = default;
};

struct SavedCalculation {
  std::string name;                                        // the calculation's CLI name
  std::vector<std::pair<std::string, std::string>> edits;  // control, text
  std::vector<std::pair<std::string, SavedPick>> picks;    // lists and radio groups
  std::vector<std::pair<std::string, bool>> radioButtons;  // control, checked
  ReportLines report;
  std::optional<WindowPlace> place;
  // Whether its window was open when the project was saved; a closed window's inputs are kept
  // for when it is opened again.
  bool open = true;
  bool operator==(const SavedCalculation&) const = default;
};

struct Project {
  // The decimal separator of the numeric texts (the fields that take numbers, the roof's
  // figures): the user's when the project is saved, so that the file means the same numbers on
  // a machine whose locale writes them otherwise. A file without it was written with a comma.
  std::string decimalSeparator = ",";
  ObjectData object;
  std::vector<SavedCalculation> calculations;  // in the order of the menu, one of each at most

  SavedCalculation* find(const std::string& name);
  const SavedCalculation* find(const std::string& name) const;
  // Puts the calculation in its place in the menu's order, replacing one of the same name.
  void put(SavedCalculation calculation);
};

// Rewrites the numeric texts from the project's separator into `separator` (the running
// locale's) and records it: the fields that take numbers and the roof's figures, never a name,
// a pick or a report line. The two separators trade places, so a text that did not read as a
// number before does not read as one after either.
void localise(Project& project, const std::string& separator);

// The inputs of a form as the user left them, with the report that goes with them.
SavedCalculation capture(const Calculation& calculation, const CalcForm& form, ReportLines report,
                         std::optional<WindowPlace> place = std::nullopt);

// Acts the saved inputs onto a form fresh from create(): the lists and radio groups first, in
// the window's order, since their handlers enable and fill the fields; then the radio buttons;
// then the typed texts of the fields the window offers (a field it keeps disabled or hidden
// holds what the picks put there, from today's data). A pick is made by its saved item's text;
// a list that no longer holds it is left with no pick (see pickSaved). The saved report goes
// back into the report memo. Returns "" or one Russian message naming everything that was left
// out. The texts must be in the form's separator (localise).
[[nodiscard]] std::string restore(CalcForm& form, const Calculation& calculation,
                                  const SavedCalculation& saved);

// Picks a saved item in a list: at its saved place while that still holds it, else wherever
// the item went. A list without the item is left with no pick and remembers it, so that
// "Расчет" refuses instead of computing for another item (a city gone from today's klimat.txt
// must not become the list's first city). Returns "" or what is missing, naming the item and
// the data file.
[[nodiscard]] std::string pickSaved(CalcForm& form, const std::string& list, const SavedPick& pick);

// The file's bytes: UTF-8 JSON in one layout (project/project_json.h), the same for the same
// project.
[[nodiscard]] std::string toJson(const Project& project);

// The file's bytes into a project; on failure, a message (without the file's name, the caller
// frames it) and nothing else.
struct ParseResult {
  std::optional<Project> project;
  std::string problem;
};
[[nodiscard]] ParseResult parse(const std::string& bytes);

struct ReadResult {
  std::optional<Project> project;
  std::string error;  // a whole Russian message naming the file
  // The version of the file read, to notice before a save that another program replaced it.
  std::optional<files::FileStamp> stamp;
};
[[nodiscard]] ReadResult read(const std::filesystem::path& file);
// Whether there is a file to read before a save adds to it: anything but "no such file", through
// links (a link that leads nowhere yet is a new project, made where it points).
[[nodiscard]] bool exists(const std::filesystem::path& file);

// Writes the project whole or not at all (files/file_writer.h), after checking that what is
// written would open again: "" when done, else a Russian message naming the file. `written`,
// when given, receives what identifies the new file.
[[nodiscard]] std::string saveProject(const std::filesystem::path& target, const Project& project,
                                      files::FileWriter& writer,
                                      std::optional<files::FileStamp>* written = nullptr);
[[nodiscard]] std::string saveProject(const std::filesystem::path& target, const Project& project);

}  // namespace project
}  // namespace roofcalc
