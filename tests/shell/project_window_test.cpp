// Projects in the desktop program: the menu "Проект", a round trip of the five windows through a
// file, the object's roof as the starting values of new windows, the unsaved-changes question,
// the autosave after an unclean end, and files that cannot be opened.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/calculations.h"
#include "calc/thermal_form.h"
#include "frame/qt/calc_window.h"
#include "gui/gui_fixture.h"
#include "project/project.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/project_controller.h"

using namespace roofcalc::gui;
using roofcalc::findCalculation;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;
namespace project = roofcalc::project;

namespace {

const QString kMainCaption =
    QStringLiteral("Программа по расчету расхода элементов плоских кровель");

// The warehouse in Kazan, as a user types it into "Данные объекта".
const std::vector<std::pair<const char*, QString>> kKazan = {
    {"NameEdit", QStringLiteral("Склад Казань")},
    {"AddressEdit", QStringLiteral("Казань, ул. Складская, 1")},
    {"DesignerEdit", QStringLiteral("Иванов И. И.")},
    {"LengthEdit", QStringLiteral("72")},
    {"WidthEdit", QStringLiteral("36")},
    {"SlopeEdit", QStringLiteral("3")},
    {"HeightEdit", QStringLiteral("12")},
};

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write");
}

// The autosaves in a state folder, by name.
QStringList autosavesIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("autosave*.roof")}, QDir::Files, QDir::Name);
}

}  // namespace

class ProjectWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  std::unique_ptr<ApplicationWindows> app;
  std::unique_ptr<QTemporaryDir> folder;

  TMainForm& main() { return *app->mainForm; }
  ProjectController& projectOf() { return main().project(); }
  QAction* action(const char* name) {
    auto* a = main().findChild<QAction*>(QString::fromLatin1(name));
    if (!a) qFatal("no action %s", name);
    return a;
  }
  CalcWindow* window(const char* calculation) {
    return main().calcWindow(*findCalculation(calculation));
  }
  QString path(const QString& name) const { return folder->filePath(name); }

  void start() {
    app = std::make_unique<ApplicationWindows>(fx->dataFolders());
    main().show();
  }
  // The program ends without being asked (a crash, a kill): nothing is saved on the way out.
  void endUncleanly() {
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // "Проект" → "Новый", with the object data typed into its dialog and confirmed; in this
  // copy of the program or in another one.
  void newProject(const std::vector<std::pair<const char*, QString>>& fields,
                  const QString& city = QStringLiteral("Казань"), TMainForm* copy = nullptr) {
    fx->inModal = [&](QDialog& dialog) {
      for (const auto& [name, text] : fields)
        dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
      auto* cities = dialog.findChild<QComboBox*>(QStringLiteral("CityCombo"));
      cities->setCurrentIndex(cities->findText(city));
      dialog.accept();
    };
    (copy ? copy : &main())->findChild<QAction*>(QStringLiteral("ProjectNew"))->trigger();
    fx->inModal = nullptr;
  }
  QStringList autosaves() const { return autosavesIn(fx->stateFolder()); }
  void saveAs(const QString& file) {
    fx->chosenFiles = {file};
    action("ProjectSaveAs")->trigger();
  }
  void open(const QString& file) {
    fx->chosenFiles = {file};
    action("ProjectOpen")->trigger();
  }
  static QStringList memoText(CalcWindow* w) { return w->memo()->toPlainText().split('\n'); }
  QString text(const char* calculation, const char* edit) {
    return WindowDriver{window(calculation)}.child<QLineEdit>(edit)->text();
  }

 private slots:
  void init() {
    fx = std::make_unique<GuiFixture>();
    fx->useShippedDataFolder();
    folder = std::make_unique<QTemporaryDir>();
    start();
  }
  void cleanup() {
    app.reset();
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void projectMenuComesBeforeTheCalculations() {
    const QList<QAction*> menus = main().menuBar()->actions();
    QCOMPARE(menus[0]->text(), QStringLiteral("Проект"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Вид расчета"));
    QStringList entries;
    for (QAction* a : menus[0]->menu()->actions())
      if (!a->isSeparator() && a->isVisible()) entries << a->text();
    QCOMPARE(entries, (QStringList{"Новый", "Открыть…", "Сохранить", "Сохранить как…",
                                   "Данные объекта…", "Заполнить окна данными объекта",
                                   "Перенести толщину утеплителя из теплотехнического расчета",
                                   "Отчет по объекту…"}));
    // Without a project the program is as it always was.
    QCOMPARE(main().windowTitle(), kMainCaption);
    QVERIFY(!action("ObjectData")->isEnabled());
  }

  void newWindowsStartFromTheObjectsRoof() {
    newProject(kKazan);
    QCOMPARE(main().windowTitle(), QStringLiteral("Склад Казань[*] — ") + kMainCaption);
    QVERIFY(main().isWindowModified());  // the object data typed in are not saved yet
    for (const char* entry : {"N11", "N21", "N31", "N41", "N51"}) action(entry)->trigger();
    for (const char* calc : {"fastener", "membrane", "insulation", "vapour"}) {
      QCOMPARE(text(calc, "Edit4"), QStringLiteral("72"));
      QCOMPARE(text(calc, "Edit2"), QStringLiteral("36"));
      QCOMPARE(text(calc, "Edit5"), QStringLiteral("3"));
    }
    QCOMPARE(text("fastener", "Edit6"), QStringLiteral("12"));
    QCOMPARE(text("membrane", "Edit6"), QStringLiteral("25"));  // the roll length stays its own
    QCOMPARE(WindowDriver{window("thermal")}.child<QComboBox>("RegionCombo")->currentText(),
             QStringLiteral("Казань"));
    QVERIFY(fx->messages.empty());

    // Filled in again on request, after the user typed over it.
    WindowDriver{window("fastener")}.retype("Edit4", QStringLiteral("10"));
    action("FillFromObject")->trigger();
    QCOMPARE(text("fastener", "Edit4"), QStringLiteral("72"));
  }

  // The real job: a 72 x 36 m warehouse in Ekaterinburg typed once in "Данные объекта", all of
  // it; every window opened then starts from it, and the thermal one describes the roof. Each
  // value differs from the windows' defaults.
  void theWholeRoofTypedOnceIsEveryWindowsStart() {
    fx->inModal = [&](QDialog& dialog) {
      auto type = [&](const char* name, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY2(edit, name);
        edit->setText(text);
      };
      auto pick = [&](const char* name, const QString& item) {
        auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(name));
        QVERIFY2(combo && combo->findText(item) > 0, name);
        combo->setCurrentIndex(combo->findText(item));
      };
      type("LengthEdit", QStringLiteral("72"));
      type("WidthEdit", QStringLiteral("36"));
      type("SlopeEdit", QStringLiteral("1,5"));
      type("HeightEdit", QStringLiteral("9,6"));
      pick("CityCombo", QStringLiteral("Екатеринбург"));
      pick("WindRegionCombo", QStringLiteral("III"));
      dialog.findChild<QRadioButton*>(QStringLiteral("TerrainRadioB"))->setChecked(true);
      type("SkylightsCountEdit", QStringLiteral("7"));
      type("SkylightsLengthEdit", QStringLiteral("3,1"));
      type("SkylightsWidthEdit", QStringLiteral("1,9"));
      type("SkylightsUpstandHeightEdit", QStringLiteral("0,45"));
      type("SkylightsUpstandWidthEdit", QStringLiteral("0,35"));
      type("ParapetHeightEdit", QStringLiteral("0,6"));
      type("ParapetWidthEdit", QStringLiteral("0,25"));
      pick("MembraneCentralCombo", QStringLiteral("1.0 м"));
      pick("MembraneEdgeCombo", QStringLiteral("2.0 м"));
      pick("RoomTypeCombo", QStringLiteral("общественное"));
      pick("RoomTemperatureCombo", QStringLiteral("18"));
      dialog.accept();
    };
    action("ProjectNew")->trigger();
    fx->inModal = nullptr;
    QVERIFY(fx->messages.empty());
    for (const char* entry : {"N11", "N21", "N31", "N41", "N51"}) action(entry)->trigger();
    QVERIFY(fx->messages.empty());
    auto combo = [&](const char* calc, const char* list) {
      return WindowDriver{window(calc)}.child<QComboBox>(list)->currentText();
    };
    QCOMPARE(text("fastener", "Edit6"), QStringLiteral("9,6"));
    QCOMPARE(combo("fastener", "RegionComboBox"), QStringLiteral("III"));
    QVERIFY(WindowDriver{window("fastener")}.child<QRadioButton>("RadioButton2")->isChecked());
    for (const char* calc : {"fastener", "membrane"}) {
      QCOMPARE(combo(calc, "Membrana1ComboBox"), QStringLiteral("1.0 м"));
      QCOMPARE(combo(calc, "Membrana2ComboBox"), QStringLiteral("2.0 м"));
    }
    for (const char* calc : {"membrane", "insulation"}) {
      QCOMPARE(text(calc, "Edit9"), QStringLiteral("7"));
      QCOMPARE(text(calc, "Edit10"), QStringLiteral("1,9"));
      QCOMPARE(text(calc, "Edit11"), QStringLiteral("3,1"));
      QCOMPARE(text(calc, "Edit14"), QStringLiteral("0,45"));
      QCOMPARE(text(calc, "Edit7"), QStringLiteral("0,6"));
    }
    QCOMPARE(text("membrane", "Edit13"), QStringLiteral("0,35"));
    QCOMPARE(text("membrane", "Edit8"), QStringLiteral("0,25"));
    QCOMPARE(combo("thermal", "RegionCombo"), QStringLiteral("Екатеринбург"));
    QCOMPARE(WindowDriver{window("thermal")}.child<QComboBox>("OgrCombo")->currentIndex(), 1);
    QCOMPARE(combo("thermal", "PomCombo"), QStringLiteral("общественное"));
    QCOMPARE(combo("thermal", "TemCombo"), QStringLiteral("18"));

    // Typed over, then filled again: all of it, the picks and the radio buttons too.
    WindowDriver{window("fastener")}.click("RadioButton3");
    WindowDriver{window("membrane")}.retype("Edit9", QStringLiteral("5"));
    WindowDriver{window("thermal")}.child<QComboBox>("OgrCombo")->setCurrentIndex(0);
    action("FillFromObject")->trigger();
    QVERIFY(WindowDriver{window("fastener")}.child<QRadioButton>("RadioButton2")->isChecked());
    QCOMPARE(text("membrane", "Edit9"), QStringLiteral("7"));
    QCOMPARE(WindowDriver{window("thermal")}.child<QComboBox>("OgrCombo")->currentIndex(), 1);
    QVERIFY(fx->messages.empty());
  }

  // Out of range: the dialog says which field and what was typed, stays open, and nothing of
  // it is taken, so nothing is filled.
  void objectDataOutOfRangeIsRefusedAndNothingFilled() {
    newProject(kKazan);
    action("N21")->trigger();
    for (const auto& [name, typed] : std::vector<std::pair<const char*, QString>>{
             {"SlopeEdit", QStringLiteral("91")},
             {"WidthEdit", QStringLiteral("0")},
             {"SkylightsCountEdit", QStringLiteral("1000000")},
             {"LengthEdit", QStringLiteral("-72")}}) {
      fx->messages.clear();
      bool stillOpen = false;
      fx->inModal = [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(typed);
        dialog.accept();
        stillOpen = dialog.result() != QDialog::Accepted;
      };
      action("ObjectData")->trigger();
      fx->inModal = nullptr;
      QVERIFY(stillOpen);
      QCOMPARE(fx->messages.size(), size_t{1});
      QVERIFY2(fx->messages[0].text.contains(QStringLiteral("«") + typed + QStringLiteral("»")),
               qPrintable(fx->messages[0].text));
      QVERIFY(fx->messages[0].text.startsWith(QStringLiteral("Данные объекта не приняты.")));
      QCOMPARE(projectOf().objectData().length, std::string("72"));
      QCOMPARE(projectOf().objectData().slope, std::string("3"));
      action("FillFromObject")->trigger();
      QCOMPARE(text("membrane", "Edit5"), QStringLiteral("3"));
      QCOMPARE(text("membrane", "Edit2"), QStringLiteral("36"));
    }
  }

  void theThermalThicknessIsCarriedOnRequestOnly() {
    newProject(kKazan);
    for (const char* entry : {"N31", "N41", "N51"}) action(entry)->trigger();
    action("CarryInsulation")->trigger();  // no report yet: nothing carried, and why
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY(fx->messages[0].text.contains(QStringLiteral("Расчет")));
    QCOMPARE(text("insulation", "Edit6"), QStringLiteral("60"));

    WindowDriver{window("thermal")}.click("Button2");
    const auto* thermal =
        dynamic_cast<const roofcalc::ThermalForm*>(&window("thermal")->currentForm());
    QVERIFY(thermal && thermal->shownResult());
    const int n = thermal->shownResult()->n;
    QVERIFY(n > 0);
    action("CarryInsulation")->trigger();
    QCOMPARE(text("insulation", "Edit6"), QString::number(n));
    QCOMPARE(text("vapour", "Edit6"), QString::number(n));
  }

  // A window whose thickness field takes no typing keeps its figure, and the user is told which
  // window refused and why, while the others take it.
  void aThicknessAWindowRefusesIsNamed() {
    newProject(kKazan);
    for (const char* entry : {"N31", "N41", "N51"}) action(entry)->trigger();
    window("insulation")->changeInputs([](roofcalc::CalcForm& f) {
      f.state().at("Edit6").enabled = false;
    });
    WindowDriver{window("thermal")}.click("Button2");
    const int n = dynamic_cast<const roofcalc::ThermalForm&>(window("thermal")->currentForm())
                      .shownResult()
                      ->n;
    QVERIFY(n > 0 && n != 60);
    fx->messages.clear();
    action("CarryInsulation")->trigger();
    QCOMPARE(text("insulation", "Edit6"), QStringLiteral("60"));
    QCOMPARE(text("vapour", "Edit6"), QString::number(n));
    QCOMPARE(fx->messages.size(), size_t{1});
    QCOMPARE(fx->messages[0].text,
             QStringLiteral("В окне «Расчет необходимого количества утеплителя» толщина не "
                            "перенесена: элемент «Edit6» недоступен."));
  }

  // Each window with typed texts, picks, a report and a place goes through a file and comes
  // back exactly as it was.
  void everyWindowComesBackAsSaved() {
    newProject(kKazan);
    struct Use {
      const char* calc;
      const char* entry;
      const char* compute;
      const char* edit;
      QString typed;
      const char* list;  // or nullptr
      int pick;
    };
    const Use uses[] = {
        {"fastener", "N11", "Button1", "Edit3", "7", "RegionComboBox", 3},
        {"membrane", "N21", "Button1", "Edit9", "2", "Membrana1ComboBox", 1},
        {"thermal", "N31", "Button2", "dEdit1", "250", "MatCombo1", 2},
        {"insulation", "N41", "Button2", "Edit3", "5", nullptr, 0},
        {"vapour", "N51", "Button2", "Edit7", "0,2", nullptr, 0},
    };
    for (const Use& u : uses) {
      action(u.entry)->trigger();
      WindowDriver d{window(u.calc)};
      if (u.list) d.pick(u.list, u.pick);
      d.click(u.compute);
      // Typed after "Расчет": the field holds it, the report is the one before.
      d.retype(u.edit, u.typed);
    }
    WindowDriver{window("fastener")}.click("RadioButton1");
    window("membrane")->move(40, 30);
    const project::Project before = projectOf().current();
    const QString file = path(QStringLiteral("sklad.roof"));
    saveAs(file);
    QVERIFY(fx->messages.empty());
    QVERIFY(!main().isWindowModified());
    QCOMPARE(projectOf().file(), file.toStdString());

    endUncleanly();
    start();
    open(file);
    QVERIFY(fx->messages.empty());
    QCOMPARE(main().windowTitle(), QStringLiteral("Склад Казань[*] — ") + kMainCaption);
    QVERIFY(!main().isWindowModified());
    QCOMPARE(main().openCalcWindowCount(), 5);
    const project::Project after = projectOf().current();
    QCOMPARE(after.object, before.object);
    QCOMPARE(after.calculations.size(), before.calculations.size());
    for (size_t i = 0; i < before.calculations.size(); ++i)
      QVERIFY2(after.calculations[i] == before.calculations[i],
               before.calculations[i].name.c_str());
    for (const Use& u : uses) {
      QCOMPARE(text(u.calc, u.edit), u.typed);
      QVERIFY(window(u.calc)->reportLines().size() > 5);
    }
    QCOMPARE(window("membrane")->pos(), QPoint(40, 30));
    QVERIFY(!action("N11")->isEnabled());
  }

  // Closing a window changes what the project opens with: the mark shows it.
  void closingAWindowIsAnUnsavedChange() {
    newProject(kKazan);
    action("N41")->trigger();
    action("N11")->trigger();
    saveAs(path(QStringLiteral("mark.roof")));
    QVERIFY(!main().isWindowModified());
    WindowDriver{window("insulation")}.click("CloseButton");
    QVERIFY(main().isWindowModified());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(main().isWindowModified());
    QCoreApplication::processEvents();
    QVERIFY(main().isWindowModified());
  }

  // A closed window's inputs stay in the project and come back with the window.
  void aClosedWindowKeepsItsInputs() {
    newProject(kKazan);
    action("N11")->trigger();
    WindowDriver{window("fastener")}.retype("Edit3", QStringLiteral("9"));
    WindowDriver{window("fastener")}.click("CloseButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    action("N11")->trigger();
    QCOMPARE(text("fastener", "Edit3"), QStringLiteral("9"));

    WindowDriver{window("fastener")}.click("CloseButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString file = path(QStringLiteral("closed.roof"));
    saveAs(file);
    endUncleanly();
    start();
    open(file);
    QCOMPARE(main().openCalcWindowCount(), 0);  // it was closed when saved
    action("N11")->trigger();
    QCOMPARE(text("fastener", "Edit3"), QStringLiteral("9"));
  }

  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Сохранить") << int(SaveAnswer::Save) << true << true;
    QTest::newRow("Не сохранять") << int(SaveAnswer::Discard) << true << false;
    QTest::newRow("Отмена") << int(SaveAnswer::Cancel) << false << false;
  }
  void unsavedChangesAreAskedAbout() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    newProject(kKazan);
    const QString file = path(QStringLiteral("asked.roof"));
    saveAs(file);
    action("N41")->trigger();
    WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("4"));
    QVERIFY(main().isWindowModified());
    const QByteArray onDisk = readAll(file);

    fx->saveAnswer = static_cast<SaveAnswer>(answer);
    action("N8")->trigger();  // "Закончить работу"
    QCOMPARE(fx->questions,
             std::vector<QString>{QStringLiteral("Сохранить изменения в проекте «Склад Казань»?")});
    QCOMPARE(main().isVisible(), !closed);
    QCOMPARE(readAll(file) != onDisk, saved);
    if (saved) {
      const project::ReadResult r = project::read(file.toStdString());
      QVERIFY(r.project);
      QCOMPARE(r.project->find("insulation")->edits.back(),
               (std::pair<std::string, std::string>{"Edit3", "4"}));
    }
  }

  void withoutChangesNothingIsAsked() {
    action("N11")->trigger();  // no project: the program ends as it always did
    action("N8")->trigger();
    QVERIFY(fx->questions.empty());
    QVERIFY(!main().isVisible());

    // "Новый" with windows open and no project asks whether to keep them in a project.
    main().show();
    newProject(kKazan);
    QCOMPARE(fx->questions,
             std::vector<QString>{QStringLiteral("Сохранить открытые расчеты в проекте?")});
    fx->questions.clear();
    saveAs(path(QStringLiteral("calm.roof")));
    action("N8")->trigger();
    QVERIFY(fx->questions.empty());
    QVERIFY(!main().isVisible());
  }

  void theAutosaveIsOfferedAfterAnUncleanEnd() {
    newProject(kKazan);
    const QString file = path(QStringLiteral("crash.roof"));
    saveAs(file);
    action("N11")->trigger();
    WindowDriver{window("fastener")}.retype("Edit3", QStringLiteral("8"));
    projectOf().autosaveNow();
    endUncleanly();

    start();
    fx->presses = {QStringLiteral("Да")};
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(fx->questions[0].contains(QStringLiteral("«Склад Казань»")));
    QCOMPARE(text("fastener", "Edit3"), QStringLiteral("8"));
    QCOMPARE(projectOf().file(), file.toStdString());
    QVERIFY(main().isWindowModified());  // recovered, not yet saved
    action("ProjectSave")->trigger();
    QVERIFY(fx->messages.empty());
    QCOMPARE(project::read(file.toStdString()).project->find("fastener")->edits.back().second,
             std::string("8"));
    QCOMPARE(autosaves(), QStringList());
  }

  // Only "Нет", whose consequence the question says, deletes the work; Escape or closing the
  // box keeps it, and the next start asks again.
  void anAutosaveIsDeletedOnlyByNo() {
    newProject(kKazan);
    action("N11")->trigger();
    projectOf().autosaveNow();
    QCOMPARE(autosaves().size(), 1);
    endUncleanly();
    for (int start = 0; start < 2; ++start) {
      this->start();
      projectOf().offerAutosave();  // Escape
      QCOMPARE(fx->questions.size(), size_t(start + 1));
      QCOMPARE(fx->questionButtons.back(), (QStringList{"Да", "Нет", "Позже"}));
      QVERIFY(
          fx->questions.back().contains(QStringLiteral("«Нет» удалит эту работу безвозвратно")));
      QVERIFY(!projectOf().active());
      QCOMPARE(autosaves().size(), 1);
      endUncleanly();
    }
    start();
    fx->presses = {QStringLiteral("Нет")};
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{3});
    QVERIFY(!projectOf().active());
    QCOMPARE(autosaves(), QStringList());
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{3});
  }

  // A second copy of the program (each project opened from a file manager starts one) keeps
  // its work too, beside the first one's; after both end uncleanly, both are offered, the
  // newest first; one comes back, the other waits for the next start.
  void everyRunningCopyKeepsItsOwnAutosave() {
    newProject(kKazan);
    action("N41")->trigger();
    WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("4"));
    projectOf().autosaveNow();
    {
      TMainForm second(fx->dataFolders());
      newProject({{"NameEdit", QStringLiteral("Второй")}}, QStringLiteral("Казань"), &second);
      second.project().autosaveNow();
      QVERIFY(fx->messages.empty());
      QCOMPARE(autosaves().size(), 2);
      // The first copy goes on keeping its own: nothing of the second's is written over.
      WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("5"));
      projectOf().autosaveNow();
      second.project().autosaveNow();
      QCOMPARE(autosaves().size(), 2);
    }  // the second copy ends uncleanly
    endUncleanly();

    start();
    fx->presses = {QStringLiteral("Позже"), QStringLiteral("Да")};
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{2});
    QVERIFY2(fx->questions[0].contains(QStringLiteral("«Второй»")), qPrintable(fx->questions[0]));
    QVERIFY2(fx->questions[1].contains(QStringLiteral("«Склад Казань»")),
             qPrintable(fx->questions[1]));
    QCOMPARE(projectOf().objectData().name, std::string("Склад Казань"));
    QCOMPARE(text("insulation", "Edit3"), QStringLiteral("5"));
    QCOMPARE(autosaves().size(), 2);  // the one taken back is this copy's now
    endUncleanly();
    start();
    // Both are there again (this copy ended uncleanly too): the newest comes back, and the
    // user is told that the other one waits.
    fx->presses = {QStringLiteral("Да")};
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{3});
    QVERIFY2(fx->questions[2].contains(QStringLiteral("«Второй»")), qPrintable(fx->questions[2]));
    QCOMPARE(projectOf().objectData().name, std::string("Второй"));
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(fx->messages[0].text.contains(QStringLiteral("(1) будут предложены при следующем "
                                                          "запуске")),
             qPrintable(fx->messages[0].text));
    QCOMPARE(autosaves().size(), 2);
  }

  // "Не сохранять" gives the work up: its autosave goes, and the next start offers nothing.
  void discardedWorkIsNotOfferedAgain() {
    newProject(kKazan);
    action("N41")->trigger();
    WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("4"));
    projectOf().autosaveNow();
    QCOMPARE(autosaves().size(), 1);
    fx->saveAnswer = SaveAnswer::Discard;
    action("N8")->trigger();  // "Закончить работу"
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(!main().isVisible());
    QCOMPARE(autosaves(), QStringList());
    endUncleanly();
    start();
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(!projectOf().active());
  }

  // The one autosave of an earlier version, left by its unclean end, is offered as well.
  void anAutosaveOfTheEarlierVersionIsOffered() {
    QVERIFY(QDir().mkpath(fx->stateFolder()));
    project::Project earlier;
    earlier.object.name = "Прежний";
    QCOMPARE(project::saveProject((fx->stateFolder() + "/autosave.roof").toStdString(), earlier),
             std::string());
    fx->presses = {QStringLiteral("Да")};
    projectOf().offerAutosave();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(fx->questions[0].contains(QStringLiteral("«Прежний»")));
    QCOMPARE(projectOf().objectData().name, std::string("Прежний"));
    QVERIFY(!QFile::exists(fx->stateFolder() + "/autosave.roof"));  // this copy's own now
    QCOMPARE(autosaves().size(), 1);
  }

  // An autosave that cannot be read is not deleted: it is put aside under another name, which
  // the message gives, and not offered again.
  void anUnreadableAutosaveIsKeptAsideAndNamed() {
    QVERIFY(QDir().mkpath(fx->stateFolder()));
    const QString damaged = fx->stateFolder() + QStringLiteral("/autosave-999999.roof");
    writeAll(damaged, "{\"format\": \"roofcalc-project\", \"vers");
    projectOf().offerAutosave();
    QVERIFY(fx->questions.empty());
    QCOMPARE(fx->messages.size(), size_t{1});
    const QString message = fx->messages[0].text;
    QVERIFY2(message.contains(damaged) && message.contains(QStringLiteral("поврежден")),
             qPrintable(message));
    const QStringList aside =
        QDir(fx->stateFolder()).entryList({QStringLiteral("autosave-999999.unreadable-*.roof")});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(message.contains(aside[0]), qPrintable(message));
    QCOMPARE(readAll(fx->stateFolder() + "/" + aside[0]),
             QByteArray("{\"format\": \"roofcalc-project\", \"vers"));
    projectOf().offerAutosave();
    QCOMPARE(fx->messages.size(), size_t{1});
  }

  // Where the work cannot be kept automatically, the user is told once (not every minute, and
  // not never); nothing is written to a place that is not the user's alone.
  void noAutosaveIsSaidOnce_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("state folder under a file") << "under a file"
                                               << "Не удалось создать папку";
    QTest::newRow("no home") << "no home"
                             << "переменная HOME";
    QTest::newRow("a link") << "a link"
                            << "символическая ссылка";
    if (::geteuid() == 0)
      QTest::newRow("another user's") << "another user's"
                                      << "принадлежит другому пользователю";
  }
  void noAutosaveIsSaidOnce() {
    QFETCH(QString, where);
    QFETCH(QString, reason);
    app.reset();
    const QByteArray home = qgetenv("HOME");
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(QFileInfo(fx->stateFolder()).path()));
    if (where == "under a file") {
      writeAll(path(QStringLiteral("a file")), "x");
      qputenv("XDG_STATE_HOME", path(QStringLiteral("a file/state")).toLocal8Bit());
    } else if (where == "no home") {
      qunsetenv("XDG_STATE_HOME");
      qunsetenv("HOME");
    } else if (where == "a link") {
      QVERIFY(QFile::link(elsewhere, fx->stateFolder()));
    } else {
      QVERIFY(QDir().mkpath(fx->stateFolder()));
      QCOMPARE(::chown(fx->stateFolder().toLocal8Bit().constData(), 4321, 4321), 0);
    }
    start();
    qputenv("HOME", home);
    newProject(kKazan);
    projectOf().autosaveNow();
    action("N11")->trigger();
    projectOf().autosaveNow();
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(
        fx->messages[0].text.startsWith(QStringLiteral("Работа не сохраняется автоматически")) &&
            fx->messages[0].text.contains(reason),
        qPrintable(fx->messages[0].text));
    QCOMPARE(autosavesIn(elsewhere), QStringList());
    if (where == "another user's") QCOMPARE(autosaves(), QStringList());
  }

  // The folder of the autosaves is the user's alone: made so, and made so again if it was not.
  void theAutosaveFolderIsPrivate() {
    newProject(kKazan);
    projectOf().autosaveNow();
    struct stat folder {};
    QCOMPARE(::stat(fx->stateFolder().toLocal8Bit().constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);
    endUncleanly();
    QCOMPARE(::chmod(fx->stateFolder().toLocal8Bit().constData(), 0755), 0);
    start();
    projectOf().offerAutosave();
    QCOMPARE(::stat(fx->stateFolder().toLocal8Bit().constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);
  }

  // A file that cannot be opened is named with what is wrong, and the open work is untouched.
  void aBadFileTouchesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("damaged") << QByteArray("{\"format\": \"roofcalc-project\", \"vers")
                             << "поврежден";
    QTest::newRow("empty") << QByteArray() << "файл пуст";
    QTest::newRow("other format") << QByteArray("{\"a\": 1}") << "не файл проекта";
    QTest::newRow("newer version")
        << QByteArray("{\"format\": \"roofcalc-project\", \"version\": 2}")
        << "более новой версией";
    QTest::newRow("unknown field")
        << QByteArray(
               "{\"format\": \"roofcalc-project\", \"version\": 1, \"calculations\": "
               "{\"fastener\": {\"edits\": {\"Edit99\": \"1\"}}}}")
        << "Edit99";
  }
  void aBadFileTouchesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    newProject(kKazan);
    action("N11")->trigger();
    WindowDriver{window("fastener")}.retype("Edit3", QStringLiteral("6"));
    const QString file = path(QStringLiteral("bad.roof"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    open(file);
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(fx->messages[0].text.contains(file) && fx->messages[0].text.contains(problem),
             qPrintable(fx->messages[0].text));
    QVERIFY(fx->questions.empty());
    QCOMPARE(text("fastener", "Edit3"), QStringLiteral("6"));
    QCOMPARE(main().windowTitle(), QStringLiteral("Склад Казань[*] — ") + kMainCaption);
    QCOMPARE(readAll(file), bytes);
  }

  // A saved pick whose item today's data file no longer has: the window opens with the rest,
  // the list with no pick, and one message names the item and the file; "Расчет" then asks for
  // a city rather than compute for another one.
  void aPickMissingFromTodaysDataIsNamed() {
    newProject(kKazan);
    action("N31")->trigger();
    action("N11")->trigger();
    const QString file = path(QStringLiteral("city.roof"));
    saveAs(file);
    endUncleanly();

    QByteArray climate = GuiFixture::shippedFile(QStringLiteral("klimat.txt"));
    // The shipped file is in code page 1251: rename the city there.
    const QByteArray kazan1251("\xCA\xE0\xE7\xE0\xED\xFC");
    QVERIFY(climate.contains(kazan1251));
    climate.replace(kazan1251, QByteArray("\xCA\xE0\xE7\xE0\xED\xFC\x2D\x31"));  // "Казань-1"
    fx->useDataFolder({{QStringLiteral("wind.txt"), GuiFixture::shippedWindFile()},
                       {QStringLiteral("klimat.txt"), climate},
                       {QStringLiteral("materials.txt"),
                        GuiFixture::shippedFile(QStringLiteral("materials.txt"))}});
    start();
    open(file);
    QCOMPARE(main().openCalcWindowCount(), 2);
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(fx->messages[0].text.contains(QStringLiteral("«Казань» (его нет в файле klimat.txt)")),
             qPrintable(fx->messages[0].text));
    WindowDriver thermal{window("thermal")};
    QCOMPARE(thermal.child<QComboBox>("RegionCombo")->currentIndex(), -1);
    const QStringList report = memoText(window("thermal"));
    fx->messages.clear();
    thermal.click("Button2");
    QCOMPARE(fx->messages.size(), size_t{1});
    QCOMPARE(fx->messages[0].text, QStringLiteral("Выберите местонахождение."));
    QCOMPARE(memoText(window("thermal")), report);
    // Saved again, the project keeps the city for the day the data has it back.
    action("ProjectSave")->trigger();
    const project::ReadResult back = project::read(file.toStdString());
    QVERIFY(back.project);
    for (const auto& [name, pick] : back.project->find("thermal")->picks)
      if (name == "RegionCombo")
        QCOMPARE(QString::fromStdString(pick.item), QStringLiteral("Казань"));
  }

  // The shipped example, written with decimal commas, under the locale the test runs in (a
  // second run uses the point): every window computes the report it was saved with, numbers
  // alike, and a save states the separator its texts are now written with.
  void theExampleComputesAlikeUnderTheLocale() {
    const QString separator = QLocale::system().decimalPoint();
    QCOMPARE(separator, qEnvironmentVariable("ROOFCALC_EXPECTED_SEPARATOR"));
    open(QStringLiteral(ROOFCALC_EXAMPLE_PROJECT));
    QVERIFY(fx->messages.empty());
    QCOMPARE(main().openCalcWindowCount(), 6);
    QVERIFY(!main().isWindowModified());
    const std::pair<const char*, const char*> buttons[] = {
        {"fastener", "Button1"},   {"membrane", "Button1"}, {"thermal", "Button2"},
        {"insulation", "Button2"}, {"vapour", "Button2"},   {"moisture", "Button2"}};
    for (const auto& [calc, button] : buttons) {
      const QStringList saved = memoText(window(calc));
      WindowDriver{window(calc)}.click(button);
      QCOMPARE(fx->messages.size(), size_t{0});
      const QStringList computed = memoText(window(calc));
      QCOMPARE(computed.join('\n').replace('.', ','), saved.join('\n').replace('.', ','));
    }
    QCOMPARE(text("fastener", "Edit5"), QStringLiteral("1") + separator + QStringLiteral("5"));
    const QString file = path(QStringLiteral("склад.roof"));
    saveAs(file);
    const project::ReadResult back = project::read(file.toStdString());
    QVERIFY(back.project);
    QCOMPARE(QString::fromStdString(back.project->decimalSeparator), separator);
    QCOMPARE(QString::fromStdString(back.project->object.slope),
             QStringLiteral("1") + separator + QStringLiteral("5"));
  }

  // The moisture check is offered exactly while a project is open; it checks the thermal
  // window as it stands while that is open and the project's saved thermal calculation once it
  // is closed, says which in the window, and comes back with what was typed in it.
  void theMoistureCheckIsTheProjectsAndChecksItsThermalWindow() {
    // The example without its moisture check: its entry cut from the end of the file.
    const QString example = path(QStringLiteral("пример.roof"));
    {
      QFile shipped(QStringLiteral(ROOFCALC_EXAMPLE_PROJECT));
      QVERIFY(shipped.open(QIODevice::ReadOnly));
      QByteArray bytes = shipped.readAll();
      const qsizetype entry = bytes.indexOf(",\n        \"moisture\": {");
      QVERIFY(entry > 0);
      bytes = bytes.left(entry) + "\n    }\n}\n";
      QFile copy(example);
      QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size());
    }
    QAction* entry = action("ProjectMoisture");
    QCOMPARE(entry->text(), QStringLiteral("Влагозащита покрытия"));
    QVERIFY(!entry->isVisible());
    QVERIFY(!entry->isEnabled());
    open(example);
    QVERIFY(entry->isVisible());
    QVERIFY(entry->isEnabled());
    QCOMPARE(main().openCalcWindowCount(), 5);
    entry->trigger();
    QVERIFY(!entry->isEnabled());
    CalcWindow* moisture = window("moisture");
    QVERIFY(moisture);
    WindowDriver ui{moisture};
    auto memo = [&] { return ui.child<QPlainTextEdit>("ConstructionMemo")->toPlainText(); };
    QVERIFY2(memo().startsWith(QStringLiteral("Конструкция — из открытого окна")),
             qPrintable(memo()));
    // The example's industrial building brings its humidity from the object data.
    QCOMPARE(ui.child<QLineEdit>("HumidityEdit")->text(), QStringLiteral("50"));
    const QString separator = QLocale::system().decimalPoint();
    ui.retype("HumidityEdit", QStringLiteral("60"));
    ui.retype("MuEdit6", QStringLiteral("0") + separator + QStringLiteral("3"));
    ui.retype("RhoEdit6", QStringLiteral("150"));
    ui.retype("DwEdit6", QStringLiteral("3"));
    ui.click("Button2");
    QCOMPARE(fx->messages.size(), size_t{0});
    QVERIFY(memoText(moisture).contains(
        QStringLiteral("2. Раствор цементно-песчаный (1800): δ = 40 мм, λ = 0") + separator +
        QStringLiteral("93 Вт/(м·°С), μ = 0") + separator +
        QStringLiteral("09 мг/(м·ч·Па), Rп = 0") + separator + QStringLiteral("444 м²·ч·Па/мг")));

    // The screed made thicker in the open thermal window: the next "Расчет" checks that.
    WindowDriver{window("thermal")}.retype("dEdit2", QStringLiteral("60"));
    ui.click("Button2");
    QVERIFY(memoText(moisture).join('\n').contains(
        QStringLiteral("2. Раствор цементно-песчаный (1800): δ = 60 мм")));
    // The thermal window closed: what the project keeps of it, said so.
    WindowDriver{window("thermal")}.click("CloseButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.click("Button2");
    QCOMPARE(fx->messages.size(), size_t{0});
    QVERIFY2(memo().startsWith(QStringLiteral("Конструкция — из теплотехнического расчета, "
                                              "сохраненного в проекте")),
             qPrintable(memo()));
    QVERIFY(memoText(moisture).join('\n').contains(
        QStringLiteral("2. Раствор цементно-песчаный (1800): δ = 60 мм")));
    const QStringList report = memoText(moisture);

    const QString file = path(QStringLiteral("склад.roof"));
    saveAs(file);
    open(example);
    QVERIFY(!window("moisture"));
    open(file);
    QVERIFY(fx->messages.empty());
    moisture = window("moisture");
    QVERIFY(moisture);
    QVERIFY(!window("thermal"));
    QVERIFY(!main().isWindowModified());
    WindowDriver back{moisture};
    QCOMPARE(back.child<QLineEdit>("MuEdit6")->text(),
             QStringLiteral("0") + separator + QStringLiteral("3"));
    QCOMPARE(back.child<QLineEdit>("HumidityEdit")->text(), QStringLiteral("60"));
    QCOMPARE(memoText(moisture), report);
    back.click("Button2");
    QCOMPARE(memoText(moisture), report);

    // A new project without a thermal calculation: the check says what it needs.
    newProject(kKazan);
    QVERIFY(!window("moisture"));
    entry->trigger();
    WindowDriver{window("moisture")}.click("Button2");
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(
        fx->messages[0].text.startsWith(QStringLiteral("В проекте нет теплотехнического расчета")),
        qPrintable(fx->messages[0].text));
  }

  // The open project opened again, with its changes saved on the way: what opens is what was
  // just saved, not the file as it was before.
  void reopeningTheOpenProjectOpensWhatWasJustSaved() {
    newProject(kKazan);
    const QString file = path(QStringLiteral("again.roof"));
    saveAs(file);
    action("N41")->trigger();
    WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("4"));
    fx->saveAnswer = SaveAnswer::Save;
    open(file);
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(fx->messages.empty());
    QVERIFY(window("insulation"));  // opened after the first save: only the second has it
    QCOMPARE(text("insulation", "Edit3"), QStringLiteral("4"));
    QVERIFY(!main().isWindowModified());
    QCOMPARE(project::read(file.toStdString()).project->find("insulation")->edits.back().second,
             std::string("4"));
  }

  // Another program (roofcalc-cli, another copy of this one) saved the project since this one
  // read it: "Сохранить" asks before writing over its changes.
  void aFileChangedByAnotherProgramIsAskedAbout_data() {
    QTest::addColumn<QString>("press");
    QTest::newRow("Перезаписать") << "Перезаписать";
    QTest::newRow("Открыть заново") << "Открыть заново";
    QTest::newRow("Отмена") << "Отмена";
    QTest::newRow("Escape") << "";
  }
  void aFileChangedByAnotherProgramIsAskedAbout() {
    QFETCH(QString, press);
    newProject(kKazan);
    action("N41")->trigger();
    const QString file = path(QStringLiteral("shared.roof"));
    saveAs(file);
    WindowDriver{window("insulation")}.retype("Edit3", QStringLiteral("4"));
    // The other program's save, as roofcalc-cli makes it.
    project::Project theirs = *project::read(file.toStdString()).project;
    theirs.object.name = "Изменен извне";
    QCOMPARE(project::saveProject(file.toStdString(), theirs), std::string());
    const QByteArray theirBytes = readAll(file);

    if (!press.isEmpty()) fx->presses = {press};
    action("ProjectSave")->trigger();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY2(fx->questions[0].startsWith(
                 QStringLiteral("Файл «%1» изменен другой программой.").arg(file)),
             qPrintable(fx->questions[0]));
    QCOMPARE(fx->questionButtons[0], (QStringList{"Перезаписать", "Открыть заново", "Отмена"}));
    QVERIFY(fx->messages.empty());
    const project::Project onDisk = *project::read(file.toStdString()).project;
    if (press == "Перезаписать") {
      QCOMPARE(onDisk.object.name, std::string("Склад Казань"));
      QCOMPARE(onDisk.find("insulation")->edits.back().second, std::string("4"));
      QVERIFY(!main().isWindowModified());
      action("ProjectSave")->trigger();  // now the file is as this program left it
      QCOMPARE(fx->questions.size(), size_t{1});
    } else if (press == "Открыть заново") {
      QCOMPARE(readAll(file), theirBytes);
      QCOMPARE(projectOf().objectData().name, std::string("Изменен извне"));
      QVERIFY(text("insulation", "Edit3") != QStringLiteral("4"));
      QVERIFY(!main().isWindowModified());
      action("ProjectSave")->trigger();  // the file is the one read now
      QCOMPARE(fx->questions.size(), size_t{1});
    } else {
      QCOMPARE(readAll(file), theirBytes);
      QCOMPARE(text("insulation", "Edit3"), QStringLiteral("4"));
      QVERIFY(main().isWindowModified());
    }
  }

  // The name of the object suggests the file's name, made fit for one.
  void theSuggestedFileNameIsSafe() {
    newProject({{"NameEdit", QStringLiteral("Корпус 1/2: «А»")}});
    action("ProjectSaveAs")->trigger();  // cancelled
    QCOMPARE(fx->suggestedFiles.size(), size_t{1});
    QCOMPARE(fx->suggestedFiles[0], QDir::home().filePath(QStringLiteral("Корпус 1_2_ «А».roof")));
  }

  // A save that cannot be written says so, names the file and keeps the work unsaved.
  void aFailedSaveIsNamedAndKeepsTheChanges() {
    newProject(kKazan);
    const QString file = path(QStringLiteral("no-such-folder/sklad.roof"));
    saveAs(file);
    QCOMPARE(fx->messages.size(), size_t{1});
    QVERIFY2(fx->messages[0].text.contains(file), qPrintable(fx->messages[0].text));
    QVERIFY(main().isWindowModified());
    QVERIFY(projectOf().file().empty());
    QVERIFY(!QFile::exists(file));
  }

  // The list of recent projects: the newest first, each file once, five at most. Six projects
  // are saved in turn; one from the middle of the list, reopened from the menu, and one opened
  // by another spelling of its path move to the top without leaving a second entry behind.
  void recentProjectsReopen() {
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
      newProject({{"NameEdit", QStringLiteral("Объект %1").arg(i)}});
      files << path(QStringLiteral("p%1.roof").arg(i));
      saveAs(files.last());
    }
    const auto listed = [this] {
      QStringList shown;
      for (int i = 1; i <= ProjectController::kRecentCount; ++i)
        if (QAction* a = action(qPrintable(QStringLiteral("ProjectRecent%1").arg(i)));
            a->isVisible())
          shown << a->data().toString();
      return shown;
    };
    QCOMPARE(listed(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));
    QCOMPARE(action("ProjectRecent3")->text(), QStringLiteral("&3 p4.roof"));

    endUncleanly();
    start();  // the list outlives the program
    action("ProjectRecent3")->trigger();
    QCOMPARE(projectOf().file(), files[3].toStdString());
    QCOMPARE(projectOf().objectData().name, std::string("Объект 4"));
    QCOMPARE(listed(), (QStringList{files[3], files[5], files[4], files[2], files[1]}));
    QCOMPARE(action("ProjectRecent1")->text(), QStringLiteral("&1 p4.roof"));

    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("sub")));
    open(folder->path() + QStringLiteral("/./sub/../p2.roof"));
    QCOMPARE(projectOf().objectData().name, std::string("Объект 2"));
    QCOMPARE(listed(), (QStringList{files[1], files[3], files[5], files[4], files[2]}));
  }

  // A window moved or resized after a save is no change to the roof: the caption gets no mark
  // and quitting asks nothing. A save made anyway keeps the new place; a change of an input
  // after the move is marked and asked about as any other.
  void aWindowMovedAfterASaveIsNoChange() {
    newProject(kKazan);
    action("N11")->trigger();
    action("N41")->trigger();
    const QString file = path(QStringLiteral("moved.roof"));
    saveAs(file);
    QVERIFY(!main().isWindowModified());

    // The user drags the window on top by the middle of its title bar, above its contents.
    CalcWindow* top = window("insulation");
    const QPoint grip(top->width() / 2, top->widget()->y() / 2), by(57, 31);
    const QPoint before = top->pos();
    QTest::mouseMove(top, grip);  // the frame learns what a press there will do
    QTest::mousePress(top, Qt::LeftButton, {}, grip);
    QTest::mouseMove(top, grip + by);
    QTest::mouseRelease(top, Qt::LeftButton, {}, grip + by);
    QCOMPARE(top->pos(), before + by);
    QVERIFY(!main().isWindowModified());
    action("N12")->trigger();  // "Рядом": every window moved and resized
    QVERIFY(!main().isWindowModified());
    fx->saveAnswer = SaveAnswer::Cancel;
    action("N8")->trigger();
    QVERIFY(fx->questions.empty());
    QVERIFY(!main().isVisible());

    main().show();
    action("ProjectSave")->trigger();
    const QRect tiled = window("insulation")->geometry();
    QCOMPARE(*project::read(file.toStdString()).project->find("insulation")->place,
             (project::WindowPlace{tiled.x(), tiled.y(), tiled.width(), tiled.height()}));

    window("fastener")->move(10, 10);
    WindowDriver{window("fastener")}.retype("Edit3", QStringLiteral("7"));
    QVERIFY(main().isWindowModified());
    action("N8")->trigger();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(main().isVisible());
    WindowDriver{window("fastener")}.retype("Edit3", QStringLiteral("5"));  // as saved
    QVERIFY(!main().isWindowModified());
    action("N8")->trigger();
    QCOMPARE(fx->questions.size(), size_t{1});
    QVERIFY(!main().isVisible());
  }
};

QTEST_MAIN(ProjectWindowTest)
#include "project_window_test.moc"
