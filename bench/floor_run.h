#pragma once
// The end both floors share: the main window shown maximised, N empty 760 x 600 MDI children
// opened in it (the comparison for memory), and the event loop run until the area has been
// painted and the loop is idle, "idle" on standard output marking the moment (the same rule as
// roofcalc's ROOFCALC_QUIT_WHEN_IDLE). Header-only: each floor links Qt and nothing else.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <cstdio>

inline int runFloor(QMainWindow& window, QMdiArea* area, int children) {
  window.showMaximized();
  for (int i = 0; i < children; ++i) {
    auto* child = area->addSubWindow(new QWidget);
    child->resize(760, 600);
    child->show();
  }
  struct QuitAfterPaint : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !quitting) {
        quitting = true;
        QTimer::singleShot(0, qApp, [] {
          std::fputs("idle\n", stdout);
          std::fflush(stdout);
          QApplication::quit();
        });
      }
      return false;
    }
    bool quitting = false;
  } quitAfterPaint;
  area->viewport()->installEventFilter(&quitAfterPaint);  // the MDI area paints when shown
  return QApplication::exec();
}
