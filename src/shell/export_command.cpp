#include "shell/export_command.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <string>

#include "data/data_file.h"
#include "document/object_report.h"
#include "document/pdf_export.h"
#include "project/project.h"
#include "shell/application.h"

namespace roofcalc::gui {

namespace {

void say(const std::string& message) { std::fputs(("roofcalc: " + message + "\n").c_str(), stderr); }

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

  const project::ReadResult read = project::read(argv[2]);
  if (!read.project) {
    say(read.error);
    return 1;
  }
  const std::string separator = QLocale::system().decimalPoint().toStdString();
  const document::ObjectReport report = document::computeObjectReport(
      *read.project, programDataFolders(runningProgramFolder()), separator.empty() ? "." : separator);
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
