// The moisture window as a user drives it: the construction it is handed shown row by row,
// the data's values beside the fields that take none, typed values through the keys,
// "Расчет" with the core's report of the construction as it stands at that moment, a refusal
// that keeps the report, and a printout whose long lines stay on the page whole.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include "calc/moisture_form.h"
#include "frame/user_action.h"
#include "gui/gui_fixture.h"
#include "support/moisture_project.h"
#include "windows/moisture_window.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;
using namespace roofcalc::moisture_controls;

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

class MoistureWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  MoistureWindow* window = nullptr;
  // The core's model of the same window, driven alike.
  std::unique_ptr<MoistureForm> core;
  WindowDriver ui;
  // What the thermal window of the project holds when the window asks: the screed's thickness.
  QString screed = QStringLiteral("20");

  void handOver(MoistureForm& form) const {
    auto thermal = check::testProjectThermalWindow(form.separator());
    (void)applyUserAction(*thermal,
                          {thermal_controls::layerRows[1].thickness, screed.toStdString()});
    form.takeConstruction(*thermal, ConstructionOrigin::OpenWindow);
  }
  void open() {
    window = new MoistureWindow(fx->dataFolders());
    fx->mdiArea().addSubWindow(window);
    window->show();
    window->setConstructionSource([this](MoistureForm& form) { handOver(form); });
    window->refreshConstruction();
    core = std::make_unique<MoistureForm>(",");
    Messages messages;
    core->create(fx->dataFolders(), messages);
    handOver(*core);
    ui = {window, core.get()};
  }
  std::string failureOfTheCore() const {
    try {
      core->calculate();
    } catch (const CalcError& e) {
      return e.what();
    }
    return "no failure";
  }
  void typeTheProjectsValues() {
    const std::pair<std::string_view, const char*> typed[] = {
        {layerRows[1].permeability, "0,05"},
        {layerRows[1].density, "35"},
        {layerRows[1].increment, "25"},
        {layerRows[kBoardRow].permeability, "0,3"},
        {layerRows[kBoardRow].density, "150"},
        {layerRows[kBoardRow].increment, "3"},
        {HumidityEdit, "60"},
    };
    for (const auto& [field, text] : typed) ui.retype(field, QString::fromUtf8(text));
    ui.pick(Membrane.list, ui.child<QComboBox>(Membrane.list)->count() - 1);  // a typed Sd
    ui.retype(Membrane.value, QStringLiteral("15"));
  }

 private slots:
  void init() {
    screed = QStringLiteral("20");
    fx = std::make_unique<GuiFixture>();
    fx->useShippedDataFolder();
  }
  void cleanup() {
    ui = {};
    core.reset();
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void showsTheConstructionItIsHanded() {
    open();
    QVERIFY(fx->messages.empty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Влагозащита покрытия"));
    QCOMPARE(ui.child<QPlainTextEdit>(ConstructionMemo)->toPlainText(),
             q(core->state().at(ConstructionMemo).items[0]) + u'\n' +
                 q(core->state().at(ConstructionMemo).items[1]) + u'\n' +
                 q(core->state().at(ConstructionMemo).items[2]));
    const QString captions[] = {QStringLiteral("Железобетон (2500), 200 мм"),
                                QStringLiteral("Плита ПИР, 20 мм"),
                                {},
                                {},
                                {},
                                QStringLiteral("утеплитель (тип Н2 или Н1), 50 мм")};
    for (int i = 0; i < 6; ++i) {
      auto* label = ui.child<QLabel>(QStringLiteral("RowLabel%1").arg(i + 1));
      QCOMPARE(label->toolTip(), captions[i]);
      QCOMPARE(label->isVisibleTo(window), !captions[i].isEmpty());
      QCOMPARE(
          ui.child<QLineEdit>(layerRows[static_cast<size_t>(i)].permeability)->isVisibleTo(window),
          !captions[i].isEmpty());
    }
    // The slab's values are the data's: shown, not typed, not typeable.
    auto* slab = ui.child<QLineEdit>(layerRows[0].permeability);
    QVERIFY(!slab->isEnabled());
    QCOMPARE(slab->text(), QString());
    QCOMPARE(slab->placeholderText(), QStringLiteral("0,03"));
    QCOMPARE(ui.child<QLineEdit>(layerRows[0].density)->placeholderText(), QStringLiteral("2500"));
    QVERIFY(ui.child<QLineEdit>(layerRows[1].permeability)->isEnabled());
    QVERIFY(ui.child<QLineEdit>(HumidityEdit)->isEnabled());  // an industrial building
    QVERIFY(!ui.child<QLineEdit>(Barrier.value)->isEnabled());
  }

  void calculatesTheConstructionAsItStandsWhenPressed() {
    open();
    typeTheProjectsValues();
    ui.click("Button2");
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    const ReportLines first = core->calculate();
    QCOMPARE(window->reportLines(), reportText(first));

    // The screed made thicker in the thermal window meanwhile: the next press checks that.
    screed = QStringLiteral("60");
    handOver(*core);
    ui.click("Button2");
    const ReportLines second = core->calculate();
    QVERIFY(second != first);
    QCOMPARE(window->reportLines(), reportText(second));
    QCOMPARE(ui.child<QLabel>("RowLabel2")->toolTip(), QStringLiteral("Плита ПИР, 60 мм"));

    // A μ taken away: the message names the layer and the report stays.
    ui.retype(layerRows[1].permeability, QString());
    ui.click("Button2");
    QCOMPARE(fx->messages.size(), 1u);
    QCOMPARE(fx->messages[0].text, q(failureOfTheCore()));
    QCOMPARE(window->reportLines(), reportText(second));
  }

  void printsLongLinesWholeWithinThePage() {
    open();
    typeTheProjectsValues();
    ui.click("Button2");
    const QStringList report = window->reportLines();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("moisture.pdf"));
    fx->printDialog = [&](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(path);
      return true;
    };
    ui.click("Button3");
    QVERIFY(fx->messages.empty());
    const auto pdf = testing::readPdfText(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    // Every word of the report is printed, in order, and none reaches into the right margin
    // (15 mm, 42,5 pt, as the left one).
    QStringList printed, expected;
    for (const auto& w : pdf.words) {
      printed << w.text;
      QVERIFY2(w.xMax <= pdf.pages[static_cast<size_t>(w.page - 1)].width() - 42,
               qPrintable(w.text));
    }
    for (const QString& line : report) expected << line.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(printed, expected);
  }
};

QTEST_MAIN(MoistureWindowTest)
#include "moisture_window_test.moc"
