// The real main window used at random, as a careless user would: windows opened and closed
// from the menu, any enabled control clicked, hostile texts typed and pasted, list items
// picked, "Расчет", "Печать", "Каскад", "Рядом", the "i" buttons and the reference dialogs,
// and the menu "Проект": new projects, object data, saving and opening again, quitting.
// After every step the invariants hold:
//   - no exception reached the event loop;
//   - the open windows are as many as OpenCalcWindowCount, each menu entry is disabled exactly
//     while its window is open, and the welcome panel shows exactly when none is;
//   - every message box carries the application title (the real box is shown and read);
//   - a "Расчет" that failed left the report as it was and said what roofcalc-cli says for
//     the same inputs; one that succeeded shows what roofcalc-cli prints for them (the
//     window's inputs are saved as a project and run through the CLI's own code path);
//   - the caption names the project with the unsaved-changes mark exactly while there are
//     unsaved changes; a saved project opens again exactly as it was; quitting asks exactly
//     when there are unsaved changes.
//
//   ROOFCALC_RANDOM_SEED   the seed (default: from the clock; always printed)
//   ROOFCALC_RANDOM_STEPS  how many steps (default 2000)
// A broken invariant names the seed and the step; the same seed and steps replay it.
//
// The kinds of step are one table (kSteps); a new kind of user action is one row there.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <random>

#include "calc/calculations.h"
#include "calc/thermal_form.h"
#include "cli/cli_run.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/form_binding.h"
#include "frame/qt/reference_dialog.h"
#include "frame/qt/ui_services.h"
#include "gui/gui_fixture.h"
#include "project/checked_construction.h"
#include "project/project.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/object_data_dialog.h"
#include "shell/project_controller.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;

namespace {

// An exception that reaches the event loop is a fault of a handler: counted here, where the
// program itself would show it and end.
class CountingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  int escaped = 0;
  QString lastEscaped;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ++escaped;
      lastEscaped = QString::fromUtf8(e.what());
    } catch (...) {
      ++escaped;
      lastEscaped = QStringLiteral("(not a std::exception)");
    }
    return false;
  }
};

// What users type and paste: numbers in every spelling, separators, letters, markup, very long
// texts, control characters and bidirectional marks.
const QStringList& hostileTexts() {
  static const QStringList texts = {
      QStringLiteral("0"),
      QStringLiteral("15"),
      QStringLiteral("2,5"),
      QStringLiteral("2.5"),
      QStringLiteral(","),
      QStringLiteral(",,5"),
      QStringLiteral("1,2,3"),
      QStringLiteral("-3"),
      QStringLiteral("+7"),
      QStringLiteral("1E400"),
      QStringLiteral("1e-400"),
      QStringLiteral("1E5"),
      QStringLiteral("0,0000001"),
      QStringLiteral("000000000000000000000000000012"),
      QStringLiteral("99999999999999999999999999"),
      QStringLiteral("abc"),
      QStringLiteral("Казань"),
      QStringLiteral("<b>12</b>"),
      QStringLiteral("&amp;&#0;"),
      QStringLiteral(" 12 "),
      QStringLiteral("\t"),
      QStringLiteral("1\n2"),
      QString(),
      QString(10000, u'9'),
      QString(10000, u'ж'),
      QString(QChar(u'1')) + QChar(0) + QChar(u'2'),
      QString(QChar(0)),
      QStringLiteral("\u202E12"),
      QStringLiteral("\u200F3,5\u200E"),
      QStringLiteral("\U0001F600"),
      QString(1, QChar(0xD800)),                   // half of a surrogate pair
      QStringLiteral("\u0661\u0662\u066B\u0663"),  // Arabic-Indic digits and separator
      QStringLiteral("inf"),
      QStringLiteral("NaN"),
      QStringLiteral("%1%n%s"),
  };
  return texts;
}

// What users mean to type: numbers that a calculation takes, so that many presses of
// "Расчет" succeed and their reports are compared.
const QStringList& plausibleTexts() {
  static const QStringList texts = {
      QStringLiteral("1"),   QStringLiteral("3"),   QStringLiteral("12"),  QStringLiteral("20"),
      QStringLiteral("36"),  QStringLiteral("72"),  QStringLiteral("100"), QStringLiteral("150"),
      QStringLiteral("0,5"), QStringLiteral("1,5"), QStringLiteral("2,5"), QStringLiteral("60"),
  };
  return texts;
}

struct RandomUse;

