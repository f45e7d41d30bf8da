// The fair floor: what any Qt Widgets program with roofcalc's main window pays before it is
// painted and idle. The same maximised main window and caption, the same menu bar with its
// entries, the MDI area and one label, all in the face the program uses (the layouts' family
// resolves to Liberation Sans, 11 px); nothing else. It links only Qt, never our code, and quits
// once painted and idle, "idle" on standard output marking the moment (as
// ROOFCALC_QUIT_WHEN_IDLE does for roofcalc).
//
//   fair_floor       the floor for start-up time and instructions
//   fair_floor N     N empty 760 x 600 MDI children open as well (the floor for memory)
//
// The menu copies the program's menu bar (Проект, Вид расчета, Справка, Окно, Выход); a menu
// added to the program is added here too.

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "floor_run.h"
#include <initializer_list>
#include <utility>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::NoFontMerging);
  QApplication::setFont(font);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Программа по расчету расхода элементов плоских кровель"));
  auto* area = new QMdiArea(&window);
  window.setCentralWidget(area);
  auto menu = [&](const QString& title, std::initializer_list<const char*> entries) {
    QMenu* m = window.menuBar()->addMenu(title);
    for (const char* entry : entries) {
      if (*entry)
        m->addAction(QString::fromUtf8(entry));
      else
        m->addSeparator();
    }
    return m;
  };
  // The project menu's recent files are hidden until there are any; its keys as the program's.
  QMenu* project =
      menu(QStringLiteral("Проект"),
           {"Новый", "Открыть…", "Сохранить", "Сохранить как…", "", "", "Данные объекта…",
            "Заполнить окна данными объекта",
            "Перенести толщину утеплителя из теплотехнического расчета", "", "Отчет по объекту…"});
  const QList<QAction*> entries = project->actions();
  const std::pair<int, QKeySequence::StandardKey> keys[] = {{0, QKeySequence::New},
                                                            {1, QKeySequence::Open},
                                                            {2, QKeySequence::Save},
                                                            {3, QKeySequence::SaveAs},
                                                            {10, QKeySequence::Print}};
  for (const auto& [index, key] : keys) entries[index]->setShortcut(key);
  menu(QStringLiteral("Вид расчета"),
       {"Расчет количества крепежа", "Расчет количества мембраны", "Теплотехнический расчет ",
        "Расчет количества утеплителя", "Расчет количества пароизоляции"});
  menu(QStringLiteral("Справка"), {"О работе с программой ...", "", "Об алгоритмах расчетов ..."});
  menu(QStringLiteral("Окно"), {"Каскад", "Рядом"});
  menu(QStringLiteral("Выход"), {"Закончить работу"});

  auto* label = new QLabel(QStringLiteral("Программа разработана"), area->viewport());
  label->move(120, 120);
  label->adjustSize();

  return runFloor(window, area, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0);
}
