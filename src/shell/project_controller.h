#pragma once
// The project the main window works on: one roof's object data and the inputs, reports and
// places of its calculation windows, kept in a .roof file. Without a project the windows behave
// as they always do; everything here comes into play only when the user opens, creates or saves
// one from the menu "Проект".
//
// In a project a calculation window keeps its inputs when it is closed (they come back when it
// is opened again), a window opened for the first time starts from the object's roof, and
// nothing passes between windows unless the user asks for it.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>

#include "data/data_file.h"
#include "project/project.h"
#include "shell/autosave.h"

namespace roofcalc {
struct Calculation;
class MoistureForm;
}  // namespace roofcalc

namespace roofcalc::gui {

class CalcWindow;
class TMainForm;

class ProjectController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRecentCount = 5;

  ProjectController(TMainForm& main, DataFolders folders, std::filesystem::path stateFolder);
  ~ProjectController() override;

  bool active() const { return active_; }
  // Whether the inputs, reports, open windows or object data differ from the file (a window's
  // place alone is no change).
  bool modified() const;
  const ObjectData& objectData() const { return object_; }
  // The file, or an empty path while the project was never saved.
  const std::filesystem::path& file() const { return file_; }
  // The object's name, else the file's name, else "Новый проект".
  QString displayName() const;
  // The project as the windows hold it now.
  project::Project current() const;
  QStringList recentProjects() const;

  // The menu "Проект".
  void newProject();
  void openProject();
  bool openFile(const QString& path);
  bool save();
  bool saveAs();
  void editObjectData();
  void fillWindowsFromObject();
  void carryInsulationThickness();
  // The client's document of the windows as they stand, in a print preview.
  void showObjectReport();

  // Before the open work is put away (quitting, a new or another project): asks about unsaved
  // changes. False when the user chose to stay.
  bool mayPutWorkAway(bool quitting);
  // Once the main window is up: offers the autosave that an unclean end left behind.
  void offerAutosave();
  // Writes the autosave now if there is unsaved work (the timer does this every so often).
  void autosaveNow();

  // The main window tells of every calculation window it opens from its menu (before it is
  // shown) and of every one that is closed.
  void windowOpened(const Calculation& calculation, CalcWindow& window);
  void windowClosed(const Calculation& calculation, CalcWindow& window);

 signals:
  // The caption, the modified mark or the list of recent projects changed.
  void changed();

 private:
  void refresh();
  void startProject(project::Project project, std::filesystem::path file,
                    const project::Project& onDisk);
  // The work an unclean end left behind becomes this copy's project, unsaved.
  void takeBack(Autosave::Found& found);
  // Puts the open work away without asking and opens the file as it is on disk.
  bool reopen(const project::ReadResult& read, const std::filesystem::path& file);
  void restoreWindows(const project::Project& project);
  bool writeTo(const std::filesystem::path& file);
  void rememberRecent(const std::filesystem::path& file);
  // The construction the moisture check takes: the thermal window's or the project's.
  void giveConstruction(MoistureForm& form);
  void forgetRecent(const QString& path);
  QStringList cities() const;
  QStringList windRegions() const;
  // Why the object data cannot fill a window (a field out of range in a file edited by hand);
  // "" when it can.
  std::string objectDataRefusal() const;

  TMainForm& main_;
  DataFolders folders_;
  Autosave autosave_;
  QTimer autosaveTimer_;
  bool active_ = false;
  std::filesystem::path file_;
  ObjectData object_;
  // The inputs of windows closed in this project, for when they are opened again.
  project::Project kept_;
  // The project as it is on disk (or empty for a new one), to tell unsaved changes.
  project::Project onDisk_;
  // The version of the file this program last read or wrote, to notice before a save that
  // another program (roofcalc-cli, another copy) changed it since.
  std::optional<files::FileStamp> diskStamp_;
  // Whether the user was told that the work cannot be kept automatically: once is enough.
  bool autosaveProblemSaid_ = false;
  // While a project is opened, what its windows could not get back.
  std::vector<std::string>* restoreProblems_ = nullptr;
  const project::SavedCalculation* restoring_ = nullptr;
};

}  // namespace roofcalc::gui
