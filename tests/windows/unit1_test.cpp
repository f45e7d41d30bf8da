// The fastener window as a user drives it: the defaults, "Расчет" with the core's report,
// failing fields, the "i" buttons, a missing wind.txt and printing.

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "calc/fastener_form.h"
#include "frame/qt/radio_group_box.h"
#include "gui/gui_fixture.h"
#include "windows/Helpunit.h"
#include "windows/Info1unit.h"
#include "windows/Unit1.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;
using namespace roofcalc::fastener_controls;

// Drives the fastener window TForm1 through the fixture, and builds a FastenerForm core in the
// test that compares reports.
class Unit1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  // Not owned, because the MDI area holds the window.
  TForm1* form1 = nullptr;
  WindowDriver ui;

  void open() {
    form1 = new TForm1(fx->dataFolders());
    // No core model is set, so the driver changes only the window unless a test sets ui.model.
    ui = {form1, nullptr};
    fx->mdiArea().addSubWindow(form1);
    form1->show();
  }
  static QStringList toQt(const ReportLines& lines) {
    QStringList list;
    for (const auto& l : lines) list << QString::fromStdString(l);
    return list;
  }

 private slots:
  void init() {
    fx = std::make_unique<GuiFixture>();
    // Each test starts with a copy of the shipped wind.txt, so the region list is filled;
    // missingWindFileStillOpens replaces the folder before opening.
    fx->useDataFolder({{QStringLiteral("wind.txt"), GuiFixture::shippedWindFile()}});
  }
  void cleanup() {
    // Destroying the fixture takes the MDI area and the window with it; leftoverWindows() then
    // checks that none remain.
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void opensWithTheDefaults() {
    open();
    QVERIFY(fx->messages.empty());
    const std::pair<std::string_view, const char*> texts[] = {
        {Edit1, "60"}, {Edit7, "1,2"}, {Edit4, "150"}, {Edit2, "30"},
        {Edit5, "10"}, {Edit6, "15"},  {Edit3, "5"}};
    for (const auto& [name, text] : texts)
      QCOMPARE(ui.child<QLineEdit>(name)->text(), QString::fromUtf8(text));
    QCOMPARE(ui.child<QComboBox>(Membrana1ComboBox)->currentText(), QStringLiteral("2.0 м"));
    QCOMPARE(ui.child<QComboBox>(Membrana2ComboBox)->currentText(), QStringLiteral("1.5 м"));
    auto* regions = ui.child<QComboBox>(RegionComboBox);
    // Eight regions, read from the shipped wind.txt, with the one at index 1 selected on opening.
    QCOMPARE(regions->count(), 8);
    QCOMPARE(regions->currentIndex(), 1);
    QCOMPARE(regions->currentText(), QStringLiteral("I"));
    auto* units = ui.child<RadioGroupBox>(RadioGroup2);
    QCOMPARE(units->items(),
             (QStringList{QStringLiteral("Fkp, кгс/5см"), QStringLiteral("Fмпа, МПа")}));
    // Index 0 is "Fkp, кгс/5см".
    QCOMPARE(units->itemIndex(), 0);
    QVERIFY(ui.child<QRadioButton>(RadioButton1)->isChecked());
    QCOMPARE(ui.child<QRadioButton>(RadioButton1)->text(), QStringLiteral("А"));
    QCOMPARE(form1->reportLines(), QStringList{QStringLiteral("нет ничего")});
    QCOMPARE(form1->windowTitle(),
             QStringLiteral("Расчет необходимого количества крепежа KORVANT"));
  }

  void calculateShowsTheCoreReport_data() {
    QTest::addColumn<bool>("changeInputs");
    QTest::newRow("defaults") << false;
    QTest::newRow("every input changed") << true;
  }
  void calculateShowsTheCoreReport() {
    open();
    // A core model on the same folder, so it reads the same wind.txt; its calculate() gives the
    // expected report.
    FastenerForm core(",");
    Messages messages;
    core.create(fx->dataFolders(), messages);
    QFETCH(bool, changeInputs);
    if (changeInputs) {
      // Each control as a user changes it, and the same in the core's model.
      ui.model = &core;
      const std::pair<std::string_view, const char*> texts[] = {
          {Edit1, "4,5"}, {Edit7, "1,5"}, {Edit4, "72"}, {Edit2, "18,5"},
          {Edit5, "3"},   {Edit6, "27"},  {Edit3, "7"}};
      for (const auto& [name, text] : texts) ui.retype(name, QString::fromUtf8(text));
      // Index 1 is "Fмпа, МПа".
      ui.pickRadio(RadioGroup2, 1);
      ui.pick(Membrana1ComboBox, 0);
      ui.pick(Membrana2ComboBox, 2);
      ui.pick(RegionComboBox, 5);
      ui.click(RadioButton3);
      // Cleared so the click below reaches only the window.
      ui.model = nullptr;
    }
    // Button1 is "Расчет".
    ui.click("Button1");
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    QCOMPARE(form1->reportLines(), toQt(core.calculate()));
  }

  void failingFieldLeavesTheMemo() {
    open();
    // An empty Edit3 fails the number conversion before any report is written.
    ui.retype(Edit3, QString());
    ui.click("Button1");
    QCOMPARE(form1->reportLines(), QStringList{QStringLiteral("нет ничего")});
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Error);
    QCOMPARE(fx->messages[0].text, QStringLiteral("'' is not a valid floating point value."));

    // "5" is Edit3's default, so this calculates the default case.
    ui.retype(Edit3, QStringLiteral("5"));
    ui.click("Button1");
    const QStringList report = form1->reportLines();
    QCOMPARE(report.size(), 37);  // the second shipped region: both zones limited
    // Pasted text is not filtered; the conversion refuses it.
    ui.child<QLineEdit>(Edit2)->setText(QStringLiteral("1,2,3"));
    ui.click("Button1");
    // The failure keeps the last good report.
    QCOMPARE(form1->reportLines(), report);
    // back() is the newest message, the one for the pasted text.
    QCOMPARE(fx->messages.back().text,
             QStringLiteral("'1,2,3' is not a valid floating point value."));
  }

  // The window shows its own dialogs, with nothing of the main program around it.
  void infoButtonsShowTheirDialogs() {
    open();
    ui.click("Button3");  // by the roof width
    ui.click("Button4");  // by the terrain types
    auto* scheme = form1->findChild<THelpForm*>();
    auto* terrain = form1->findChild<TInfo1Form*>();
    QVERIFY(scheme && terrain);
    // Recorded in click order, each dialog shown modally.
    QCOMPARE(fx->modalDialogs, (std::vector<QDialog*>{scheme, terrain}));
    // Neither dialog calculates anything.
    QCOMPARE(form1->reportLines(), QStringList{QStringLiteral("нет ничего")});
  }

  void missingWindFileStillOpens() {
    // Replaces init()'s folder with an empty one before the window opens.
    fx->useDataFolder({});
    open();
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Information);
    QCOMPARE(fx->messages[0].text, QStringLiteral("Не найден файл региональных параметров"));
    QVERIFY(form1->isVisible());
    // Without the file there are no regions, while the roll-width list still opens at index 2.
    QCOMPARE(ui.child<QComboBox>(RegionComboBox)->count(), 0);
    QCOMPARE(ui.child<QComboBox>(Membrana1ComboBox)->currentIndex(), 2);
    // Calculating with no regions gives a message and leaves the placeholder.
    ui.click("Button1");
    QCOMPARE(fx->messages.back().text,
             QStringLiteral("Нет данных о ветровых районах: файл wind.txt не найден или пуст."));
    QCOMPARE(form1->reportLines(), QStringList{QStringLiteral("нет ничего")});
  }

  void printsTheReportInPortrait() {
    open();
    ui.click("Button1");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fastener.pdf"));
    QStringList dialogs;
    fx->printDialog = [&](QPrintDialog& dialog) {
      // Records each dialog the window runs, by object name, which shows that it used its own
      // PrintDialog1, once.
      dialogs << dialog.objectName();
      // The user picks a PDF file and landscape.
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(path);
      // The landscape pick is the case under test: the printed page below is still taller than it
      // is wide.
      dialog.printer()->setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    ui.click("Button2");
    QCOMPARE(dialogs, QStringList{QStringLiteral("PrintDialog1")});
    const auto pdf = testing::readPdfText(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1u);
    QVERIFY(pdf.pages[0].height() > pdf.pages[0].width());
    QStringList firstLine;
    double top = -1;
    // Collects the words whose top lies within 1 point of the first word's top, which together
    // make the printed first line.
    for (const auto& w : pdf.words) {
      if (top < 0) top = w.yMin;
      if (std::abs(w.yMin - top) < 1) firstLine << w.text;
    }
    // simplified() collapses the report's runs of spaces to match the single spaces between the
    // PDF words.
    QCOMPARE(firstLine.join(u' '), form1->reportLines().first().simplified());

    // Cancelled: nothing printed.
    QFile::remove(path);
    fx->printDialog = [](QPrintDialog&) { return false; };
    ui.click("Button2");
    QVERIFY(!QFile::exists(path));
    QVERIFY(fx->messages.empty());

    // A file that cannot be written is reported, and nothing else happens.
    const QString unwritable = folder.filePath(QStringLiteral("no-such-folder/fastener.pdf"));
    fx->printDialog = [&](QPrintDialog& dialog) {
      // The format is not set here, because Qt's QPrinter switches to PDF by itself for a file
      // name ending in ".pdf".
      dialog.printer()->setOutputFileName(unwritable);
      return true;
    };
    const QStringList report = form1->reportLines();
    ui.click("Button2");
    // Exactly one message, since the earlier steps added none.
    QCOMPARE(fx->messages.size(), 1u);
    QCOMPARE(fx->messages[0].text, QStringLiteral("Не удалось записать файл %1.").arg(unwritable));
    // The failed print leaves the report as it was.
    QCOMPARE(form1->reportLines(), report);
  }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include serves the
// Q_OBJECT class defined in this file.
QTEST_MAIN(Unit1Test)
#include "unit1_test.moc"
