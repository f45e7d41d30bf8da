#pragma once
// The main window: the MDI area in which the calculation windows open, the menu, and the
// welcome panel that is shown while no calculation window is open.

#include <QList>
#include <QMainWindow>
#include <span>
#include <string_view>

#include "data/data_file.h"

class QAction;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QFrame;

namespace roofcalc {
struct Calculation;
}

namespace roofcalc::gui {

class CalcWindow;
class ProjectController;
class TMainForm;

// An entry of the menu "Вид расчета" and the calculation window it opens.
struct CalcMenuEntry {
  const char* name;            // the entry's objectName, N11 ... N51
  const char* calculation;     // the calculation's name in the core's list (calc/calculations.h)
  const char* caption;         // the entry's text
  void (TMainForm::*click)();  // its handler, N11Click ... N51Click
  CalcWindow* (*openWindow)(const DataFolders& folders);
};

// The entries in the menu's order. A sixth calculation adds its entry here (Mainunit.cpp) and
// its model to the core's list (calc/calculations.cpp).
std::span<const CalcMenuEntry> calcMenuEntries();

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // The calculation windows read their data files from the folders.
  explicit TMainForm(const DataFolders& folders, QWidget* parent = nullptr);
  ~TMainForm() override;

  QMdiArea* mdiArea() const { return mdiArea_; }
  QFrame* panel() const { return Panel1; }
  int openCalcWindowCount() const { return OpenCalcWindowCount; }
  ProjectController& project() const { return *project_; }

  // The calculation's window as the menu opens it; nullptr when it cannot be opened.
  CalcWindow* openCalcWindow(const Calculation& calculation);
  // The calculation's open window, or nullptr.
  CalcWindow* calcWindow(const Calculation& calculation) const;
  // Closes every calculation window, as "Закрыть" in each would.
  void closeCalcWindows();

  // Where the welcome panel goes for a client area of this size.
  static QPoint panelPosition(QSize clientArea);

 public slots:
  void N11Click();
  void N21Click();
  void N31Click();
  void N41Click();
  void N51Click();
  void N3Click();
  void N5Click();
  void N10Click();  // "Каскад"
  void N12Click();  // "Рядом"
  // The menu "Окно" lists the open calculation windows under its two entries, the active one
  // checked; picking one brings it to the front.
  void listCalcWindows();
  void N8Click();  // "Закончить работу"
  void placePanel();
  // The caption, the modified mark and the menu "Проект" after the project changed.
  void showProjectState();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Closing the main window puts the work away: unsaved changes of a project are asked about.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openCalcWindow(std::string_view entryName);
  CalcWindow* openCalcWindowAt(size_t row);
  void calcWindowClosed(size_t row);
  void createProjectMenu();
  QAction* entry(const char* name, const QString& caption, void (TMainForm::*slot)());
  // How far "Каскад" moves each window from the one before: the height of its title bar.
  static int cascadeStep(const QMdiSubWindow* window);

  DataFolders dataFolders_;
  QMdiArea* mdiArea_;
  QFrame* Panel1;
  QList<QAction*> calcEntries_;  // N11 ... N51, in the order of calcMenuEntries()
  QList<CalcWindow*> calcWindows_;  // the open window of each entry, or nullptr
  int OpenCalcWindowCount = 0;
  ProjectController* project_;
  QList<QAction*> projectOnlyActions_;  // enabled while a project is open
  QList<QAction*> recentActions_;
  QMenu* windowMenu_ = nullptr;
  QList<QAction*> windowListActions_;  // the list's separator and entries, while shown
};

// The one main window of the running program (set while it exists).
extern TMainForm* MainForm;

}  // namespace roofcalc::gui
