// The thermal window as a user drives it: the shipped data on opening, the layer rows through
// the core's model, "Расчет" with the core's report, failures that keep the report, missing data
// files, a city change, the list that drops down on typing, printing and closing.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "calc/thermal_form.h"
#include "gui/gui_fixture.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "windows/Unit3.h"

using namespace roofcalc;
using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;
using namespace roofcalc::thermal_controls;

namespace {

using DataFiles = std::vector<std::pair<QString, QByteArray>>;

// Builds the contents of a data folder from the shipped klimat.txt and materials.txt, adding each
// only when its flag is set and klimat.txt first; skippedRecordsAreToldOnce relies on files[0]
// being klimat.txt and files[1] being materials.txt.
DataFiles shippedData(bool climate, bool materials) {
  DataFiles files;
  if (climate)
    files.emplace_back(QStringLiteral("klimat.txt"),
                       GuiFixture::shippedFile(QStringLiteral("klimat.txt")));
  if (materials)
    files.emplace_back(QStringLiteral("materials.txt"),
                       GuiFixture::shippedFile(QStringLiteral("materials.txt")));
  return files;
}

// Reads the core's std::string as UTF-8.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QStringList toQt(const std::vector<std::string>& lines) {
  QStringList list;
  for (const auto& l : lines) list << q(l);
  return list;
}

}  // namespace

