// Opening and closing each calculation window from the menu, in process and offscreen: the
// median time from the menu entry to the window shown and idle, and of "Закрыть". The thermal
// window is opened with full data files (1000 cities, 998 materials: five lists of 1000 items).

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "calc/calculations.h"
#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"
#include "frame/text_encoding.h"
#include "shell/Mainunit.h"
#include "shell/application.h"

namespace {

using namespace roofcalc::gui;

// Conductivities cycle with i % 60: material 0 has "0,030" and "0,031", material 59 has "0,089"
// and "0,090".
void writeFullDataFiles(const QString& dir) {
  std::string klimat, materials;
  for (int i = 0; i < 1000; ++i)
    klimat += "Город_" + std::to_string(i) + "  " + std::to_string(i % 2) + " -26 204 -2,2\r\n";
  for (int i = 0; i < 998; ++i)
    materials += "Материал номер " + std::to_string(i) + "\r\n0,0" + std::to_string(30 + i % 60) +
                 " 0,0" + std::to_string(31 + i % 60) + " " + std::to_string(100 + i) + "\r\n";
  // Both files close when k and m leave scope at the end of the function, before the main window
  // reads them.
  QFile k(dir + "/klimat.txt"), m(dir + "/materials.txt");
  k.open(QIODevice::WriteOnly);
  m.open(QIODevice::WriteOnly);
  const std::string k1251 = roofcalc::utf8ToCp1251(klimat),
                    m1251 = roofcalc::utf8ToCp1251(materials);
  k.write(k1251.data(), static_cast<qint64>(k1251.size()));
  m.write(m1251.data(), static_cast<qint64>(m1251.size()));
}

// Takes a copy to sort; with an even count it picks the upper middle, so 30 runs give the 16th
// smallest. It needs a non-empty vector, which runs of at least 1 guarantee.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, since the platform is chosen there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "ru_RU.UTF-8");  // the shipped data writes decimal commas
  QApplication app(argc, argv);
  installFontSubstitutions();
  installProgramStyle();
  QTemporaryDir dir;
  writeFullDataFiles(dir.path());
  // wind.txt comes from the shipped data so that all three files sit in the one temporary folder.
  QFile::copy(QStringLiteral(ROOFCALC_SHARE_DIR "/wind.txt"), dir.path() + "/wind.txt");
  // Messages go to stderr, keeping stdout for the table alone.
  ui().showMessage = [](roofcalc::MessageKind, const QString& text) {
    std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
  };

  ApplicationWindows windows(roofcalc::DataFolders{{dir.path().toStdString()}});
  TMainForm& main = *windows.mainForm;
  main.resize(1280, 1024);
  main.show();
  // Lets the main window finish showing before the first timing starts.
  QApplication::processEvents();

  // A count that is absent gives 30; one atoi reads as 0 or negative gives 1.
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
  std::printf("%-8s %12s %12s\n", "window", "open ms", "close ms");
  for (const roofcalc::Calculation& calculation : roofcalc::calculations()) {
    // Only entries of the calculation-kinds menu open a window from the menu.
    if (calculation.menu.place != roofcalc::MenuPlace::CalculationKinds) continue;
    const char* entry = calculation.menu.name;
    std::vector<double> open, close;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer t;
      t.start();
      // The action is found by an object name equal to its menu name; processEvents lets the
      // window show before the time is read.
      main.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
      QApplication::processEvents();
      open.push_back(t.nsecsElapsed() / 1e6);
      // The window just opened is the last in creation order.
      QMdiSubWindow* window = main.mdiArea()->subWindowList(QMdiArea::CreationOrder).last();
      auto* closeButton = window->findChild<QAbstractButton*>(QStringLiteral("CloseButton"));
      t.restart();
      closeButton->click();
      QApplication::processEvents();
      close.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%-8s %12.2f %12.2f\n", entry, median(open), median(close));
  }
  return 0;
}
