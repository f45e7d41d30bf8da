// Takes the pictures of the README: the main window, each calculation window opened from the
// menu, filled in and computed, and the example project with the menu "Проект" and its object
// data, drawn into PNG files exactly as the program paints them. Run it
// through scripts/screenshots, from a folder holding the shipped data files.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <cstdio>

#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "data/climate_table.h"
#include "data/wind_table.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/program_style.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/object_data_dialog.h"
#include "shell/project_controller.h"

using namespace roofcalc::gui;

namespace {

QString g_outDir;

void save(const QPixmap& picture, const char* name) {
  const QString path = QDir(g_outDir).filePath(QString::fromLatin1(name));
  if (!picture.save(path)) {
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  std::printf("%s\n", qPrintable(path));
}

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

template <typename W>
W* control(CalcWindow* window, std::string_view name) {
  W* w = window->client()->findChild<W*>(objectNameOf(name));
  if (!w) {
    std::fprintf(stderr, "screenshots: no control %.*s\n", static_cast<int>(name.size()),
                 name.data());
    std::exit(1);
  }
  return w;
}

// As the user picks an item: the list's own handler runs.
void pick(CalcWindow* window, std::string_view name, int index) {
  auto* combo = control<QComboBox>(window, name);
  combo->setCurrentIndex(index);
  Q_EMIT combo->activated(index);
}

void type(CalcWindow* window, std::string_view name, const char* text) {
  control<QLineEdit>(window, name)->setText(QString::fromUtf8(text));
}

CalcWindow* open(TMainForm& main, const char* entry) {
  main.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
  settle();
  return qobject_cast<CalcWindow*>(main.mdiArea()->subWindowList(QMdiArea::CreationOrder).last());
}

void calculate(CalcWindow* window) {
  for (auto* b : window->client()->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Расчет")) b->click();
  settle();
}

void close(CalcWindow* window) {
  control<QPushButton>(window, "CloseButton")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
}

// The main window cut to the calculation window with a margin of the grey area around it.
QPixmap windowShot(TMainForm& main, CalcWindow* window) {
  const QPoint corner = window->mapTo(&main, QPoint(window->width(), window->height()));
  const QSize size(std::min(main.width(), corner.x() + 16),
                   std::min(main.height(), corner.y() + 10));
  return main.grab(QRect(QPoint(0, 0), size));
}

}  // namespace

int main(int argc, char** argv) {
  RoofcalcApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("roofcalc"));
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots OUTPUT-FOLDER\n");
    return 2;
  }
  g_outDir = QString::fromLocal8Bit(argv[1]);
  loadQtTranslations(app);
  installFontSubstitutions();
  installProgramStyle();
  installWindowIcon();
  // The copies of the shipped files in the current folder, never an installed copy.
  ApplicationWindows windows(roofcalc::DataFolders{{"."}});
  TMainForm& main = *windows.mainForm;
  main.resize(1024, 768);
  main.show();
  settle();
  // Under a window manager the picture takes in its frame and the caption; offscreen there is none.
  QThread::msleep(500);
  settle();
  const QRect frame = main.frameGeometry();
  QPixmap desktop =
      main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  save(desktop.isNull() ? main.grab() : desktop.copy(0, 0, 1024, 768), "main-window.png");

  // Room for the largest window and its report.
  main.resize(1100, 900);
  settle();

  // Each window from its menu entry, with the defaults except where `fill` types or picks.
  struct Shot {
    const char* entry;
    const char* file;
    void (*fill)(CalcWindow*);
    bool scrollToResults;  // a report longer than its box, shown where its figures are
  };
  const auto defaults = +[](CalcWindow*) {};
  // A reinforced-concrete slab with a screed under the insulation, in Novosibirsk.
  const auto concreteSlabInNovosibirsk = +[](CalcWindow* w) {
    using namespace roofcalc::thermal_controls;
    pick(w, RegionCombo, 34);
    pick(w, OgrCombo, 1);
    pick(w, layerRows[0].material, 2);
    type(w, layerRows[0].thickness, "200");
    pick(w, layerRows[1].material, 1);
    type(w, layerRows[1].name, "Стяжка");
    type(w, layerRows[1].conductivity, "0,76");
    type(w, layerRows[1].thickness, "50");
  };
  for (const Shot& shot : {Shot{"N11", "fastener-window.png", defaults, false},
                           Shot{"N21", "membrane.png", defaults, false},
                           Shot{"N31", "thermal.png", concreteSlabInNovosibirsk, true},
                           Shot{"N41", "insulation.png", defaults, false},
                           Shot{"N51", "vapour.png", defaults, false}}) {
    CalcWindow* w = open(main, shot.entry);
    shot.fill(w);
    calculate(w);
    if (shot.scrollToResults) {
      QScrollBar* scroll = control<QPlainTextEdit>(w, roofcalc::kReportMemo)->verticalScrollBar();
      scroll->setValue(scroll->maximum());
      settle();
    }
    save(windowShot(main, w), shot.file);
    close(w);
  }

