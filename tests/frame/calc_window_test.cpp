// The calculation window frame on a probe window: the key filter, the memo sizing, the binding
// of the form's state to the widgets, "Расчет" and "Закрыть".

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <stdexcept>

#include "frame/calc_error.h"
#include "frame/numbers.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/numeric_key_filter.h"
#include "frame/qt/radio_group_box.h"
#include "frame/qt/ui_services.h"
#include "gui/gui_fixture.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;

namespace {

// Two numbers added up; picking item 1 of the list disables the second field, as a real
// window's change handler switches its fields.
class ProbeForm : public CalcForm {
 public:
  // The comma given to CalcForm is the separator that compute passes to StrToFloat and FloatToStr.
  // That is why ",5" typed after "1" reads as 1.5, and why the report says "3,5". Each control
  // added here is later found in the window by the same name.
  ProbeForm() : CalcForm(",") {
    state_.addEdit("Edit1", "1");
    state_.addEdit("Edit2", "2");
    state_.addEdit("NameEdit", "");
    state_.addComboBox("Combo", {"both", "first only"}, 0);
    state_.addRadioGroup("Units", {"m", "cm"}, 0);
    // The memo starts with kNoReportYet, which reportLines shows as "нет ничего". Every failed
    // calculation in these tests expects that line to stay in place.
    state_.addMemo("Memo1", {kNoReportYet});
  }
  // Exactly one Information message comes from opening the window. Later tests compare message
  // counts against this single entry.
  void create(const DataFolders&, Messages& messages) override {
    messages.push_back({MessageKind::Information, "created"});
  }
  // Every control name is recorded in call order, so a test can tell which user picks reached the
  // handler. When Combo is at index 0, Edit2 is enabled; any other index disables it.
  void changed(std::string_view control) override {
    changes.emplace_back(control);
    if (control == "Combo") state_.at("Edit2").enabled = state_.index("Combo") == 0;
    // Centimetres offer a long list (as long as the thermal window's cities), metres the short
    // one; the pick stays where the list still has it.
    if (control == "Units") {
      ControlState& combo = state_.at("Combo");
      combo.items = {"both", "first only"};
      // In centimetres the list grows from 2 to 60 items: i runs from 2 to 59, so the last item is
      // "пункт 59".
      if (state_.index("Units") == 1)
        for (int i = 2; i < 60; ++i) combo.items.push_back("пункт " + std::to_string(i));
      // The pick is clamped to the new list. For example, index 59 in the long list becomes
      // min(59, 2 - 1) = 1 when the short list returns, which shows "first only".
      combo.index = std::min(combo.index, static_cast<int>(combo.items.size()) - 1);
    }
  }
  // The text "999" throws a std::logic_error rather than a CalcError, so a test can check that the
  // window also reports exceptions of other kinds. Unparsable text in an enabled field throws from
  // StrToFloat.
  ReportLines compute() const override {
    if (state_.text("Edit1") == "999") throw std::logic_error("unexpected");
    const double a = StrToFloat(state_.text("Edit1"), separator_);
    // A disabled Edit2 counts as 0 and its text is never parsed. So Edit1 = "7" with "first only"
    // picked gives "sum: 7 m" or "sum: 7 cm".
    const double b = state_.at("Edit2").enabled ? StrToFloat(state_.text("Edit2"), separator_) : 0;
    const char* unit = state_.index("Units") == 1 ? " cm" : " m";
    return {"sum: " + FloatToStr(a + b, separator_) + unit, kBlankLine};
  }
  // These are the control names passed to changed, oldest first.
  std::vector<std::string> changes;
};

// The fastener window's numbers: memo offset 385.
const CalcWindowLayout kProbeLayout{
    QStringLiteral("Probe"), {760, 600}, {272, 28, 294, 369}, 15, 385, PagingRule::FillPages};

// Widgets get the same names as the form's controls, since child() and the binding look them up by
// object name.
class ProbeWindow : public CalcWindow {
 public:
  explicit ProbeWindow(const CalcWindowLayout& layout = kProbeLayout)
      : CalcWindow(layout, std::make_unique<ProbeForm>(), nullptr) {
    // Edit1 and Edit2 get the default, numeric key filter.
    addEdit("Edit1", {16, 16, 100, 21}, QStringLiteral("first"));
    addEdit("Edit2", {16, 40, 100, 21}, QStringLiteral("second"));
    // The trailing false leaves NameEdit unfiltered: unfilteredFieldTakesAnyCharacter types
    // letters, a point and a minus into it without a beep.
    addEdit("NameEdit", {16, 64, 100, 21}, QStringLiteral("any text"), false);
    // No items are given here, yet the combo shows two once the window opens. So the items shown
    // come from the form's state, not from this call.
    addComboBox("Combo", {16, 88, 100, 21}, {});
    addRadioGroup("Units", {16, 112, 100, 50}, {}, {});
    // Only this button runs the calculation; the tests reach it through calculate() with a real
    // mouse click.
    connect(addButton("Button1", {16, 170, 75, 25}, QStringLiteral("Расчет")),
            &QPushButton::clicked, this, [this] { runCalculation(); });
    // CloseButtonClick is the only close path: closeButtonClosesAndReports shows that close() on
    // its own is refused.
    connect(addButton("CloseButton", {100, 170, 75, 25}, QStringLiteral("Закрыть")),
            &QPushButton::clicked, this, &CalcWindow::CloseButtonClick);
    // This comes after every widget is added. createShowsTheStateAndTheMessages expects the
    // state's values and the create message to be present as soon as the constructor returns.
    formCreate(DataFolders{});
  }
  // The cast holds because the constructor always hands CalcWindow a ProbeForm.
  ProbeForm& probe() { return static_cast<ProbeForm&>(form()); }
  template <typename W>
  W* child(const char* name) {
    // findChild searches all descendants of the client area, so widgets nested inside group boxes
    // are found too.
    return client()->findChild<W*>(QString::fromLatin1(name));
  }
};

}  // namespace

