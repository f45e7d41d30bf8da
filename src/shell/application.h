#pragma once
// Start-up: the windows that live for the whole run, and the application-wide settings.

#include <QApplication>
#include <memory>

namespace roofcalc {
struct DataFolders;
}

namespace roofcalc::gui {

class TMainForm;

// The main window, destroyed with it; the reference dialogs belong to the windows that show
// them. The calculation windows read their data files from the folders.
struct ApplicationWindows {
  explicit ApplicationWindows(const DataFolders& folders);
  ~ApplicationWindows();
  std::unique_ptr<TMainForm> mainForm;
};

// The application object: an exception that reaches the event loop is shown in the error box
// and ends the program.
class RoofcalcApplication : public QApplication {
  Q_OBJECT
 public:
  RoofcalcApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's icon in every title bar and the task bar, at the sizes it is drawn for; and the
// desktop entry it belongs to, which Wayland task bars take the icon from.
void installWindowIcon();
// Qt's own dialogs (print dialog, message box buttons) in Russian.
void loadQtTranslations(QCoreApplication& app);
// The fonts the layouts were made for, mapped to the metric-compatible families installed here.
void installFontSubstitutions();

}  // namespace roofcalc::gui