struct StepKind {
  const char* name;
  int weight;
  void (*run)(RandomUse& r);
};

struct Shown {
  QString title;
  QString text;
};

struct RandomUse {
  RandomUse(GuiFixture& fx, TMainForm& main, CountingApplication& app, quint64 seed)
      : fx(fx), main(main), app(app), rng(seed), seed(seed) {}
  GuiFixture& fx;
  TMainForm& main;
  CountingApplication& app;
  std::mt19937_64 rng;
  quint64 seed;
  long step = 0;
  QString action;  // what this step did, for the log
  QStringList broken;
  std::vector<Shown> shownBoxes;
  QTemporaryDir scratch;
  long presses = 0, failedPresses = 0, prints = 0, dialogs = 0;
  bool confirmPrint = true;  // what the user does in the print dialog

  QString printedPdf() const { return scratch.filePath(QStringLiteral("printed.pdf")); }

  int below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  T any(const QList<T>& list) {
    return list.at(below(static_cast<int>(list.size())));
  }

  void expect(bool ok, const QString& what) {
    if (ok) return;
    const QString line =
        QStringLiteral("seed %1, step %2 (%3): %4").arg(seed).arg(step).arg(action, what);
    if (broken.size() < 50) qWarning().noquote() << line;
    broken << line;
  }

