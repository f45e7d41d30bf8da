// The program's icon: in the title bar of the main window and of the dialogs, at each size the
// desktop asks for, each picture drawn for its size rather than a blurred copy of another.

#include <QIcon>
#include <QImage>
#include <QtTest>

#include "gui/gui_fixture.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "windows/Helpunit.h"

using namespace roofcalc::gui;
using roofcalc::gui::testing::GuiFixture;

class WindowIconTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowHasTheIconAtEachSize() {
    GuiFixture fx;
    installWindowIcon();
    {
      ApplicationWindows windows(roofcalc::DataFolders{});
      windows.mainForm->show();
      const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}};
      THelpForm dialog;
      for (QWidget* window :
           {static_cast<QWidget*>(windows.mainForm.get()), static_cast<QWidget*>(&dialog)}) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize& size : sizes) {
          const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
          QCOMPARE(image.size(), size);
          // Whole pixels only: a picture scaled from another size has half-covered edges.
          int opaque = 0;
          QSet<QRgb> colours;
          for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
              const QRgb p = image.pixel(x, y);
              QVERIFY2(qAlpha(p) == 0 || qAlpha(p) == 255,
                       qPrintable(QStringLiteral("%1 px: pixel %2,%3 is half transparent")
                                      .arg(size.width())
                                      .arg(x)
                                      .arg(y)));
              if (qAlpha(p) == 255) ++opaque, colours.insert(p);
            }
          // Most of the square is drawn, in the four colours of the picture.
          QVERIFY(opaque > size.width() * size.height() / 2);
          QCOMPARE(colours.size(), 4);
        }
      }
    }
    // The task bar of a Wayland desktop finds the icon through the desktop entry's name.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("roofcalc"));
  }
};

QTEST_MAIN(WindowIconTest)
#include "window_icon_test.moc"