  // The example project open, with the menu "Проект" dropped down over its windows.
  main.resize(1024, 768);
  settle();
  ProjectController& project = main.project();
  QMenuBar* bar = main.menuBar();
  // Its windows in the program's own size, 905 × 601 under the caption: as the project places
  // them with the menu "Окно" dropped down, and after "Каскад".
  main.resize(905, 601);
  settle();
  if (!project.openFile(QStringLiteral("warehouse-kazan.roof"))) return 1;
  settle();
  auto inside = [&] {
    const QRect shown = main.geometry();
    QPixmap p = main.screen()->grabWindow(0, shown.x(), shown.y(), 905, 601);
    return p.isNull() ? main.grab() : p;
  };
  auto* windowMenu = main.findChild<QMenu*>(QStringLiteral("N9"));
  windowMenu->popup(bar->mapToGlobal(bar->actionGeometry(windowMenu->menuAction()).bottomLeft()));
  settle();
  QThread::msleep(300);
  settle();
  save(inside(), "window-menu.png");
  windowMenu->hide();
  settle();
  main.findChild<QAction*>(QStringLiteral("N10"))->trigger();  // "Каскад"
  settle();
  save(inside(), "cascade.png");

  main.resize(1024, 768);
  settle();
  main.findChild<QAction*>(QStringLiteral("N10"))->trigger();
  settle();
  auto* menu = main.findChild<QMenu*>(QStringLiteral("ProjectMenu"));
  menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
  settle();
  QThread::msleep(300);
  settle();
  const QRect shown = main.frameGeometry();
  QPixmap withMenu =
      main.screen()->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height());
  save(withMenu.isNull() ? main.grab() : withMenu.copy(0, 0, 1024, 768), "project-menu.png");
  menu->hide();
  settle();

  QStringList cities;
  roofcalc::Messages ignored;
  for (const std::string& c : roofcalc::loadClimateTable({{"."}}, ",", ignored).names)
    cities << QString::fromStdString(c);
  QStringList regions;
  for (const std::string& r : roofcalc::loadWindTable({{"."}}, ",", ignored).names)
    regions << QString::fromStdString(r);
  ObjectDataDialog dialog(project.objectData(), cities, regions, &main);
  dialog.show();
  settle();
  save(dialog.grab(), "object-data.png");
  dialog.hide();

  // The moisture check of the example's roof, which the example keeps (opened if it did not):
  // its industrial building's humidity, the added boards' μ, ρ and Δw, a polyethylene vapour
  // barrier and a PVC membrane given by its Sd.
  {
    using namespace roofcalc::moisture_controls;
    main.resize(1100, 900);
    settle();
    CalcWindow* w = nullptr;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
      if (sub->windowTitle() == QString::fromUtf8(roofcalc::MoistureForm::kCaption))
        w = qobject_cast<CalcWindow*>(sub);
    if (!w) w = open(main, "ProjectMoisture");
    type(w, HumidityEdit, "50");
    type(w, layerRows[kBoardRow].permeability, "0,3");
    type(w, layerRows[kBoardRow].density, "150");
    type(w, layerRows[kBoardRow].increment, "3");
    auto* barrier = control<QComboBox>(w, Barrier.list);
    pick(w, Barrier.list, barrier->findText(QStringLiteral("Полиэтиленовая пленка")));
    pick(w, Membrane.list, control<QComboBox>(w, Membrane.list)->count() - 1);
    type(w, Membrane.value, "15");
    type(w, Membrane.name, "ПВХ мембрана");
    calculate(w);
    w->move(0, 0);
    w->raise();
    settle();
    save(windowShot(main, w), "moisture.png");
  }
  return 0;
}