class CalcWindowTest : public QObject {
  Q_OBJECT

 private:
  // A fresh fixture per test collects messages and beeps in place of real dialogs.
  // desktopMessageBoxesCarryTheApplicationTitle resets it to get the real boxes back.
  std::unique_ptr<GuiFixture> fx;
  // This is not owned by the test: the window lives in the fixture's MDI area and goes away when
  // the fixture is reset.
  ProbeWindow* window = nullptr;

  // The window becomes an MDI subwindow before it is shown. memoSizing uses this to open a second
  // window with a changed layout next to the one from init.
  ProbeWindow* open(const CalcWindowLayout& layout = kProbeLayout) {
    auto* w = new ProbeWindow(layout);
    fx->mdiArea().addSubWindow(w);
    w->show();
    return w;
  }
  void calculate() { QTest::mouseClick(window->child<QPushButton>("Button1"), Qt::LeftButton); }

 private slots:
  // Each test starts with a new fixture and one window opened with kProbeLayout.
  void init() {
    fx = std::make_unique<GuiFixture>();
    window = open();
  }
  // Resetting the fixture must leave no top-level window behind; any leftover fails the test that
  // created it.
  void cleanup() {
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void createShowsTheStateAndTheMessages() {
    QCOMPARE(window->child<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    QCOMPARE(window->child<QComboBox>("Combo")->count(), 2);
    QCOMPARE(window->child<RadioGroupBox>("Units")->itemIndex(), 0);
    QCOMPARE(window->reportLines(), QStringList{QStringLiteral("нет ничего")});
    QCOMPARE(fx->messages.size(), 1u);
    QCOMPARE(fx->messages[0].text, QStringLiteral("created"));
    QVERIFY(fx->messages[0].kind == MessageKind::Information);
  }

  void titleBarHasNoButtons() {
    const Qt::WindowFlags flags = window->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
      QVERIFY(!flags.testFlag(hint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // Nor a system menu behind the caption: a right click there would open it and offer
    // to minimise or close the window past "Закрыть".
    QVERIFY(!window->systemMenu());
  }

  // "beeps" counts refused keys, one beep each. In "a 7b" the 'a', the space and the 'b' are
  // refused (3 beeps) and only "7" is kept.
  void keyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a point beeps") << "12.5"
                                   << "125" << 1;
    QTest::newRow("a minus beeps") << "-3"
                                   << "3" << 1;
    QTest::newRow("the comma passes") << "1,5"
                                      << "1,5" << 0;
    QTest::newRow("letters and spaces") << "a 7b"
                                        << "7" << 3;
  }
  // The field holds "1" from the state, so it is cleared first.
  void keyFilter() {
    QFETCH(QString, typed);
    auto* edit = window->child<QLineEdit>("Edit1");
    edit->clear();
    QTest::keyClicks(edit, typed);
    QFETCH(QString, text);
    QCOMPARE(edit->text(), text);
    QFETCH(int, beeps);
    QCOMPARE(fx->beeps, beeps);
  }

  // setText leaves the cursor at the end. Backspace gives "12", Home then Delete give "2", and
  // none of these beep. Return beeps because the filter refuses '\r'.
  void keysThatTypeNothingAndPastePass() {
    auto* edit = window->child<QLineEdit>("Edit1");
    edit->setText(QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QCOMPARE(fx->beeps, 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fx->beeps, 1);
    // Pasted text meets the number syntax only when "Расчет" converts it.
    QGuiApplication::clipboard()->setText(QStringLiteral("x.5"));
    // The paste skips the key filter: "x.5" goes in whole and no beep is added.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("2x.5"));
    QCOMPARE(fx->beeps, 1);
  }

  void unfilteredFieldTakesAnyCharacter() {
    auto* edit = window->child<QLineEdit>("NameEdit");
    QTest::keyClicks(edit, QStringLiteral("Plate 1.5-x"));
    QCOMPARE(edit->text(), QStringLiteral("Plate 1.5-x"));
    QCOMPARE(fx->beeps, 0);
  }

  // This checks the filter's static rule directly: digits and backspace always pass, and only the
  // given separator passes, never the other one.
  void filterFollowsTheLocaleSeparator_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("admitted");
    QTest::newRow("comma under comma") << ","
                                       << "," << true;
    QTest::newRow("point under comma") << "."
                                       << "," << false;
    QTest::newRow("point under point") << "."
                                       << "." << true;
    QTest::newRow("comma under point") << ","
                                       << "." << false;
    QTest::newRow("digit") << "0"
                           << "." << true;
    QTest::newRow("backspace") << "\b"
                               << "," << true;
    QTest::newRow("carriage return") << "\r"
                                     << "," << false;
  }
  void filterFollowsTheLocaleSeparator() {
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    QFETCH(bool, admitted);
    QCOMPARE(NumericKeyFilter::admits(typed, separator), admitted);
  }

  // The memo width is outerWidth - memoOffset, at least 360. Its height is clientHeight - 85, at
  // least 450. For example, 900 - 385 = 515 and 700 - 85 = 615. With a width of 600, 215 is raised
  // to 360. With 500 high, 415 is raised to 450.
  void memoSizing_data() {
    QTest::addColumn<int>("memoOffset");
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<QSize>("memo");
    QTest::newRow("900 wide") << 385 << 900 << 700 << QSize(515, 615);
    QTest::newRow("600 wide: minimum width") << 385 << 600 << 700 << QSize(360, 615);
    QTest::newRow("client 500 high: minimum height") << 385 << 900 << 500 << QSize(515, 450);
    QTest::newRow("thermal offset") << 455 << 900 << 535 << QSize(445, 450);
  }
  void memoSizing() {
    QFETCH(int, memoOffset);
    CalcWindowLayout layout = kProbeLayout;
    layout.memoWidthOffset = memoOffset;
    ProbeWindow* w = open(layout);
    // resize takes the outer size, so the frame height is added back to hit the wanted client
    // height exactly.
    const int frameHeight = w->height() - w->clientHeight();
    QFETCH(int, outerWidth);
    QFETCH(int, clientHeight);
    w->resize(outerWidth, clientHeight + frameHeight);
    QFETCH(QSize, memo);
    QCOMPARE(w->memo()->size(), memo);
    // Resizing moves nothing: the memo keeps the layout's left and top.
    QCOMPARE(w->memo()->pos(), QPoint(272, 28));
  }

  void memoSizedWhenOpened() {
    // At opening, the layout's 760 wide gives 760 - 385 = 375.
    QCOMPARE(window->memo()->width(), 760 - 385);
    QCOMPARE(window->memo()->height(), std::max(450, window->clientHeight() - 85));
  }

  void calculateReplacesTheMemo() {
    // Typed after the state's "1" this makes "1,5", so the sum is 1.5 + 2 = 3.5. The kBlankLine
    // shows as a single space.
    QTest::keyClicks(window->child<QLineEdit>("Edit1"), QStringLiteral(",5"));
    calculate();
    QCOMPARE(window->reportLines(),
             (QStringList{QStringLiteral("sum: 3,5 m"), QStringLiteral(" ")}));
    // A successful calculation adds no message.
    QVERIFY(fx->messages.size() == 1);  // only the one of create
  }

  // Both conversion failures leave the memo as it was: first the initial line, then the report
  // from a successful run. Each failure reports exactly one Error message quoting the field text.
  void failingFieldLeavesTheMemoAsItWas() {
    fx->messages.clear();
    auto* second = window->child<QLineEdit>("Edit2");
    second->clear();
    calculate();
    QCOMPARE(window->reportLines(), QStringList{QStringLiteral("нет ничего")});
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Error);
    QCOMPARE(fx->messages[0].text, QStringLiteral("'' is not a valid floating point value."));

    second->setText(QStringLiteral("4"));
    calculate();
    const QStringList report = window->reportLines();
    second->setText(QStringLiteral("1,2,3"));
    calculate();
    QCOMPARE(window->reportLines(), report);
    QCOMPARE(fx->messages.back().text,
             QStringLiteral("'1,2,3' is not a valid floating point value."));
  }

  // The logic_error's text still reaches the messages, and the memo is left unchanged.
  void unexpectedExceptionStaysInTheHandler() {
    window->child<QLineEdit>("Edit1")->setText(QStringLiteral("999"));
    calculate();
    QCOMPARE(fx->messages.back().text, QStringLiteral("unexpected"));
    QCOMPARE(window->reportLines(), QStringList{QStringLiteral("нет ничего")});
  }

  void userPickRunsTheChangeHandler() {
    auto* combo = window->child<QComboBox>("Combo");
    auto* second = window->child<QLineEdit>("Edit2");
    window->child<QLineEdit>("Edit1")->setText(QStringLiteral("7"));
    // A key press in the combo is a user pick: it moves to index 1 and calls changed("Combo").
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(window->probe().changes, std::vector<std::string>{"Combo"});
    QVERIFY(!second->isEnabled());
    // The typed text was taken into the state before the handler and survives the push.
    QCOMPARE(window->child<QLineEdit>("Edit1")->text(), QStringLiteral("7"));

    auto* units = window->child<RadioGroupBox>("Units");
    // Picking centimetres gives "sum: 7 cm": 7 from Edit1 plus 0 from the disabled Edit2.
    QTest::mouseClick(units->findChildren<QRadioButton*>().at(1), Qt::LeftButton);
    QCOMPARE(window->probe().changes, (std::vector<std::string>{"Combo", "Units"}));
    calculate();
    QCOMPARE(window->reportLines().first(), QStringLiteral("sum: 7 cm"));
  }

  // A list whose items change with a pick elsewhere shows the new ones, long or short, and
  // keeps its pick; the user's pick in the long list reaches the state.
  void aListShowsItsItemsWheneverTheyChange() {
    auto* combo = window->child<QComboBox>("Combo");
    const auto units = window->child<RadioGroupBox>("Units")->findChildren<QRadioButton*>();
    // Pick "first only" first, so the clamp and the kept pick can both be seen when the lists
    // switch.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::mouseClick(units.at(1), Qt::LeftButton);
    QCOMPARE(combo->count(), 60);
    QCOMPARE(combo->itemText(1), QStringLiteral("first only"));
    QCOMPARE(combo->itemText(59), QStringLiteral("пункт 59"));
    QCOMPARE(combo->currentIndex(), 1);
    // End selects the last of the 60 items, and the user's pick is written to the state as index
    // 59.
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(window->probe().state().index("Combo"), 59);
    QCOMPARE(combo->currentText(), QStringLiteral("пункт 59"));
    // Back to metres, the clamp turns 59 into 1.
    QTest::mouseClick(units.at(0), Qt::LeftButton);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("first only"));
    QTest::mouseClick(units.at(1), Qt::LeftButton);
    QCOMPARE(combo->count(), 60);
    // The pick is 1, not 59: the state kept the clamped index.
    QCOMPARE(combo->currentIndex(), 1);
  }

  void desktopMessageBoxesCarryTheApplicationTitle() {
    // Without the fixture, showError and showInformation open real modal QMessageBox dialogs.
    fx.reset();  // the real boxes
    struct Seen {
      QString title, text;
      QMessageBox::Icon icon;
    };
    std::vector<Seen> seen;
    for (MessageKind kind : {MessageKind::Error, MessageKind::Information}) {
      // The box is modal: look at it from inside its own event loop, then press OK.
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          seen.push_back({box->windowTitle(), box->text(), box->icon()});
          box->button(QMessageBox::Ok)->click();
        }
      });
      if (kind == MessageKind::Error)
        showError(QStringLiteral("Floating point overflow."));
      else
        showInformation(QStringLiteral("Не найден файл региональных параметров"));
    }
    // The fixture is back before any check can fail, so cleanup still finds one to reset.
    fx = std::make_unique<GuiFixture>();
    QCOMPARE(seen.size(), 2u);
    QCOMPARE(seen[0].title, QStringLiteral("Расчет ТАЛВИРОН"));
    // Errors show the Critical icon; information boxes show no icon.
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(seen[1].title, QStringLiteral("Расчет ТАЛВИРОН"));
    QCOMPARE(seen[1].icon, QMessageBox::NoIcon);
  }

  void messageBoxShowsTheFieldAsTyped() {
    restoreDesktopUiServices();  // the real box; the fixture puts its own back at the end
    window->child<QLineEdit>("Edit1")->setText(QStringLiteral("<b>12</b>"));  // pasted
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
      }
    });
    calculate();
    QCOMPARE(text, QStringLiteral("'<b>12</b>' is not a valid floating point value."));
    // The field text is shown as plain text, so markup pasted into a field appears literally.
    QCOMPARE(format, Qt::PlainText);  // not a bold "12"
  }

  void closeButtonClosesAndReports() {
    QSignalSpy closed(window, &CalcWindow::closed);
    QPointer<ProbeWindow> alive(window);
    // A close request that does not come from the "Закрыть" button is refused and emits nothing.
    window->close();  // not "Закрыть": refused
    QVERIFY(window->isVisible());
    QCOMPARE(closed.count(), 0);
    QTest::mouseClick(window->child<QPushButton>("CloseButton"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // The window is deleted later, through a deferred delete, so posted deletions are flushed
    // before checking that the pointer and the subwindow are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
    QVERIFY(fx->mdiArea().subWindowList().size() == 0);
  }
};

QTEST_MAIN(CalcWindowTest)
#include "calc_window_test.moc"