  QList<CalcWindow*> windows() const {
    QList<CalcWindow*> list;
    for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
      if (auto* c = qobject_cast<CalcWindow*>(w)) list << c;
    return list;
  }
  static const Calculation* calculationOf(const CalcWindow* w) {
    for (const Calculation& c : roofcalc::calculations())
      if (w->windowTitle() == QString::fromUtf8(c.caption)) return &c;
    return nullptr;
  }
  static QPushButton* button(CalcWindow* w, const QString& text) {
    for (auto* b : w->client()->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  template <typename W>
  static QList<W*> usable(CalcWindow* w) {
    QList<W*> list;
    for (W* c : w->client()->template findChildren<W*>())
      if (c->isEnabled() && c->isVisibleTo(w)) list << c;
    return list;
  }

  void run(const StepKind* steps, size_t count);
  void checkInvariants();
  void checkDialogs();
  void pressCalculate(CalcWindow* w);
  void closeWindow(CalcWindow* w);
};

// The expected outcome of "Расчет" for a window's inputs: roofcalc-cli --project on a project
// that holds them.
struct CliOutcome {
  int status = -1;
  QString out, err;
};

CliOutcome cliFor(RandomUse& r, const Calculation& calculation,
                  const project::SavedCalculation& saved) {
  project::Project p;
  p.put(saved);
  // What the window checks of the project goes with it: the thermal window as it stands.
  if (calculation.menu.place == MenuPlace::ProjectOnly) {
    const project::Project current = r.main.project().current();
    if (const project::SavedCalculation* thermal = current.find(kThermalCalculation.name))
      p.put(*thermal);
  }
  const std::string json = project::toJson(p);
  CliOutcome outcome;
  if (!project::parse(json).project) {
    // A text over what a project holds (10 000 bytes): the inputs go onto the CLI's form
    // the way --project does it, without the file.
    auto form = calculation.make(decimalSeparator());
    Messages messages;
    form->create(r.fx.dataFolders(), messages);
    (void)project::giveProjectInputs(*form, p, r.fx.dataFolders());
    const std::string lost = project::restore(*form, calculation, saved);
    r.expect(lost.empty(),
             QStringLiteral("the inputs do not restore: ") + QString::fromStdString(lost));
    try {
      std::string out;
      for (const auto& line : form->calculate()) out += line + "\n";
      outcome = {0, QString::fromStdString(out), {}};
    } catch (const std::exception& e) {
      outcome = {1, {}, QString::fromStdString(std::string(e.what()) + "\n")};
    }
    return outcome;
  }
  const QString file = r.scratch.filePath(QStringLiteral("inputs.roof"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(json.data(), static_cast<qint64>(json.size())) != static_cast<qint64>(json.size()))
    qFatal("cannot write %s", qPrintable(file));
  f.close();
  cli::CliOutput output;
  outcome.status = cli::runCli({calculation.name, "--project", file.toStdString()},
                               r.fx.dataFolders(), decimalSeparator(), output);
  outcome.out = QString::fromStdString(output.out);
  outcome.err = QString::fromStdString(output.err);
  return outcome;
}

// The window's inputs as its widgets show them, checked against what the window's form took
// from them when "Расчет" was pressed.
project::SavedCalculation inputsOf(RandomUse& r, CalcWindow* w, const Calculation& calculation) {
  const project::SavedCalculation saved = project::capture(calculation, w->form(), {});
  for (const auto& [name, text] : saved.edits) {
    auto* edit = w->client()->findChild<QLineEdit*>(objectNameOf(name));
    r.expect(edit && edit->text().toStdString() == text,
             QStringLiteral("the form holds another text than the field ") +
                 QString::fromStdString(name));
  }
  for (const auto& [name, pick] : saved.picks) {
    if (auto* combo = w->client()->findChild<QComboBox*>(objectNameOf(name)))
      r.expect(combo->currentIndex() == pick.index,
               QStringLiteral("the form holds another pick than the list ") +
                   QString::fromStdString(name));
  }
  for (const auto& [name, checked] : saved.radioButtons) {
    auto* radio = w->client()->findChild<QRadioButton*>(objectNameOf(name));
    r.expect(radio && radio->isChecked() == checked,
             QStringLiteral("the form holds another choice than ") + QString::fromStdString(name));
  }
  return saved;
}

void RandomUse::pressCalculate(CalcWindow* w) {
  const Calculation* calculation = calculationOf(w);
  QPushButton* press = button(w, QStringLiteral("Расчет"));
  expect(calculation && press, QStringLiteral("a window without its calculation or button"));
  if (!calculation || !press) return;
  const QStringList before = w->reportLines();
  const size_t messagesBefore = fx.messages.size();
  QTest::mouseClick(press, Qt::LeftButton);
  ++presses;
  const auto saved = inputsOf(*this, w, *calculation);
  const CliOutcome cli = cliFor(*this, *calculation, saved);
  const ReportLines& shownLines = w->form().state().at(kReportMemo).items;
  expect(w->reportLines() == reportText(shownLines),
         QStringLiteral("the memo shows another report than the form holds"));
  if (fx.messages.size() > messagesBefore) {
    ++failedPresses;
    expect(fx.messages.size() == messagesBefore + 1, QStringLiteral("more than one message"));
    expect(w->reportLines() == before, QStringLiteral("a failed \"Расчет\" changed the report"));
    const QString said = fx.messages.back().text;
    expect(cli.status == 1 && cli.err == said + u'\n',
           QStringLiteral("the window says «%1», roofcalc-cli (status %2) «%3»")
               .arg(said.left(200))
               .arg(cli.status)
               .arg(cli.err.left(200)));
  } else {
    QString shown;
    for (const auto& line : shownLines) shown += QString::fromStdString(line) + u'\n';
    expect(cli.status == 0 && cli.out == shown && cli.err.isEmpty(),
           QStringLiteral("the window's report differs from roofcalc-cli's (status %1, %2)")
               .arg(cli.status)
               .arg(cli.err.left(300)));
  }
}

void RandomUse::closeWindow(CalcWindow* w) {
  QTest::mouseClick(button(w, QStringLiteral("Закрыть")), Qt::LeftButton);
}

// ---- The kinds of step --------------------------------------------------------------------

QAction* menuEntry(TMainForm& main, const char* name) {
  return main.findChild<QAction*>(QString::fromLatin1(name));
}

void openFromMenu(RandomUse& r) {
  const auto all = roofcalc::calculations();
  const roofcalc::MenuEntry& e =
      all[static_cast<size_t>(r.below(static_cast<int>(all.size())))].menu;
  r.action = QStringLiteral("menu %1").arg(QString::fromUtf8(e.caption));
  // A disabled entry cannot be chosen; trigger() on it must do nothing.
  menuEntry(r.main, e.name)->trigger();
}

void closeAWindow(RandomUse& r) {
  const auto open = r.windows();
  if (open.isEmpty()) return;
  CalcWindow* w = r.any(open);
  r.action = QStringLiteral("«Закрыть» in %1").arg(w->windowTitle());
  r.closeWindow(w);
}

void clickAControl(RandomUse& r) {
  const auto open = r.windows();
  if (open.isEmpty()) return;
  CalcWindow* w = r.any(open);
  QList<QAbstractButton*> buttons = r.usable<QAbstractButton>(w);
  if (buttons.isEmpty()) return;
  QAbstractButton* b = r.any(buttons);
  r.action =
      QStringLiteral("click %1 «%2» in %3").arg(b->objectName(), b->text(), w->windowTitle());
  if (b->text() == QStringLiteral("Расчет"))
    r.pressCalculate(w);
  else
    QTest::mouseClick(b, Qt::LeftButton);
}

void pressCalculate(RandomUse& r) {
  const auto open = r.windows();
  if (open.isEmpty()) return;
  CalcWindow* w = r.any(open);
  r.action = QStringLiteral("«Расчет» in %1").arg(w->windowTitle());
  r.pressCalculate(w);
}

// One key press per character, any script (QTest::keyClicks knows only ASCII).
void typeChars(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

// A control of kind W the user can reach in an open window (w), or nullptr.
template <typename W>
W* aReachable(RandomUse& r, CalcWindow*& w) {
  const auto open = r.windows();
  if (open.isEmpty()) return nullptr;
  w = r.any(open);
  const auto controls = r.usable<W>(w);
  return controls.isEmpty() ? nullptr : r.any(controls);
}

void typeText(RandomUse& r) {
  CalcWindow* w = nullptr;
  QLineEdit* edit = aReachable<QLineEdit>(r, w);
  if (!edit) return;
  const QString text = r.chance(50) ? r.any(hostileTexts()) : r.any(plausibleTexts());
  r.action = QStringLiteral("type %1 chars (%2) into %3 of %4")
                 .arg(text.size())
                 .arg(text.left(20), edit->objectName(), w->windowTitle());
  edit->setFocus();
  if (r.chance(50)) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
  }
  // Nobody types ten thousand keys, and each key lays the whole field out again; the long
  // texts arrive whole through the paste step.
  typeChars(edit, text.left(300));
}

void pasteText(RandomUse& r) {
  CalcWindow* w = nullptr;
  QLineEdit* edit = aReachable<QLineEdit>(r, w);
  if (!edit) return;
  const QString text = r.any(hostileTexts());
  r.action = QStringLiteral("paste %1 chars (%2) into %3 of %4")
                 .arg(text.size())
                 .arg(text.left(20), edit->objectName(), w->windowTitle());
  QGuiApplication::clipboard()->setText(text);
  if (r.chance(70)) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void eraseText(RandomUse& r) {
  CalcWindow* w = nullptr;
  QLineEdit* edit = aReachable<QLineEdit>(r, w);
  if (!edit) return;
  r.action = QStringLiteral("erase a key in %1 of %2").arg(edit->objectName(), w->windowTitle());
  QTest::keyClick(edit, r.chance(50) ? Qt::Key_Backspace : Qt::Key_Delete);
}

void pickAListItem(RandomUse& r) {
  CalcWindow* w = nullptr;
  QComboBox* list = aReachable<QComboBox>(r, w);
  if (!list || list->count() == 0) return;
  const int item = r.below(list->count());
  if (r.chance(50)) {
    // Opened with the mouse, the item clicked in the list that drops down.
    r.action = QStringLiteral("pick item %1 of %2 in %3 from its list")
                   .arg(item)
                   .arg(list->objectName(), w->windowTitle());
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    const QModelIndex index = list->model()->index(item, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    if (list->view()->isVisible()) list->hidePopup();
  } else {
    static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,     Qt::Key_Home,
                                   Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = keys[r.below(6)];
    r.action = QStringLiteral("key %1 on %2 in %3")
                   .arg(QKeySequence(key).toString(), list->objectName(), w->windowTitle());
    QTest::keyClick(list, key);
  }
}

void typeIntoAList(RandomUse& r) {
  CalcWindow* w = nullptr;
  QComboBox* list = aReachable<QComboBox>(r, w);
  if (!list) return;
  static const QStringList letters = {QStringLiteral("К"), QStringLiteral("I"), QStringLiteral("5"),
                                      QStringLiteral("Ж")};
  const QString letter = r.any(letters);
  r.action =
      QStringLiteral("type «%1» on %2 in %3").arg(letter, list->objectName(), w->windowTitle());
  typeChars(list, letter);
}

void print(RandomUse& r) {
  const auto open = r.windows();
  if (open.isEmpty()) return;
  CalcWindow* w = r.any(open);
  r.confirmPrint = r.chance(70);
  r.action = QStringLiteral("«Печать» in %1, %2")
                 .arg(w->windowTitle(), r.confirmPrint ? "printed" : "cancelled");
  QFile::remove(r.printedPdf());
  QTest::mouseClick(r.button(w, QStringLiteral("Печать")), Qt::LeftButton);
  ++r.prints;
  r.expect((QFileInfo(r.printedPdf()).size() > 0) == r.confirmPrint,
           r.confirmPrint ? QStringLiteral("nothing was printed")
                          : QStringLiteral("printed though cancelled"));
}

void cascade(RandomUse& r) {
  r.action = QStringLiteral("«Каскад»");
  menuEntry(r.main, "N10")->trigger();
}

void sideBySide(RandomUse& r) {
  r.action = QStringLiteral("«Рядом»");
  menuEntry(r.main, "N12")->trigger();
}

void referenceFromMenu(RandomUse& r) {
  const char* name = r.chance(50) ? "N3" : "N5";
  r.action = QStringLiteral("menu %1").arg(menuEntry(r.main, name)->text());
  const size_t before = r.fx.modalDialogs.size();
  menuEntry(r.main, name)->trigger();
  r.expect(r.fx.modalDialogs.size() == before + 1, QStringLiteral("no dialog opened"));
}

void welcomeLink(RandomUse& r) {
  if (!r.main.panel()->isVisible()) return;
  const auto links =
      r.main.panel()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label(1|7|8)$")));
  if (links.isEmpty()) return;
  QLabel* link = r.any(links);
  r.action = QStringLiteral("welcome link %1").arg(link->objectName());
  const size_t before = r.fx.openedUrls.size();
  QTest::mouseClick(link, Qt::LeftButton);
  r.expect(r.fx.openedUrls.size() == before + 1, QStringLiteral("the link opened nothing"));
}

void moveTheMainWindow(RandomUse& r) {
  const QSize size(400 + r.below(900), 300 + r.below(700));
  r.action = QStringLiteral("main window %1 x %2").arg(size.width()).arg(size.height());
  r.main.resize(size);
}

// ---- Project steps ---------------------------------------------------------------------------

// Triggers a menu action of the menu "Проект" with the object data dialog filled in at random
// and confirmed or cancelled. That dialog lives on its handler's stack: its record is dropped
// with it, and only the program's long-lived dialogs stay for the checks.
void projectAction(RandomUse& r, const char* name) {
  std::vector<const QDialog*> objectDialogs;
  r.fx.inModal = [&r, &objectDialogs](QDialog& dialog) {
    if (!qobject_cast<ObjectDataDialog*>(&dialog)) return;
    objectDialogs.push_back(&dialog);
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
      if (r.chance(40))
        edit->setText(r.chance(70) ? r.any(plausibleTexts()) : r.any(hostileTexts()));
    if (auto* city = dialog.findChild<QComboBox*>(QStringLiteral("CityCombo"));
        city && r.chance(50))
      city->setCurrentIndex(r.below(city->count()));
    if (r.chance(80))
      dialog.accept();
    else
      dialog.reject();
  };
  menuEntry(r.main, name)->trigger();
  r.fx.inModal = nullptr;
  std::erase_if(r.fx.modalDialogs, [&](const QDialog* d) {
    return std::find(objectDialogs.begin(), objectDialogs.end(), d) != objectDialogs.end();
  });
}

QString projectFile(RandomUse& r) {
  return r.scratch.filePath(QStringLiteral("random use.roof"));
}

void newProject(RandomUse& r) {
  static const SaveAnswer answers[] = {SaveAnswer::Save, SaveAnswer::Discard, SaveAnswer::Cancel};
  r.fx.saveAnswer = answers[r.below(3)];
  r.fx.chosenFiles = {projectFile(r)};
  r.action = QStringLiteral("«Новый»");
  projectAction(r, "ProjectNew");
  r.fx.chosenFiles.clear();
}

void editObjectData(RandomUse& r) {
  r.action = QStringLiteral("«Данные объекта…»");
  projectAction(r, "ObjectData");
}

void fillFromObject(RandomUse& r) {
  r.action = QStringLiteral("«Заполнить окна данными объекта»");
  projectAction(r, "FillFromObject");
}

void carryThickness(RandomUse& r) {
  r.action = QStringLiteral("«Перенести толщину утеплителя»");
  projectAction(r, "CarryInsulation");
}

// Saved under a name, then the project is what the file holds: nothing unsaved is left.
bool saveAs(RandomUse& r) {
  const size_t messages = r.fx.messages.size();
  r.fx.chosenFiles = {projectFile(r)};
  projectAction(r, "ProjectSaveAs");
  r.fx.chosenFiles.clear();
  r.expect(r.fx.messages.size() == messages,
           QStringLiteral("the save failed: ") +
               (r.fx.messages.size() > messages ? r.fx.messages.back().text : QString()));
  r.expect(!r.main.isWindowModified(), QStringLiteral("saved, and still marked as changed"));
  const project::ReadResult back = project::read(projectFile(r).toStdString());
  r.expect(back.project.has_value(),
           QStringLiteral("the saved file does not open: ") + QString::fromStdString(back.error));
  return r.fx.messages.size() == messages;
}

void saveProject(RandomUse& r) {
  r.action = QStringLiteral("«Сохранить как…»");
  saveAs(r);
}

// A field the window keeps disabled or hidden comes back holding what the picks put there from
// today's data (a catalogue conductivity, say), not the text it last had: what a user can type
// and pick is what must come back.
project::SavedCalculation asTheUserSeesIt(RandomUse& r, project::SavedCalculation c) {
  const Calculation* calculation = findCalculation(c.name);
  CalcWindow* w = calculation ? r.main.calcWindow(*calculation) : nullptr;
  if (!w) return c;
  std::erase_if(c.edits, [&](const auto& edit) {
    const ControlState* control = w->form().state().find(edit.first);
    return control && (!control->enabled || !control->visible);
  });
  return c;
}

// Where a calculation came back otherwise than it was saved, for the log.
QString firstDifference(const project::SavedCalculation& a, const project::SavedCalculation& b) {
  auto q = [](const std::string& s) { return QString::fromStdString(s).left(60); };
  for (size_t i = 0; i < std::min(a.edits.size(), b.edits.size()); ++i)
    if (a.edits[i] != b.edits[i])
      return QStringLiteral("%1 «%2» became «%3»")
          .arg(q(a.edits[i].first), q(a.edits[i].second), q(b.edits[i].second));
  for (size_t i = 0; i < std::min(a.picks.size(), b.picks.size()); ++i)
    if (a.picks[i] != b.picks[i])
      return QStringLiteral("%1 %2 «%3» became %4 «%5»")
          .arg(q(a.picks[i].first))
          .arg(a.picks[i].second.index)
          .arg(q(a.picks[i].second.item))
          .arg(b.picks[i].second.index)
          .arg(q(b.picks[i].second.item));
  if (a.radioButtons != b.radioButtons) return QStringLiteral("the radio buttons");
  if (a.report != b.report) return QStringLiteral("the report");
  if (a.place != b.place) return QStringLiteral("the place");
  if (a.open != b.open) return QStringLiteral("open or closed");
  return QStringLiteral("the number of controls");
}

// Saved and opened again: every window comes back with its inputs, report and place.
void saveAndReopen(RandomUse& r) {
  r.action = QStringLiteral("«Сохранить как…», then «Открыть…» of the same file");
  if (!saveAs(r)) return;
  const project::Project before = r.main.project().current();
  const int open = r.main.openCalcWindowCount();
  const size_t messages = r.fx.messages.size();
  r.fx.chosenFiles = {projectFile(r)};
  projectAction(r, "ProjectOpen");
  r.fx.chosenFiles.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  r.expect(r.fx.messages.size() == messages, QStringLiteral("reopening said something"));
  r.expect(r.main.openCalcWindowCount() == open, QStringLiteral("another number of windows"));
  const project::Project after = r.main.project().current();
  r.expect(after.object == before.object, QStringLiteral("the object data changed"));
  r.expect(after.calculations.size() == before.calculations.size(),
           QStringLiteral("another number of calculations"));
  for (size_t i = 0; i < std::min(after.calculations.size(), before.calculations.size()); ++i)
    r.expect(
        asTheUserSeesIt(r, after.calculations[i]) == asTheUserSeesIt(r, before.calculations[i]),
        QStringLiteral("%1 came back otherwise: %2")
            .arg(QString::fromStdString(before.calculations[i].name),
                 firstDifference(asTheUserSeesIt(r, before.calculations[i]),
                                 asTheUserSeesIt(r, after.calculations[i]))));
  r.expect(!r.main.isWindowModified(), QStringLiteral("reopened, and marked as changed"));
}

// "Закончить работу", and "Отмена" if asked: with unsaved changes the program stays; without,
// it ends (the test shows the main window again, as the next start would).
void quitButCancel(RandomUse& r) {
  r.action = QStringLiteral("«Закончить работу», «Отмена»");
  const bool unsaved = r.main.isWindowModified();
  const size_t questions = r.fx.questions.size();
  r.fx.saveAnswer = SaveAnswer::Cancel;
  menuEntry(r.main, "N8")->trigger();
  r.expect(r.main.isVisible() == unsaved,
           unsaved ? QStringLiteral("closed with unsaved changes")
                   : QStringLiteral("did not close without unsaved changes"));
  r.expect((r.fx.questions.size() > questions) == unsaved,
           unsaved ? QStringLiteral("not asked about unsaved changes")
                   : QStringLiteral("asked without unsaved changes"));
  if (!r.main.isVisible()) r.main.show();
}

constexpr StepKind kSteps[] = {
    {"open from the menu", 8, &openFromMenu},
    {"close a window", 3, &closeAWindow},
    {"click a control", 14, &clickAControl},
    {"press «Расчет»", 10, &pressCalculate},
    {"type a text", 12, &typeText},
    {"paste a text", 8, &pasteText},
    {"erase", 4, &eraseText},
    {"pick a list item", 10, &pickAListItem},
    {"type on a list", 2, &typeIntoAList},
    {"print", 2, &print},
    {"cascade", 2, &cascade},
    {"side by side", 2, &sideBySide},
    {"reference dialog", 2, &referenceFromMenu},
    {"welcome link", 1, &welcomeLink},
    {"resize the main window", 1, &moveTheMainWindow},
    {"new project", 1, &newProject},
    {"object data", 2, &editObjectData},
    {"fill the windows from the object data", 1, &fillFromObject},
    {"carry the insulation thickness", 1, &carryThickness},
    {"save the project", 1, &saveProject},
    {"save and reopen the project", 1, &saveAndReopen},
    {"quit, cancelled", 1, &quitButCancel},
};

// ---- The invariants -------------------------------------------------------------------------

void RandomUse::checkDialogs() {
  // The reference dialogs ("i" buttons, "Справка") went to the modal hook: each is one of the
  // program's reference dialogs, and its "Закрыть" closes it.
  for (QDialog* d : std::exchange(fx.modalDialogs, {})) {
    ++dialogs;
    auto* reference = qobject_cast<ReferenceDialog*>(d);
    expect(reference != nullptr, QStringLiteral("a modal dialog that is not a reference one"));
    if (!reference) continue;
    reference->show();
    auto* close = reference->findChild<QPushButton*>(QStringLiteral("Button1"));
    expect(close != nullptr, QStringLiteral("a reference dialog without «Закрыть»"));
    if (close) QTest::mouseClick(close, Qt::LeftButton);
    expect(!reference->isVisible(), QStringLiteral("«Закрыть» left the dialog open"));
    reference->hide();
  }
}

void RandomUse::checkInvariants() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  checkDialogs();
  expect(app.escaped == 0,
         QStringLiteral("an exception reached the event loop: ") + app.lastEscaped);
  app.escaped = 0;
  const auto open = windows();
  expect(open.size() == main.openCalcWindowCount(),
         QStringLiteral("%1 windows open, OpenCalcWindowCount %2")
             .arg(open.size())
             .arg(main.openCalcWindowCount()));
  // Each calculation's entry is enabled while its window is closed; one of the project alone
  // only while a project is open, and shown only then.
  for (const Calculation& c : roofcalc::calculations()) {
    bool isOpen = false;
    for (CalcWindow* w : open) isOpen = isOpen || calculationOf(w) == &c;
    QAction* entry = menuEntry(main, c.menu.name);
    const bool enabled = entry->isEnabled();
    const bool projectOnly = c.menu.place == MenuPlace::ProjectOnly;
    const bool offered = !projectOnly || main.project().active();
    expect(!projectOnly || entry->isVisible() == offered,
           QStringLiteral("menu entry %1 is shown without a project").arg(c.menu.name));
    expect(enabled == (!isOpen && offered),
           QStringLiteral("menu entry %1 is %2 while its window is %3")
               .arg(QString::fromLatin1(c.menu.name), enabled ? "enabled" : "disabled",
                    isOpen ? "open" : "closed"));
  }
  expect(main.panel()->isVisible() == open.isEmpty(),
         QStringLiteral("the welcome panel is %1 with %2 windows open")
             .arg(main.panel()->isVisible() ? "shown" : "hidden")
             .arg(open.size()));
  for (const Shown& box : std::exchange(shownBoxes, {}))
    expect(box.title == kApplicationTitle,
           QStringLiteral("a message box titled «%1»: %2").arg(box.title, box.text.left(100)));
  // The caption names the project, with the mark exactly while it has unsaved changes.
  const ProjectController& project = main.project();
  const QString base = QStringLiteral("Программа по расчету расхода элементов плоских кровель");
  if (project.active()) {
    expect(main.windowTitle() == project.displayName() + QStringLiteral("[*] — ") + base,
           QStringLiteral("the caption is «%1»").arg(main.windowTitle()));
    expect(main.isWindowModified() == project.modified(),
           QStringLiteral("the unsaved-changes mark is %1, the changes are %2")
               .arg(main.isWindowModified() ? "shown" : "not shown",
                    project.modified() ? "unsaved" : "saved"));
  } else {
    expect(main.windowTitle() == base && !main.isWindowModified(),
           QStringLiteral("without a project the caption is «%1»").arg(main.windowTitle()));
  }
  // A list left dropped down (typing on a list may open it) closes as a click elsewhere would.
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

void RandomUse::run(const StepKind* steps, size_t count) {
  int total = 0;
  for (size_t i = 0; i < count; ++i) total += steps[i].weight;
  std::uniform_int_distribution<int> draw(0, total - 1);
  int at = draw(rng);
  size_t kind = 0;
  while (at >= steps[kind].weight) at -= steps[kind++].weight;
  action = QString::fromUtf8(steps[kind].name);
  steps[kind].run(*this);
  checkInvariants();
}

quint64 envNumber(const char* name, quint64 fallback) {
  bool ok = false;
  const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? v : fallback;
}

}  // namespace

class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void randomUse() {
    // The offscreen platform says, every time, what it cannot do (raise a window, grab the
    // keyboard); thousands of steps would bury the log in it.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (message.startsWith(QLatin1String("This plugin does not support"))) return;
          previous(type, context, message);
        });
    const auto putBack = qScopeGuard([] { qInstallMessageHandler(previous); });
    GuiFixture fx;
    fx.useShippedDataFolder();
    auto windows = std::make_unique<ApplicationWindows>(fx.dataFolders());
    windows->mainForm->show();

    const quint64 seed = envNumber(
        "ROOFCALC_RANDOM_SEED",
        static_cast<quint64>(std::chrono::system_clock::now().time_since_epoch().count()) %
            1000000007);
    const long steps = static_cast<long>(envNumber("ROOFCALC_RANDOM_STEPS", 2000));
    qInfo("random use: seed %llu, %ld steps (ROOFCALC_RANDOM_SEED=%llu replays it)", seed, steps,
          seed);

    RandomUse r(fx, *windows->mainForm, *static_cast<CountingApplication*>(qApp), seed);
    // The printer is a PDF file in the scratch folder ("Печать" in a window reached by a
    // click as well as by the print step).
    fx.printDialog = [&r](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(r.printedPdf());
      return r.confirmPrint;
    };
    // Every message goes to a real message box, read and closed as soon as it shows; the
    // fixture records its text as well.
    const UiServices hooks = ui();
    restoreDesktopUiServices();
    const auto showBox = ui().showMessage;
    ui() = hooks;
    ui().showMessage = [&r, record = hooks.showMessage, showBox](MessageKind kind,
                                                                 const QString& text) {
      record(kind, text);
      QTimer::singleShot(0, [&r] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
          r.expect(false, QStringLiteral("a message that no box showed"));
          return;
        }
        r.shownBoxes.push_back({box->windowTitle(), box->text()});
        box->button(QMessageBox::Ok)->click();
      });
      showBox(kind, text);
    };

    const auto started = std::chrono::steady_clock::now();
    for (r.step = 1; r.step <= steps; ++r.step) r.run(kSteps, std::size(kSteps));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    qInfo(
        "random use: %ld steps in %.1f s, %ld presses of «Расчет» (%ld failed), %ld prints, "
        "%ld reference dialogs, %lld invariants broken",
        steps, seconds, r.presses, r.failedPresses, r.prints, r.dialogs,
        static_cast<long long>(r.broken.size()));

    for (CalcWindow* w : r.windows()) r.closeWindow(w);
    windows.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
    if (!r.broken.isEmpty())
      QFAIL(qPrintable(QStringLiteral("seed %1: %2 invariants broken, the first: %3")
                           .arg(seed)
                           .arg(r.broken.size())
                           .arg(r.broken.first())));
  }
};

int main(int argc, char** argv) {
  // QtTest stops a test function after 5 minutes; a long walk is given 100 ms a step.
  if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    const quint64 steps = envNumber("ROOFCALC_RANDOM_STEPS", 2000);
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::max<quint64>(300000, steps * 100)));
  }
  CountingApplication app(argc, argv);
  RandomUseTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "random_use_test.moc"
