#pragma once
// The main window: the MDI area in which the calculation windows open, the menu, and the
// welcome panel that is shown while no calculation window is open.

#include <QList>
#include <QMainWindow>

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

// The calculations' entries are made from their registrations (calc/calculations.h): the menu
// "Вид расчета" lists those placed there, each triggering the handler its registration names;
// the menu "Проект" those opened from a project only.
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

  // The calculation's window as the menu opens it (the open one, if it is open); nullptr when
  // it cannot be opened.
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
  CalcWindow* openCalcWindowAt(size_t row);
  void calcWindowClosed(size_t row);
  // Whether the calculation's entry may be chosen now: its window is closed, and one opened from
  // a project only needs an open project.
  bool calcEntryEnabled(size_t row) const;
  void createProjectMenu();
  QAction* entry(const char* name, const QString& caption, void (TMainForm::*slot)());
  // How far "Каскад" moves each window from the one before: the height of its title bar.
  static int cascadeStep(const QMdiSubWindow* window);

  DataFolders dataFolders_;
  QMdiArea* mdiArea_;
  QFrame* Panel1;
  QList<QAction*> calcEntries_;     // each calculation's entry, in the order of calculations()
  QList<CalcWindow*> calcWindows_;  // each calculation's open window, or nullptr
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
