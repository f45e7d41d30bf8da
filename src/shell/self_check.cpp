/*
 * Runs an unattended smoke check of the main window when ROOFCALC_SELF_CHECK is set. Each window
 * of the "Вид расчета" menu is opened through its menu action, "Расчет" is pressed in each, the
 * longest report is printed to a PDF when ROOFCALC_SELF_CHECK_PDF names one, and all windows are
 * closed again. While it runs, messages and modal dialogs go into a problem list instead of the
 * screen. The outcome goes to standard error, to the stored status and to QCoreApplication::exit.
 * With ROOFCALC_QUIT_WHEN_IDLE instead, the program quits after its first paint.
 */
#include "shell/self_check.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "calc/calculations.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/ui_services.h"
#include "frame/report_lines.h"
#include "shell/Mainunit.h"

namespace roofcalc::gui {

namespace {

// Empty until the check has run, so selfCheckStatus tells a check that never ran from one that
// passed.
std::optional<int> g_status;

// Any value but empty or "0" turns a flag on: "1" or "yes" do, "0" does not.
bool envFlag(const char* name) {
  const QByteArray v = qgetenv(name);
  return !v.isEmpty() && v != "0";
}

// Exact text match; null when no button has it, which callers report or skip.
QPushButton* buttonWithText(QWidget* window, const QString& text) {
  for (auto* b : window->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

void say(const QString& line) {
  std::fprintf(stderr, "roofcalc self-check: %s\n", line.toUtf8().constData());
}

void runSelfCheck(TMainForm& main) {
  QStringList problems;
  const QString pdf = QString::fromLocal8Bit(qgetenv("ROOFCALC_SELF_CHECK_PDF"));
  // The lambdas capture locals by reference; this stays valid because restoreDesktopUiServices
  // replaces them before this function returns.
  ui().showMessage = [&problems](MessageKind, const QString& text) { problems << text; };
  ui().showModal = [&problems](QDialog&) { problems << QStringLiteral("a dialog opened"); };
  // Always accepts, so printing needs no user; it is only reached when pdf is non-empty.
  ui().runPrintDialog = [&pdf](QPrintDialog& dialog) {
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(pdf);
    return true;
  };

  // Set at start-up, so a start-up that lost the call shows here rather than in a task bar.
  if (QGuiApplication::windowIcon().availableSizes().isEmpty())
    problems << QStringLiteral("the program has no window icon");

  QList<CalcWindow*> windows;
  for (const Calculation& calculation : calculations()) {
    // Without a project only the menu "Вид расчета" opens windows.
    if (calculation.menu.place != MenuPlace::CalculationKinds) continue;
    const QString name = QString::fromLatin1(calculation.menu.name);
    auto* entry = main.findChild<QAction*>(name);
    if (!entry || !entry->isEnabled()) {
      problems << QStringLiteral("menu entry %1 is missing or disabled").arg(name);
      continue;
    }
    entry->trigger();
    const auto list = main.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    auto* window = list.isEmpty() ? nullptr : qobject_cast<CalcWindow*>(list.last());
    // A window that opened leaves its menu entry disabled, so an entry still enabled counts as no
    // window, as does a last sub-window that is no CalcWindow.
    if (!window || entry->isEnabled()) {
      problems << QStringLiteral("%1 opened no window").arg(entry->text());
      continue;
    }
    windows << window;
  }
  for (CalcWindow* window : windows) {
    QPushButton* calculate = buttonWithText(window, QStringLiteral("Расчет"));
    if (!calculate) {
      problems << window->windowTitle() + QStringLiteral(": no \"Расчет\"");
      continue;
    }
    calculate->click();
    const QStringList lines = window->reportLines();
    // A first line equal to kNoReportYet means the calculation produced no report.
    if (lines.isEmpty() || lines.first() == QString::fromUtf8(kNoReportYet))
      problems << window->windowTitle() + QStringLiteral(": no report");
    else
      say(QStringLiteral("%1: %2 report lines").arg(window->windowTitle()).arg(lines.size()));
  }
  // The longest report runs over a page, so the printout shows the page break as well.
  CalcWindow* longest = nullptr;
  // On equal line counts the earlier window stays the longest.
  for (CalcWindow* window : windows)
    if (!longest || window->reportLines().size() > longest->reportLines().size()) longest = window;
  if (!pdf.isEmpty() && longest) {
    if (QPushButton* print = buttonWithText(longest, QStringLiteral("Печать"))) {
      print->click();
      say(QStringLiteral("printed to ") + pdf);
    }
  }
  // Every window paints its report before anything closes.
  QCoreApplication::processEvents();
  for (CalcWindow* window : windows)
    if (QPushButton* close = buttonWithText(window, QStringLiteral("Закрыть"))) close->click();
  QCoreApplication::processEvents();
  // Besides no windows left open, the main window's panel must be visible again.
  if (main.openCalcWindowCount() != 0 || !main.panel()->isVisibleTo(&main))
    problems << QStringLiteral("the windows did not close cleanly");

  for (const auto& p : problems) say(QStringLiteral("problem: ") + p);
  g_status = problems.isEmpty() ? 0 : 1;
  if (problems.isEmpty()) say(QStringLiteral("ok"));
  // Put back before exiting, so anything shown from here on reaches the screen again.
  restoreDesktopUiServices();
  if (auto* exit = main.findChild<QAction*>(QStringLiteral("N8"))) exit->trigger();
  QCoreApplication::exit(*g_status);
}

// Ends the program once the main window has been painted and the event loop is idle again. The
// line "idle" on standard output marks that moment for a start-up timer, which would otherwise
// count the tear-down too.
class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    // quitting_ lets only the first paint schedule the exit; returning false lets every paint go
    // through.
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // A zero-delay timer fires only once the events already queued are handled, which is when
      // the loop is idle.
      QTimer::singleShot(0, qApp, [] {
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool quitting_ = false;
};

}  // namespace

// The self-check wins when both flags are set; the filter is parented to the main window, which
// owns it.
void scheduleAutomation(TMainForm& mainForm) {
  if (envFlag("ROOFCALC_SELF_CHECK"))
    QTimer::singleShot(0, &mainForm, [&mainForm] { runSelfCheck(mainForm); });
  else if (envFlag("ROOFCALC_QUIT_WHEN_IDLE"))
    mainForm.mdiArea()->viewport()->installEventFilter(new QuitAfterFirstPaint(&mainForm));
}

std::optional<int> selfCheckStatus() {
  return g_status;
}

}  // namespace roofcalc::gui