// Unlike the other window tests, open() here also builds the core model and sets it in the driver,
// so every pick, retype and typed key changes both, and compareFieldsWithCore or calculate() can
// check the window against the core at any step.
class Unit3Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  // Not owned, because the MDI area holds the window.
  TForm3* form3 = nullptr;
  // The core's model of the same window, created from the same folder and driven alike.
  std::unique_ptr<ThermalForm> core;
  // Drives the window and the core's model alike.
  WindowDriver ui;

  // The window is created and shown before the core, and the core's messages go to a local list,
  // so fx->messages holds the window's messages alone.
  void open() {
    form3 = new TForm3(fx->dataFolders());
    fx->mdiArea().addSubWindow(form3);
    form3->show();
    core = std::make_unique<ThermalForm>(",");
    Messages messages;
    core->create(fx->dataFolders(), messages);
    ui = {form3, core.get()};
  }
  // Every edit field of the window shows what the core's model holds.
  void compareFieldsWithCore() {
    // Only edit fields are compared, each in its text, enabled state and visibility; QVERIFY2
    // names the control that differs.
    for (const ControlState& c : core->state().controls()) {
      if (c.kind != ControlKind::Edit) continue;
      auto* edit = ui.child<QLineEdit>(q(c.name));
      QCOMPARE(edit->text(), q(c.text));
      QVERIFY2(edit->isEnabled() == c.enabled, c.name.c_str());
      QVERIFY2(edit->isHidden() == !c.visible, c.name.c_str());
    }
  }
  // Index of the first climate entry in the given zone, or -1 if there is none; tests use it as a
  // RegionCombo index, which holds while the combo lists cities in the order of climate().entries.
  int firstCityOfZone(int zone) const {
    const auto& entries = core->climate().entries;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].zone == zone) return static_cast<int>(i);
    return -1;
  }

 private slots:
  void init() {
    fx = std::make_unique<GuiFixture>();
    // Both shipped files are present unless a test replaces the folder before open().
    fx->useDataFolder(shippedData(true, true));
  }
  void cleanup() {
    // The driver points at the window and the core, so it is cleared, and the core destroyed,
    // before the fixture destroys the window.
    ui = {};
    core.reset();
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void opensWithTheShippedData() {
    open();
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    QCOMPARE(form3->windowTitle(), QStringLiteral("Теплотехнический расчет толщины плит ТАЛВИРОН"));

    auto* cities = ui.child<QComboBox>(RegionCombo);
    // More than one city, so another can be picked, and exactly as many as the core's names.
    QVERIFY(cities->count() > 1);
    QCOMPARE(cities->count(), static_cast<int>(core->climate().names.size()));
    QCOMPARE(cities->currentIndex(), 0);
    QCOMPARE(cities->currentText(), q(core->climate().names.front()));
    const std::pair<const char*, const char*> lists[] = {{"PomCombo", "жилое"},
                                                         {"OgrCombo", "наружная стена"},
                                                         {"TipCombo", "тип Н2 или Н1"},
                                                         {"TemCombo", "20"}};
    for (const auto& [name, text] : lists)
      QCOMPARE(ui.child<QComboBox>(name)->currentText(), QString::fromUtf8(text));
    // 16 temperatures.
    QCOMPARE(ui.child<QComboBox>(TemCombo)->count(), 16);

    const auto& catalogue = core->catalogue();
    QVERIFY(!catalogue.items.empty());
    for (const LayerRow& row : layerRows) {
      auto* list = ui.child<QComboBox>(row.material);
      // Two fixed entries come before the catalogue, index 0 "нет" and index 1 "Пользовательский",
      // so catalogue item k sits at list index k + 2.
      QCOMPARE(list->count(), 2 + static_cast<int>(catalogue.items.size()));
      QCOMPARE(list->currentIndex(), 0);
      QCOMPARE(list->itemText(1), QStringLiteral("Пользовательский"));
      QCOMPARE(list->itemText(2), q(catalogue.items.front()));
    }
    compareFieldsWithCore();
    // The fourth row opens with conductivity "100", its thickness disabled and its name field
    // hidden.
    QCOMPARE(ui.child<QLineEdit>(layerRows[3].conductivity)->text(), QStringLiteral("100"));
    QVERIFY(!ui.child<QLineEdit>(layerRows[3].thickness)->isEnabled());
    QVERIFY(ui.child<QLineEdit>(layerRows[3].name)->isHidden());

    QCOMPARE(form3->reportLines(), QStringList{QStringLiteral("нет ничего")});
    auto* materials = ui.child<QPlainTextEdit>(Memo2);
    QVERIFY(materials->isHidden());
    // The catalogue stays in the form's state; the hidden widget holds no copy of it.
    QVERIFY(materials->toPlainText().isEmpty());

    // The conductivity heading shows the Greek letter, whatever font has to draw it.
    auto* lambda = ui.child<QLabel>("Label8");
    // Passes either way: the text "l" in the Symbol font, or the letter λ itself.
    if (lambda->text() == QStringLiteral("l"))
      QCOMPARE(lambda->font().family(), QStringLiteral("Symbol"));
    else
      QCOMPARE(lambda->text(), QStringLiteral("λ"));
    QCOMPARE(lambda->font().pixelSize(), 13);
    QVERIFY(lambda->font().bold());
    // "MS Sans Serif" 10 pixels high, the bold headings 11.
    for (const char* name : {"Label19", "RegionCombo", "dEdit1", "Button2"})
      QCOMPARE(ui.child(name)->font().pixelSize(), 10);
    for (const char* name : {"Label17", "Label7"}) {
      QCOMPARE(ui.child(name)->font().pixelSize(), 11);
      QVERIFY(ui.child(name)->font().bold());
    }
    QCOMPARE(ui.child("Label17")->font().family(), QStringLiteral("MS Sans Serif"));
    // Hints only where the layout shows them.
    QCOMPARE(ui.child("Label17")->toolTip(), QStringLiteral("Выбор района строительства"));
    QCOMPARE(ui.child("Label1")->toolTip(), QString());
    QCOMPARE(ui.child("Label19")->toolTip(), QString());

    // The keyboard order of the layout.
    const QStringList order{"CloseButton", "Memo1",       "dEdit1",    "lamEdit1",  "Button2",
                            "Button3",     "RegionCombo", "PomCombo",  "OgrCombo",  "TipCombo",
                            "TemCombo",    "MatCombo1",   "dEdit2",    "lamEdit2",  "MatCombo2",
                            "dEdit3",      "lamEdit3",    "MatCombo3", "dEdit4",    "lamEdit4",
                            "MatCombo4",   "dEdit5",      "lamEdit5",  "MatCombo5", "NameEdit1",
                            "NameEdit2",   "NameEdit3",   "NameEdit4", "NameEdit5", "Memo2"};
    QStringList chain;
    // Walks the focus chain from CloseButton, keeping only the named widgets placed directly on
    // the client area; the walk stops when it comes round to CloseButton or once it has as many
    // names as expected.
    QWidget* w = ui.child("CloseButton");
    do {
      // The parent check drops widgets nested deeper or lying outside the client area.
      if (w->parentWidget() == form3->client() && order.contains(w->objectName()))
        chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != ui.child("CloseButton") && chain.size() < order.size());
    QCOMPARE(chain, order);
  }

  void rowFieldsFollowThePick() {
    open();
    ui.pick(layerRows[1].material, 1);  // "Пользовательский"
    compareFieldsWithCore();
    auto* name = ui.child<QLineEdit>(layerRows[1].name);
    auto* conductivity = ui.child<QLineEdit>(layerRows[1].conductivity);
    QVERIFY(name->isVisible() && name->isEnabled());
    QVERIFY(conductivity->isEnabled() && ui.child<QLineEdit>(layerRows[1].thickness)->isEnabled());
    // A user-defined row opens with conductivity "0".
    QCOMPARE(conductivity->text(), QStringLiteral("0"));
    QCOMPARE(name->toolTip(), QStringLiteral("Введите название материала"));

    // The conductivity goes through the key filter, the name does not.
    ui.retype(layerRows[1].conductivity, QStringLiteral("0.5"));
    // The point is refused with a beep, leaving "05".
    QCOMPARE(conductivity->text(), QStringLiteral("05"));
    QCOMPARE(fx->beeps, 1);
    ui.retype(layerRows[1].conductivity, QStringLiteral("-0,45"));
    // The minus sign is refused, which makes the second beep.
    QCOMPARE(conductivity->text(), QStringLiteral("0,45"));
    QCOMPARE(fx->beeps, 2);
    // Any character goes into the name field, and the beep count stays at 2.
    ui.typeKeys(layerRows[1].name, QStringLiteral("Пена-1.2 x"));
    QCOMPARE(name->text(), QStringLiteral("Пена-1.2 x"));
    QCOMPARE(fx->beeps, 2);

    ui.pick(layerRows[1].material, 3);  // a catalogue material
    compareFieldsWithCore();
    QVERIFY(name->isVisible() && !name->isEnabled() && !conductivity->isEnabled());
    // For a catalogue material, the name field shows that material's density and cannot be edited.
    QCOMPARE(name->text(), q(core->catalogue().atListIndex(3)->density));
    QCOMPARE(name->toolTip(), QStringLiteral("Плотность материала"));

    ui.pick(layerRows[1].material, 0);  // "нет": the texts stay
    compareFieldsWithCore();
    QVERIFY(name->isHidden() && !conductivity->isEnabled());
    // The picks raised no beep and no message.
    QCOMPARE(fx->beeps, 2);
    QVERIFY(fx->messages.empty());
  }

  void cityChangeFollowsTheZone() {
    open();
    // Indexes of the first cities of zones 0 and 1; the test needs both zones in the shipped
    // klimat.txt.
    const int zoneA = firstCityOfZone(0);
    const int zoneB = firstCityOfZone(1);
    QVERIFY(zoneA >= 0 && zoneB >= 0);
    ui.pick(RegionCombo, zoneB);
    // Row 0 takes the first catalogue item, row 1 a user value.
    ui.pick(layerRows[0].material, 2);
    ui.pick(layerRows[1].material, 1);
    ui.retype(layerRows[1].conductivity, QStringLiteral("0,3"));
    const Material& material = *core->catalogue().atListIndex(2);
    // Under the zone-1 city, the catalogue row shows conductivityB.
    QCOMPARE(ui.child<QLineEdit>(layerRows[0].conductivity)->text(), q(material.conductivityB));

    ui.pick(RegionCombo, zoneA);
    // Back in zone 0, the catalogue row shows conductivityA, while the user's value and the
    // unpicked row's default stay as they were.
    QCOMPARE(ui.child<QLineEdit>(layerRows[0].conductivity)->text(), q(material.conductivityA));
    QCOMPARE(ui.child<QLineEdit>(layerRows[1].conductivity)->text(), QStringLiteral("0,3"));
    QCOMPARE(ui.child<QLineEdit>(layerRows[2].conductivity)->text(), QStringLiteral("100"));
    compareFieldsWithCore();
  }

  void calculateShowsTheCoreReport() {
    open();
    // One pick on every list, so the report covers non-default choices.
    ui.pick(RegionCombo, 3);
    ui.pick(PomCombo, 1);
    ui.pick(OgrCombo, 1);
    ui.pick(TipCombo, 1);
    ui.pick(TemCombo, 8);
    ui.pick(layerRows[0].material, 2);
    ui.retype(layerRows[0].thickness, QStringLiteral("200"));
    ui.pick(layerRows[2].material, 1);
    ui.typeKeys(layerRows[2].name, QStringLiteral("Засыпка"));
    ui.retype(layerRows[2].conductivity, QStringLiteral("0,5"));
    // "080" is kept as typed, since the report echoes the field's text rather than a reformatted
    // number.
    ui.retype(layerRows[2].thickness, QStringLiteral("080"));
    ui.click("Button2");
    QVERIFY2(fx->messages.empty(), fx->messages.empty() ? "" : qPrintable(fx->messages[0].text));
    const QStringList report = form3->reportLines();
    QCOMPARE(report, toQt(core->calculate()));
    QCOMPARE(report.size(), 31);  // 22 fixed lines, 3 for each of two rows, 3 for the thickness
    QVERIFY(report.contains(QStringLiteral("толщина:  080 мм")));
  }

  void aPickKeepsTheReportWhereTheUserScrolledIt() {
    open();
    for (size_t row = 0; row < 4; ++row) ui.pick(layerRows[row].material, 2);
    ui.click("Button2");  // a report longer than the memo
    QScrollBar* bar = ui.child<QPlainTextEdit>(Memo1)->verticalScrollBar();
    // A positive scroll range shows that the report overflows the memo.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // A pick in the fifth row must leave the scroll position where the user set it.
    ui.pick(layerRows[4].material, 1);
    QCOMPARE(bar->value(), bar->maximum());
  }

  void failedCalculationKeepsTheReport() {
    open();
    ui.click("Button2");
    const QStringList report = form3->reportLines();
    QCOMPARE(report.size(), 25);  // no row chosen: 22 fixed lines and 3 for the thickness
    QVERIFY(fx->messages.empty());

    ui.pick(layerRows[3].material, 1);  // left at its conductivity "0"
    ui.click("Button2");
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Error);
    // The failure keeps the earlier report.
    QCOMPARE(fx->messages[0].text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(form3->reportLines(), report);

    ui.retype(layerRows[3].conductivity, QStringLiteral("0,5"));
    // With the conductivity now valid, the emptied thickness makes the next failure the conversion
    // of ''.
    ui.retype(layerRows[3].thickness, QString());
    ui.click("Button2");
    // back() is the newest message.
    QCOMPARE(fx->messages.back().text, QStringLiteral("'' is not a valid floating point value."));
    QCOMPARE(form3->reportLines(), report);
  }

  void missingDataFileStillOpens_data() {
    QTest::addColumn<bool>("climate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("calculation");  // the message of "Расчет", empty when it works
    QTest::newRow("no klimat.txt") << false << "Не найден файл климатических параметров"
                                   << "Нет данных о городах: файл klimat.txt не найден или пуст.";
    // Rows with no selected item take part with their field texts.
    QTest::newRow("no materials.txt") << true << "Не найден файл материалов" << QString();
  }
  void missingDataFileStillOpens() {
    QFETCH(bool, climate);
    // Exactly one of the two files is present.
    fx->useDataFolder(shippedData(climate, !climate));
    open();
    QFETCH(QString, message);
    QCOMPARE(fx->messages.size(), 1u);
    QVERIFY(fx->messages[0].kind == MessageKind::Information);
    QCOMPARE(fx->messages[0].text, message);
    QVERIFY(form3->isVisible());
    auto* cities = ui.child<QComboBox>(RegionCombo);
    QCOMPARE(cities->count(), static_cast<int>(core->climate().names.size()));
    // With no cities nothing is selected, hence -1.
    QCOMPARE(cities->currentIndex(), climate ? 0 : -1);
    for (const LayerRow& row : layerRows) {
      auto* list = ui.child<QComboBox>(row.material);
      // In both rows, the material lists hold only the two fixed entries, with nothing selected.
      QCOMPARE(list->count(), 2);
      QCOMPARE(list->currentIndex(), -1);
    }
    // The temperature list opens at "20" with either file missing.
    QCOMPARE(ui.child<QComboBox>(TemCombo)->currentText(), QStringLiteral("20"));

    ui.click("Button2");
    QFETCH(QString, calculation);
    // An empty calculation message means "Расчет" works and adds no message, so the core's report
    // must show; otherwise the newest message is the expected one and the placeholder stays.
    if (calculation.isEmpty()) {
      QCOMPARE(fx->messages.size(), 1u);
      QCOMPARE(form3->reportLines(), toQt(core->calculate()));
    } else {
      QCOMPARE(fx->messages.back().text, calculation);
      QCOMPARE(form3->reportLines(), QStringList{QStringLiteral("нет ничего")});
    }
  }

  // A user's edit that the reading passed over is told once, in one box after the window's
  // own messages, whichever files it is in; the lists show what was read.
  void skippedRecordsAreToldOnce_data() {
    QTest::addColumn<bool>("materials");
    QTest::addColumn<QStringList>("messages");
    // The klimat.txt part of the box, shared by both rows.
    const QString skipped = QStringLiteral(
        "Не прочитаны и пропущены записи файлов данных:\n"
        "klimat.txt, запись 84 (строка 84): неполная запись в конце файла (полей: 3 из 5).");
    // With both files present, one box names the skipped record of each.
    QTest::newRow("both files")
        << true
        << QStringList{skipped + QStringLiteral("\nmaterials.txt, запись 35 (строки 69–70): "
                                                "неполная строка значений (значений: 2 из 3).")};
    // Without materials.txt, its "not found" message comes first and the skipped klimat.txt record
    // follows in its own box.
    QTest::newRow("no materials.txt")
        << false << QStringList{QStringLiteral("Не найден файл материалов"), skipped};
  }
  void skippedRecordsAreToldOnce() {
    QFETCH(bool, materials);
    QFETCH(QStringList, messages);
    DataFiles files = shippedData(true, materials);
    files[0].second += QByteArray("\xD2\xE2\xE5\xF0\xFC  1 -29\r\n");  // "Тверь" cut short
    if (materials) files[1].second += QByteArray("\xCD\xEE\xE2\xFB\xE9\r\n0,5 0,6\r\n");
    fx->useDataFolder(files);
    open();
    // Every message raised on opening must be an information box; they are collected in order.
    QStringList shown;
    for (const auto& m : fx->messages) {
      QVERIFY(m.kind == MessageKind::Information);
      shown << m.text;
    }
    QCOMPARE(shown, messages);
    QCOMPARE(ui.child<QComboBox>(RegionCombo)->count(),
             static_cast<int>(core->climate().names.size()));
    // 83 cities are listed, and the cut-short record is not among them.
    QCOMPARE(ui.child<QComboBox>(RegionCombo)->count(), 83);
    // 36 is the 2 fixed entries plus the catalogue read, despite the skipped record; without
    // materials.txt there are only the 2.
    QCOMPARE(ui.child<QComboBox>(layerRows[0].material)->count(), materials ? 36 : 2);
    ui.click("Button2");
    // Calculating adds no message, so the skipped records are told on opening only.
    QCOMPARE(fx->messages.size(), static_cast<size_t>(messages.size()));
  }

  void typingDropsTheThirdListDown() {
    open();
    auto* third = ui.child<QComboBox>(layerRows[2].material);
    // Typing a letter into the third material list opens its popup.
    ui.typeKeys(layerRows[2].material, QStringLiteral("П"));
    QVERIFY(third->view()->isVisible());
    // It drops down from the field's bottom edge rather than over the field.
    QVERIFY(third->view()->window()->geometry().top() >=
            third->mapToGlobal(QPoint(0, third->height() - 1)).y());
    // The open list shows eight items at a time and every material name whole.
    QCOMPARE(third->maxVisibleItems(), 8);
    // The widest item text, measured in the view's font, must fit the viewport's width.
    int longest = 0;
    for (int i = 0; i < third->count(); ++i)
      longest =
          std::max(longest, third->view()->fontMetrics().horizontalAdvance(third->itemText(i)));
    QVERIFY(third->view()->viewport()->width() >= longest);
    // The typed letter looks in the open list; the pick is made when the user confirms it.
    QCOMPARE(third->view()->currentIndex().row(), 1);
    QCOMPARE(third->currentIndex(), 0);
    QVERIFY(!ui.child<QLineEdit>(layerRows[2].conductivity)->isEnabled());
    // Return confirms the highlighted row 1, "Пользовательский", which enables its conductivity at
    // "0".
    QTest::keyClick(third->view(), Qt::Key_Return);
    QVERIFY(!third->view()->isVisible());
    QCOMPARE(third->currentIndex(), 1);
    QVERIFY(ui.child<QLineEdit>(layerRows[2].conductivity)->isEnabled());
    QCOMPARE(ui.child<QLineEdit>(layerRows[2].conductivity)->text(), QStringLiteral("0"));

    // The other lists keep the plain behaviour.
    auto* first = ui.child<QComboBox>(layerRows[0].material);
    // The same letter typed into the first list opens nothing.
    ui.typeKeys(layerRows[0].material, QStringLiteral("П"));
    QVERIFY(!first->view()->isVisible());
  }

  void printsThirtySixLinesAPage() {
    open();
    // Every row takes the first catalogue item, which gives a 40-line report.
    for (const LayerRow& row : layerRows) ui.pick(row.material, 2);
    ui.click("Button2");
    const QStringList report = form3->reportLines();
    QCOMPARE(report.size(), 40);  // 22 fixed lines, 3 for each row, 3 for the thickness
    QVERIFY(!report[36].trimmed().isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("thermal.pdf"));
    fx->printDialog = [&](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(path);
      return true;
    };
    ui.click("Button3");
    QVERIFY(fx->messages.empty());
    const auto pdf = testing::readPdfText(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 2u);
    QStringList secondPage;
    for (const auto& w : pdf.words)
      if (w.page == 2) secondPage << w.text;
    QVERIFY(!secondPage.isEmpty());
    QCOMPARE(secondPage.first(), report[36].split(u' ', Qt::SkipEmptyParts).first());
  }

  void openedAndClosedFromTheMenu() {
    // Builds the program's main window on the fixture's folders.
    ApplicationWindows app(fx->dataFolders());
    app.mainForm->show();
    // The menu action with object name "N31" opens the thermal window, and the action stays
    // disabled while that window is open.
    auto* entry = app.mainForm->findChild<QAction*>(QStringLiteral("N31"));
    entry->trigger();
    QVERIFY(!entry->isEnabled());
    QCOMPARE(app.mainForm->mdiArea()->subWindowList().size(), 1);
    // The MDI area's sub window is the TForm3 itself.
    form3 = qobject_cast<TForm3*>(app.mainForm->mdiArea()->subWindowList().first());
    QVERIFY(form3);
    ui = {form3, nullptr};
    QVERIFY(fx->messages.empty());
    ui.click("Button2");
    // With no rows chosen, the report has 25 lines.
    QCOMPARE(form3->reportLines().size(), 25);
    ui.click("CloseButton");
    // Runs the deferred deletion so the window is gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the window re-enables the menu entry and leaves the MDI area empty.
    QVERIFY(entry->isEnabled());
    QVERIFY(app.mainForm->mdiArea()->subWindowList().isEmpty());
  }
};

// QTEST_MAIN creates the application and runs each private slot for each of its data rows; the
// .moc include serves the Q_OBJECT class defined in this file.
QTEST_MAIN(Unit3Test)
#include "unit3_test.moc"
