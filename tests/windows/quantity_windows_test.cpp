// The membrane, insulation and vapour barrier windows as a user drives them: the defaults,
// "Расчет" with the core's report, a failing field, the keyboard order, the "i" button; the
// membrane report printed on two pages and the vapour barrier window's 120-dpi layout.

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <map>

#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/vapour_barrier_form.h"
#include "gui/gui_fixture.h"
#include "windows/Helpunit.h"
#include "windows/Unit2.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;

namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// One window's test data, looked up by name through windowCases(); every test slot reads the same
// fields whatever the window, so a further window needs only a further entry there.
struct WindowCase {
  // Builds the window on the given data folders; open() hands the raw pointer to the MDI area,
  // which becomes its parent.
  std::function<CalcWindow*(const DataFolders&)> open;
  // Builds a fresh core model of the same window; calculateShowsTheCoreReport creates it on the
  // fixture's folders, and its calculate() gives the report the window must show.
  std::function<std::unique_ptr<CalcForm>()> core;
  // Object names of the window's "Расчет" and "i" buttons: Button1 and Button3 on the membrane
  // window, Button2 and Button4 on the other two windows.
  const char* calculate;
  const char* info;
  // Each field's object name and the text it shows on opening, written with a comma;
  // defaultsTypeBackUnderTheLocale swaps the comma for the locale's separator before comparing.
  Texts defaults;
  // Typed into the window and set in the core alike.
  Texts changes;
  // Line number (from 1) and text of the defaults' report.
  std::vector<std::pair<int, const char*>> keyLines;
  // Report length expected for the defaults, for the changed inputs, and again once the fault in
  // failingFieldLeavesTheMemo is undone.
  int lineCount;
  // A fault typed into a field, and the message it gives.
  const char* faultField;
  const char* faultText;
  const char* faultMessage;
  // Object names in the order Tab visits them, starting from the widget focused when the window is
  // activated; keyboardOrderAsLaidOut also expects Tab from the last name to return to the first.
  std::vector<const char*> keyboardOrder;
};

