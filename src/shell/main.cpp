// roofcalc: the desktop program. Start-up creates the main window and then the reference
// dialogs, and runs the event loop until the main window closes.

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "data/data_file.h"
#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/project_controller.h"
#include "shell/export_command.h"
#include "shell/self_check.h"

namespace {

// Without a display Qt would abort with a platform-plugin error; say plainly what to do instead.
bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace roofcalc::gui;
  if (argc > 1 && std::string_view(argv[1]) == kExportPdfOption) return exportPdfCommand(argc, argv);
  if (!displayAvailable()) {
    std::fputs(
        "roofcalc: не найден дисплей (переменная DISPLAY не задана). Запустите программу на "
        "рабочем столе или через xvfb-run; расчеты без окна выполняет roofcalc-cli.\n",
        stderr);
    return 1;
  }
  RoofcalcApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("roofcalc"));
  installWindowIcon();
  loadQtTranslations(app);
  installFontSubstitutions();
  installProgramStyle();
  try {
    ApplicationWindows windows(roofcalc::programDataFolders(roofcalc::runningProgramFolder()));
    windows.mainForm->showMaximized();
    scheduleAutomation(*windows.mainForm);
    // Once the main window is up: the work an unclean end left behind, then a project named on
    // the command line ("roofcalc FILE.roof", as a file manager starts it).
    QString projectFile;
    for (const QString& arg : app.arguments().mid(1))
      if (!arg.startsWith(u'-')) projectFile = arg;
    QTimer::singleShot(0, windows.mainForm.get(), [&windows, projectFile] {
      ProjectController& project = windows.mainForm->project();
      guarded([&] {
        project.offerAutosave();
        if (!projectFile.isEmpty() && !project.active()) project.openFile(projectFile);
      });
    });
    const int status = app.exec();
    return selfCheckStatus().value_or(status);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  } catch (...) {
    showError(QString());
  }
  return 1;
}
