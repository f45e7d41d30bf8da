// roofcalc: the desktop program. Start-up creates the main window and then the reference
// dialogs, and runs the event loop until the main window closes.

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/export_command.h"
#include "shell/project_controller.h"
#include "shell/self_check.h"

namespace {

const char* environment(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Without a display Qt would abort with a platform-plugin error; say plainly what to do instead.
bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (environment(name)) return true;
  return false;
}

[[noreturn]] void noDisplay(const std::string& why) {
  std::fputs(("roofcalc: не найден дисплей (" + why +
              "). Запустите программу на рабочем столе или через xvfb-run; расчеты без окна "
              "выполняет roofcalc-cli.\n")
                 .c_str(),
             stderr);
  std::fflush(stderr);
  // Nothing of the half-made application may run its clean-up: it would abort after all.
  std::_Exit(1);
}

// A display that is named but cannot be used (a dead DISPLAY, QT_QPA_PLATFORM=xcb without an X
// server) shows only while the application object is made: Qt then says so in English and
// aborts from its fatal message. Meanwhile its messages are held back; a fatal one ends the
// program with the Russian line and status 1, the others go on to Qt's handler once the
// application stands.
class StartupMessages {
 public:
  StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::hold); }
  ~StartupMessages() { release(); }

  void release() {
    if (released_) return;
    released_ = true;
    qInstallMessageHandler(previous_);
    for (const Held& m : held()) {
      const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                       m.category.c_str());
      if (previous_)
        previous_(m.type, context, m.text);
      else
        std::fputs((m.text.toLocal8Bit() + '\n').constData(), stderr);
    }
    held().clear();
  }

 private:
  struct Held {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
  };
  static std::vector<Held>& held() {
    static std::vector<Held> messages;
    return messages;
  }
  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      if (const char* display = environment("DISPLAY"))
        noDisplay("не удалось подключиться к дисплею «" + std::string(display) + "»");
      if (const char* wayland = environment("WAYLAND_DISPLAY"))
        noDisplay("не удалось подключиться к дисплею «" + std::string(wayland) + "»");
      noDisplay("переменная DISPLAY не задана");
    }
    held().push_back({type, context.file ? context.file : "",
                      context.function ? context.function : "",
                      context.category ? context.category : "", context.line, text});
  }

  QtMessageHandler previous_ = nullptr;
  bool released_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace roofcalc::gui;
  if (argc > 1 && std::string_view(argv[1]) == kExportPdfOption)
    return exportPdfCommand(argc, argv);
  if (!displayAvailable()) noDisplay("переменная DISPLAY не задана");
  StartupMessages startup;
  RoofcalcApplication app(argc, argv);
  startup.release();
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