// Built once, on the first call, as a function-local static; std::map orders the entries by name,
// so the data rows run insulation, membrane, vapour barrier.
const std::map<QString, WindowCase>& windowCases() {
  static const std::map<QString, WindowCase> cases{
      {QStringLiteral("membrane"),
       {[](const DataFolders& folders) { return new TForm2(folders); },
        [] { return std::make_unique<MembraneForm>(","); },
        "Button1",
        "Button3",
        {{"Edit2", "20"},
         {"Edit4", "100"},
         {"Edit5", "5"},
         {"Edit7", "0,3"},
         {"Edit8", "0,2"},
         {"Edit9", "5"},
         {"Edit10", "1"},
         {"Edit11", "1,5"},
         {"Edit14", "0,3"},
         {"Edit13", "0,2"},
         {"Edit6", "25"},
         {"Edit15", "0,13"},
         {"Edit17", "25"},
         {"Edit16", "0,13"},
         {"Edit3", "2"}},
        {{"Edit2", "18,5"},
         {"Edit4", "64"},
         {"Edit5", "2"},
         {"Edit7", "0,45"},
         {"Edit8", "0,25"},
         {"Edit9", "2,5"},
         {"Edit10", "1,2"},
         {"Edit11", "2"},
         {"Edit14", "0,4"},
         {"Edit13", "0,15"},
         {"Edit6", "20"},
         {"Edit15", "0,1"},
         {"Edit17", "15"},
         {"Edit16", "0,12"},
         {"Edit3", "3"}},
        {{26, "Площадь кровли (с учетом наклона) - 2007,64 м2"},
         {39, "Необходимо армированной мембраны ВЕРДАМИН R - 2343 м2"},
         {40, "Количество рулонов мембраны ВЕРДАМИН R - 47 шт."},
         {42, "Необходимо неармированной мембраны ВЕРДАМИН U - 47* м2"}},
        43,
        "Edit17",
        "0",
        "Floating point division by zero.",
        {"CloseButton", "Membrana1ComboBox",
         "Edit2",       "Edit4",
         "Edit5",       "Membrana2ComboBox",
         "Memo1",       "Button1",
         "Button2",     "Edit7",
         "Edit8",       "Edit9",
         "Edit10",      "Edit11",
         "Edit13",      "Edit14",
         "Edit6",       "Edit15",
         "Edit16",      "Button3",
         "Edit3",       "Edit17"}}},
      {QStringLiteral("insulation"),
       {[](const DataFolders& folders) { return new TForm4(folders); },
        [] { return std::make_unique<InsulationForm>(","); },
        "Button2",
        "Button4",
        {{"Edit4", "500"},
         {"Edit2", "10"},
         {"Edit5", "4"},
         {"Edit6", "60"},
         {"Edit7", "0,2"},
         {"Edit9", "5"},
         {"Edit10", "2"},
         {"Edit11", "3"},
         {"Edit14", "0,3"},
         {"Edit3", "5"}},
        {{"Edit4", "120"},
         {"Edit2", "24,5"},
         {"Edit5", "3"},
         {"Edit6", "150"},
         {"Edit7", "0,35"},
         {"Edit9", "2,5"},
         {"Edit10", "1,5"},
         {"Edit11", "2,25"},
         {"Edit14", "0,4"},
         {"Edit3", "2"}},
        {{17, "Sk - 5012,21 м2"},
         {20, "Pf - 50 "},
         {23, "без запаса - 312,11 м3"},
         {26, "Необходимый объем плит ТАЛВИРОН - 328 м3"}},
        26,
        "Edit3",
        "",
        "'' is not a valid floating point value.",
        {"CloseButton", "Memo1", "Edit2", "Edit4", "Edit5", "Button2", "Button3", "Edit7", "Edit9",
         "Edit10", "Edit11", "Edit14", "Edit6", "Button4", "Edit3"}}},
      {QStringLiteral("vapour barrier"),
       {[](const DataFolders& folders) { return new TForm5(folders); },
        [] { return std::make_unique<VapourBarrierForm>(","); },
        "Button2",
        "Button4",
        {{"Edit2", "10"},
         {"Edit4", "500"},
         {"Edit5", "4"},
         {"Edit6", "60"},
         {"Edit7", "10"},
         {"Edit10", "3"},
         {"Edit11", "40"},
         {"Edit3", "1"}},
        {{"Edit2", "12,5"},
         {"Edit4", "80"},
         {"Edit5", "6"},
         {"Edit6", "120"},
         {"Edit7", "15"},
         {"Edit10", "1,5"},
         {"Edit11", "30"},
         {"Edit3", "3"}},
        {{15, "Sk - 5012,21 м2"},
         {18, "Z - 0,04 "},
         {19, "K - 179,61 м2"},
         {23, "Итого пароизоляции - 5306 м2"}},
        23,
        "Edit2",
        "1,,5",
        "'1,,5' is not a valid floating point value.",
        {"CloseButton", "Memo1", "Edit2", "Edit4", "Edit5", "Button2", "Button3", "Edit7", "Edit10",
         "Edit11", "Edit6", "Button4", "Edit3"}}},
  };
  return cases;
}

}  // namespace

