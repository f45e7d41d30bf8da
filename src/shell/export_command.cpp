#include "shell/export_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/data_file.h"
#include "document/object_report.h"
#include "document/pdf_export.h"
#include "project/project.h"
#include "shell/application.h"

namespace roofcalc::gui {

namespace {

void say(const std::string& message) {
  std::fputs(("roofcalc: " + message + "\n").c_str(), stderr);
}

// A script that names the wrong file (the project itself, a drawing) must not lose it to the
// report: a file already there is replaced only when it is a PDF, an earlier report, or empty.
// What is not a plain file the save itself refuses.
std::string refusalOfNonPdf(const char* target) {
  const int fd = ::open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat seen {};
  char head[5] = {};
  const bool plain = ::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode);
  const ssize_t n = plain ? ::read(fd, head, sizeof head) : 0;
  ::close(fd);
  if (!plain || seen.st_size == 0 || (n == 5 && std::memcmp(head, "%PDF-", 5) == 0)) return {};
  return "Не удалось сохранить отчет «" + std::string(target) +
         "»: это файл не в формате PDF, он оставлен как есть; укажите другое имя.";
}

}  // namespace

int exportPdfCommand(int argc, char** argv) {
  if (argc != 4) {
    say("использование: roofcalc --export-pdf ПРОЕКТ.roof ОТЧЕТ.pdf");
    return 2;
  }
  // Nothing is shown, so no display is asked for: the pages are laid out and painted off
  // screen, whatever DISPLAY or QT_QPA_PLATFORM say (a dead or absent X server would make Qt
  // abort before anything is exported).
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("roofcalc"));
  installFontSubstitutions();

  if (const std::string refused = refusalOfNonPdf(argv[3]); !refused.empty()) {
    say(refused);
    return 1;
  }
  const project::ReadResult read = project::read(argv[2]);
  if (!read.project) {
    say(read.error);
    return 1;
  }
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  const document::ObjectReport report =
      document::computeObjectReport(*read.project, programDataFolders(runningProgramFolder()),
                                    separator.empty() ? "." : separator);
  if (const std::string problem = document::exportObjectReportPdf(report, argv[3]);
      !problem.empty()) {
    say(problem);
    return 1;
  }
  // The document says what failed too; a script learns it from the status.
  int status = 0;
  for (const auto& c : report.calculations) {
    if (!c.notes.empty()) say(c.caption + ": " + c.notes);
    if (!c.computed()) {
      say(c.caption + ": " + c.failure);
      status = 1;
    }
  }
  return status;
}

}  // namespace roofcalc::gui