// Each test slot gets a new GuiFixture from init() and loses it in cleanup(), so the fixture's
// messages, beeps, modal dialogs and print hook start empty for every test and data row.
class QuantityWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  // Not owned, because the MDI area holds the window; cleanup() clears the pointer before the
  // fixture goes.
  CalcWindow* window = nullptr;
  // Drives one window; while its model is set, retype and pick change that core model alike,
  // otherwise they change the window alone.
  WindowDriver ui;

  // Throws std::out_of_range for a name missing from windowCases(); the returned reference points
  // into the static map and stays valid for the whole run.
  const WindowCase& open(const QString& name) {
    const WindowCase& c = windowCases().at(name);
    window = c.open(fx->dataFolders());
    ui = {window, nullptr};
    // Added before show() so the window appears inside the MDI area instead of first as a
    // top-level window.
    fx->mdiArea().addSubWindow(window);
    window->show();
    return c;
  }
  // Converts the core's std::string report lines, read as UTF-8, so QCOMPARE can match them
  // against the window's QStringList.
  static QStringList toQt(const ReportLines& lines) {
    QStringList list;
    for (const auto& l : lines) list << QString::fromStdString(l);
    return list;
  }
  // Shared by the _data slots: a single "name" column and one row per windowCases() entry, tagged
  // by name, so each such test runs once per window.
  static void allWindows() {
    QTest::addColumn<QString>("name");
    for (const auto& [name, c] : windowCases()) QTest::newRow(qPrintable(name)) << name;
  }
  // The memo's text before any successful calculation; a test comparing against it proves that
  // nothing was calculated.
  static QStringList noReport() { return {QStringLiteral("нет ничего")}; }

 private slots:
  void init() {
    fx = std::make_unique<GuiFixture>();
    // These windows read no data files, so an empty folder is enough; opensWithTheDefaults checks
    // that it raises no message.
    fx->useDataFolder({});
  }
  // The raw pointer and the driver are dropped before the fixture, which takes the MDI area and
  // its windows with it; leftoverWindows() then catches any window that outlived it.
  void cleanup() {
    window = nullptr;
    ui = {};
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void opensWithTheDefaults_data() { allWindows(); }
  void opensWithTheDefaults() {
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    // Opening on the empty folder shows no message box.
    QVERIFY(fx->messages.empty());
    for (const auto& [name, text] : c.defaults)
      QCOMPARE(ui.child<QLineEdit>(name)->text(), QString::fromUtf8(text));
    QCOMPARE(window->reportLines(), noReport());
    QVERIFY(ui.child<QPlainTextEdit>("Memo1")->isReadOnly());

    // Every field takes numbers only: a typed point is refused with a beep.
    for (const auto& [name, text] : c.defaults) {
      QTest::keyClick(ui.child<QLineEdit>(name), '.');
      QCOMPARE(ui.child<QLineEdit>(name)->text(), QString::fromUtf8(text));
    }
    // Each refused key beeps once, so the count equals the number of fields: 15 for the membrane
    // window, 10 for insulation, 8 for the vapour barrier.
    QCOMPARE(fx->beeps, static_cast<int>(c.defaults.size()));
  }

  // The key filter and the form agree on the decimal separator under whatever locale the
  // program runs in: each default, typed back key by key, goes in without a beep and computes.
  // ctest runs this under the Russian and under a point locale.
  void defaultsTypeBackUnderTheLocale_data() { allWindows(); }
  void defaultsTypeBackUnderTheLocale() {
    const QString separator = QLocale::system().decimalPoint();
    const QString expected = qEnvironmentVariable("ROOFCALC_EXPECTED_SEPARATOR");
    // When ROOFCALC_EXPECTED_SEPARATOR is set, the run first confirms that the locale really gives
    // that separator, so a run meant for one locale cannot quietly pass under the other; unset or
    // empty skips the check.
    if (!expected.isEmpty()) QCOMPARE(separator, expected);
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    for (const auto& [field, text] : c.defaults) {
      // The layouts' defaults are written with the comma; the window shows the locale's.
      const QString shown = QString::fromUtf8(text).replace(u',', separator);
      auto* edit = ui.child<QLineEdit>(field);
      QCOMPARE(edit->text(), shown);
      edit->clear();
      // keyClicks types character by character, so each one passes the key filter; a refused
      // character would leave the text short and add a beep.
      QTest::keyClicks(edit, shown);
      QCOMPARE(edit->text(), shown);
      QVERIFY2(fx->beeps == 0, field);
    }
    ui.click(c.calculate);
    // The ternary keeps messages[0] from being read when the list is empty; otherwise the first
    // message's text becomes the failure note.
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    // A length equal to lineCount shows that the typed-back values were read and computed like the
    // defaults.
    QCOMPARE(window->reportLines().size(), c.lineCount);
  }

  void printDialogOffersNoPageRangeAndTitlesThePdf() {
    const WindowCase& c = open(QStringLiteral("vapour barrier"));
    ui.click(c.calculate);
    // The temporary folder and the PDF in it are removed when the test returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vapour.pdf"));
    bool rangeHidden = false;
    QAbstractPrintDialog::PrintDialogOptions options;
    // Starts at PageRange so that the AllPages check below proves the value came from the dialog's
    // own setting.
    QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::PageRange;
    // The fixture calls this hook instead of running the dialog; returning true plays the user
    // pressing Print.
    fx->printDialog = [&](QPrintDialog& dialog) {
      options = dialog.options();
      range = dialog.printRange();
      // As the user sees it: Qt's dialog shows its range group whenever it is shown.
      dialog.show();
      // Looks the group up by the object name Qt's own dialog gives it; if no such group is found,
      // rangeHidden stays false and the test fails.
      auto* group = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
      rangeHidden = group && group->isHidden();
      dialog.hide();
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(path);
      return true;
    };
    // Button3 prints on the vapour barrier window; the calculation above gives it a report to
    // print.
    ui.click("Button3");
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(options.testFlag(QAbstractPrintDialog::PrintToFile));
    QCOMPARE(range, QAbstractPrintDialog::AllPages);
    QVERIFY2(rangeHidden, "the dialog offers a page range");
    // The PDF's title metadata must equal the window title.
    QCOMPARE(testing::readPdfTitle(path), window->windowTitle());
    QVERIFY(fx->messages.empty());
  }

  void closeButtonClosesTheWindow_data() { allWindows(); }
  void closeButtonClosesTheWindow() {
    QFETCH(QString, name);
    open(name);
    // The spy counts the emissions of the window's closed signal.
    QSignalSpy closed(window, &CalcWindow::closed);
    // A QPointer turns null once its object is deleted, which tells deletion apart from mere
    // hiding.
    QPointer<CalcWindow> alive(window);
    ui.click("CloseButton");
    // deleteLater() deletions run only when DeferredDelete events are sent, and the test function
    // would otherwise reach the checks below before that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(closed.count(), 1);
    QVERIFY(alive.isNull());
  }

  void membraneRollWidths() {
    open(QStringLiteral("membrane"));
    // Written with a point, not the locale's comma, and identical on both lists.
    const QStringList widths{QStringLiteral("1.0 м"), QStringLiteral("1.5 м"),
                             QStringLiteral("2.0 м")};
    for (const char* name : {"Membrana1ComboBox", "Membrana2ComboBox"}) {
      auto* combo = ui.child<QComboBox>(name);
      QStringList items;
      for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
      QCOMPARE(items, widths);
      // Not editable, so the user can pick only one of the three widths.
      QVERIFY(!combo->isEditable());
    }
    // The window opens with "2.0 м" on the first list and "1.0 м" on the second.
    QCOMPARE(ui.child<QComboBox>("Membrana1ComboBox")->currentIndex(), 2);
    QCOMPARE(ui.child<QComboBox>("Membrana2ComboBox")->currentIndex(), 0);
  }

  // Two rows per window, six in all, tagged for instance "membrane, defaults" and "membrane, every
  // input changed".
  void calculateShowsTheCoreReport_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changeInputs");
    for (const auto& [name, c] : windowCases()) {
      QTest::addRow("%s, defaults", qPrintable(name)) << name << false;
      QTest::addRow("%s, every input changed", qPrintable(name)) << name << true;
    }
  }
  void calculateShowsTheCoreReport() {
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    QFETCH(bool, changeInputs);
    const std::unique_ptr<CalcForm> core = c.core();
    Messages messages;
    // The core reads the same folders as the window; its messages go to a local list and are not
    // checked.
    core->create(fx->dataFolders(), messages);
    if (changeInputs) {
      ui.model = core.get();
      for (const auto& [name, text] : c.changes) ui.retype(name, QString::fromUtf8(text));
      // The roll-width picks apply only when the core's state has those lists, as the membrane
      // window's state does.
      if (core->state().find(membrane_controls::Membrana1ComboBox)) {
        ui.pick(membrane_controls::Membrana1ComboBox, 1);  // "1.5 м", one up
        ui.pick(membrane_controls::Membrana2ComboBox, 2);  // "2.0 м", two down
      }
      // Cleared so the click below reaches only the window; the core gets its report through
      // calculate() instead.
      ui.model = nullptr;
    }
    ui.click(c.calculate);
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    const QStringList report = window->reportLines();
    // The window's report must match the core's line for line, whichever inputs were set.
    QCOMPARE(report, toQt(core->calculate()));
    QCOMPARE(report.size(), c.lineCount);
    if (!changeInputs) {
      for (const auto& [number, text] : c.keyLines)
        QCOMPARE(report.at(number - 1), QString::fromUtf8(text));
    }
  }

  void failingFieldLeavesTheMemo_data() { allWindows(); }
  void failingFieldLeavesTheMemo() {
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    // Pasted text is not filtered: the field takes it as it is.
    ui.child<QLineEdit>(c.faultField)->setText(QString::fromUtf8(c.faultText));
    // The three faults: membrane Edit17 "0" divides by zero, while insulation Edit3 "" and vapour
    // barrier Edit2 "1,,5" fail the number conversion.
    ui.click(c.calculate);
    // The failed calculation leaves the memo at the placeholder and shows exactly one error box.
    QCOMPARE(window->reportLines(), noReport());
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Error);
    QCOMPARE(fx->messages[0].text, QString::fromUtf8(c.faultMessage));

    const Texts& defaults = c.defaults;
    for (const auto& [name, text] : defaults)
      if (std::string_view(name) == c.faultField) ui.retype(name, QString::fromUtf8(text));
    ui.click(c.calculate);
    const QStringList report = window->reportLines();
    QCOMPARE(report.size(), c.lineCount);

    // The same fault again now keeps the previous good report and adds a second message.
    ui.child<QLineEdit>(c.faultField)->setText(QString::fromUtf8(c.faultText));
    ui.click(c.calculate);
    QCOMPARE(window->reportLines(), report);
    QCOMPARE(fx->messages.size(), 2u);
  }

  void keyboardOrderAsLaidOut_data() { allWindows(); }
  void keyboardOrderAsLaidOut() {
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    // Focus goes only to widgets in the active window, so the test waits for the MDI area's window
    // to become active before activating the subwindow.
    QVERIFY(QTest::qWaitForWindowActive(&fx->mdiArea()));
    fx->mdiArea().setActiveSubWindow(window);
    // Focus arrives through events, so QTRY_VERIFY polls until some widget holds it.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QStringList order;
    // Runs one pass more than the list has names, and each pass records the focused widget and
    // presses Tab, so the last entry shows where Tab goes from the last name; the vapour barrier's
    // 13 names give 14 entries. "(none)" marks lost focus so that the comparison fails legibly.
    for (size_t i = 0; i <= c.keyboardOrder.size(); ++i) {
      QWidget* focused = QApplication::focusWidget();
      order << (focused ? focused->objectName() : QStringLiteral("(none)"));
      if (focused) QTest::keyClick(focused, Qt::Key_Tab);
    }
    QStringList expected;
    for (const char* name : c.keyboardOrder) expected << QString::fromLatin1(name);
    expected << expected.first();  // round again
    QCOMPARE(order, expected);
  }

  void infoButtonShowsTheRoofScheme_data() { allWindows(); }
  // The window shows its own roof scheme, with nothing of the main program around it, and the
  // same one each time.
  void infoButtonShowsTheRoofScheme() {
    QFETCH(QString, name);
    const WindowCase& c = open(name);
    auto* info = ui.child<QPushButton>(c.info);
    QCOMPARE(info->text(), QStringLiteral("i"));
    QVERIFY(info->font().bold());
    QCOMPARE(info->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(info->toolTip(), QStringLiteral("Дополнительная информация"));
    // Two clicks, each showing the scheme modally through the fixture.
    ui.click(c.info);
    ui.click(c.info);
    auto* scheme = window->findChild<THelpForm*>();
    QVERIFY(scheme);
    // modalDialogs records every modal dialog in the order shown; the same pointer twice means the
    // second click built no new dialog.
    QCOMPARE(fx->modalDialogs, (std::vector<QDialog*>{scheme, scheme}));
    // Showing the scheme calculates nothing.
    QCOMPARE(window->reportLines(), noReport());
  }

  void membraneReportPrintsOn36And7Lines() {
    const WindowCase& c = open(QStringLiteral("membrane"));
    ui.click(c.calculate);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("membrane.pdf"));
    fx->printDialog = [&](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(path);
      return true;
    };
    // Button2 prints on the membrane window.
    ui.click("Button2");
    const auto pdf = testing::readPdfText(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 2u);

    // The printed lines of each page, top to bottom, with their distance from the page's
    // first line position in lines of 7 mm (blank lines print nothing).
    const double lineStep = 7 / 25.4 * 72;
    double firstTop = -1;
    std::map<std::pair<int, int>, QStringList> rows;
    for (const auto& w : pdf.words) {
      // Taken from the first word read, the top of page 1's first printed line; rows on both pages
      // count from it.
      if (firstTop < 0) firstTop = w.yMin;
      // A word about 39.7 points below that top lands on row 2; rounding absorbs small differences
      // between glyph tops.
      const int row = qRound((w.yMin - firstTop) / lineStep);
      rows[{w.page, row}] << w.text;
    }
    const QStringList report = window->reportLines();
    // Indexed by page number, 1 or 2; each map key is one printed row, so the counts are of rows,
    // not of words.
    int pageOf[3] = {0, 0, 0};
    for (const auto& [key, words] : rows) {
      const auto [page, row] = key;
      ++pageOf[page];
      // Page 1 holds lines 1 to 36, page 2 lines 37 to 43, each from the same top position.
      const int line = (page == 1 ? 0 : 36) + row;
      // Guards report.at(), so a stray row fails and shows its words rather than throwing.
      QVERIFY2(line < report.size(), qPrintable(words.join(u' ')));
      // simplified() collapses the report's runs of spaces, since the PDF words are joined with
      // single spaces.
      QCOMPARE(words.join(u' '), report.at(line).simplified());
    }
    // 36 lines less the blank lines 3 and 24; 7 lines less the blank lines 37 and 41.
    QCOMPARE(pageOf[1], 34);
    QCOMPARE(pageOf[2], 5);
  }

  void vapourBarrierLayoutScalesTo96Dpi() {
    open(QStringLiteral("vapour barrier"));
    // The expected geometry holds at 96 dpi only, so other screens skip the test.
    if (window->logicalDpiY() != 96) QSKIP("the offscreen screen is not at 96 dpi");
    // Drawn at 120 pixels per inch: every position, size and font height times 0.8; a
    // control's far edges scale like its near ones.
    QCOMPARE(ui.child("Edit2")->geometry(), QRect(120, 22, 106, 20));
    QCOMPARE(ui.child("Edit11")->geometry(), QRect(123, 253, 100, 19));
    QCOMPARE(ui.child("Button4")->geometry(), QRect(233, 48, 25, 25));
    QCOMPARE(ui.child("CloseButton")->geometry(), QRect(88, 372, 60, 20));
    QCOMPARE(ui.child("Label10")->pos(), QPoint(16, 300));
    QCOMPARE(ui.child("Edit2")->font().pixelSize(), 10);
    QCOMPARE(ui.child("Label10")->font().pixelSize(), 10);
    QVERIFY(ui.child("Label10")->font().bold());
    QCOMPARE(ui.child("Button4")->font().pixelSize(), 22);
    QCOMPARE(ui.child("Memo1")->font().pixelSize(), 14);
    QCOMPARE(ui.child("Memo1")->pos(), QPoint(268, 28));

    // The window's size and the memo sizing are screen pixels: offset 385, client height - 85,
    // minimums 360 x 450.
    auto* memo = ui.child("Memo1");
    QCOMPARE(window->size(), QSize(818, 607));
    // At 818 pixels wide, the memo is 818 - 385 = 433 wide.
    QCOMPARE(memo->size(), QSize(433, window->clientHeight() - 85));
    // 700 - 385 = 315 falls under the 360 minimum, and a 500-high window's client height less 85
    // falls under 450, so both minimums apply.
    window->resize(700, 500);
    QCOMPARE(memo->size(), QSize(360, 450));
    // 900 - 385 = 515 wide, and the height again follows the client height.
    window->resize(900, 700);
    QCOMPARE(memo->size(), QSize(515, window->clientHeight() - 85));
    // Resizing changes only the memo's size, not its position.
    QCOMPARE(memo->pos(), QPoint(268, 28));
  }
};

// QTEST_MAIN creates the application and runs each private slot for each of its data rows; the
// .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(QuantityWindowsTest)
#include "quantity_windows_test.moc"
