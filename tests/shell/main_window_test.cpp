// The main window: the welcome panel's place, opening and closing calculation windows with
// the menu bookkeeping, arranging them, and the reference dialogs.

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionTitleBar>
#include <QtTest>

#include "calc/calculations.h"
#include "calc/fastener_form.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/program_style.h"
#include "gui/gui_fixture.h"
#include "shell/Help1unit.h"
#include "shell/Help2unit.h"
#include "shell/Mainunit.h"
#include "shell/application.h"
#include "shell/project_controller.h"
#include "shell/welcome_panel.h"
#include "windows/Helpunit.h"
#include "windows/Info1unit.h"

using namespace roofcalc::gui;
using roofcalc::Calculation;
using roofcalc::MenuPlace;
using roofcalc::gui::testing::GuiFixture;
using roofcalc::gui::testing::WindowDriver;

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GuiFixture> fx;
  std::unique_ptr<ApplicationWindows> app;

  TMainForm& main() { return *app->mainForm; }
  QAction* entry(const char* name) { return main().findChild<QAction*>(QString::fromLatin1(name)); }
  CalcWindow* window(const QString& caption) {
    for (QMdiSubWindow* w : main().mdiArea()->subWindowList())
      if (w->windowTitle() == caption) return qobject_cast<CalcWindow*>(w);
    return nullptr;
  }
  void pressClose(CalcWindow* w) {
    WindowDriver{w}.click("CloseButton");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The four reference dialogs: the main window's two, and the fastener window's two.
  std::vector<ReferenceDialog*> referenceDialogs() {
    entry("N11")->trigger();
    CalcWindow* fastener = main().calcWindow(roofcalc::kFastenerCalculation);
    return {&referenceDialogOf<THelpForm>(*fastener), &referenceDialogOf<TInfo1Form>(*fastener),
            &referenceDialogOf<THelp1Form>(main()), &referenceDialogOf<THelp2Form>(main())};
  }

 private slots:
  void init() {
    fx = std::make_unique<GuiFixture>();
    fx->useShippedDataFolder();
    app = std::make_unique<ApplicationWindows>(fx->dataFolders());
    main().show();
  }
  void cleanup() {
    app.reset();
    fx.reset();
    QCOMPARE(GuiFixture::leftoverWindows(), QStringList());
  }

  void panelPosition_data() {
    QTest::addColumn<QSize>("clientArea");
    QTest::addColumn<QPoint>("panel");
    QTest::newRow("1000 x 700") << QSize(1000, 700) << QPoint(235, 185);
    QTest::newRow("odd sizes truncate") << QSize(1001, 701) << QPoint(235, 185);
    QTest::newRow("500 x 300: at least 10") << QSize(500, 300) << QPoint(10, 10);
    QTest::newRow("wide but low") << QSize(1200, 200) << QPoint(335, 10);
  }
  void panelPosition() {
    QFETCH(QSize, clientArea);
    QFETCH(QPoint, panel);
    QCOMPARE(TMainForm::panelPosition(clientArea), panel);
  }

  void panelFollowsTheWindowSize() {
    for (QSize size : {QSize(1100, 800), QSize(600, 400)}) {
      main().resize(size);
      QCoreApplication::processEvents();
      const QSize client = main().mdiArea()->viewport()->size();
      QCOMPARE(main().panel()->pos(), TMainForm::panelPosition(client));
    }
    QVERIFY(main().panel()->isVisible());
    QCOMPARE(main().panel()->size(), QSize(433, 297));
  }

  void openAndCloseKeepTheBookkeeping() {
    entry("N11")->trigger();
    entry("N21")->trigger();
    QCOMPARE(main().openCalcWindowCount(), 2);
    QVERIFY(!entry("N11")->isEnabled() && !entry("N21")->isEnabled());
    QVERIFY(!main().panel()->isVisible());

    pressClose(window(QStringLiteral("Расчет необходимого количества крепежа KORVANT")));
    QCOMPARE(main().openCalcWindowCount(), 1);
    QVERIFY(entry("N11")->isEnabled());
    QVERIFY(!entry("N21")->isEnabled());
    QVERIFY(!main().panel()->isVisible());

    pressClose(window(QStringLiteral("Расчет необходимого количества ПВХ мембраны ВЕРДАМИН")));
    QCOMPARE(main().openCalcWindowCount(), 0);
    QVERIFY(entry("N21")->isEnabled());
    QVERIFY(main().panel()->isVisible());
    QVERIFY(main().mdiArea()->subWindowList().isEmpty());
  }

  void reopenedWindowStartsAfresh() {
    entry("N11")->trigger();
    CalcWindow* first = window(QStringLiteral("Расчет необходимого количества крепежа KORVANT"));
    WindowDriver{first}.click("Button1");
    QCOMPARE(first->reportLines().size(), 37);  // the fastener defaults, both zones limited
    pressClose(first);
    entry("N11")->trigger();
    CalcWindow* second = window(QStringLiteral("Расчет необходимого количества крепежа KORVANT"));
    QCOMPARE(second->reportLines(), QStringList{QStringLiteral("нет ничего")});
  }

  void everyEntryOpensItsWindow_data() {
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("memoWidth");
    QTest::newRow("fastener") << "N11"
                              << "Расчет необходимого количества крепежа KORVANT" << QSize(760, 600)
                              << 375;
    QTest::newRow("membrane") << "N21"
                              << "Расчет необходимого количества ПВХ мембраны ВЕРДАМИН"
                              << QSize(744, 617) << 360;
    QTest::newRow("thermal") << "N31"
                             << "Теплотехнический расчет толщины плит ТАЛВИРОН" << QSize(775, 589)
                             << 360;
    QTest::newRow("insulation") << "N41"
                                << "Расчет необходимого количества утеплителя" << QSize(846, 587)
                                << 461;
    QTest::newRow("vapour barrier")
        << "N51"
        << "Расчет необходимого количества пароизоляции" << QSize(818, 607) << 433;
  }
  void everyEntryOpensItsWindow() {
    QFETCH(QString, entryName);
    entry(qPrintable(entryName))->trigger();
    QFETCH(QString, caption);
    CalcWindow* w = window(caption);
    QVERIFY(w);
    QFETCH(QSize, outer);
    QCOMPARE(w->size(), outer);
    QFETCH(int, memoWidth);
    QCOMPARE(w->memo()->width(), memoWidth);
    QCOMPARE(w->reportLines(), QStringList{QStringLiteral("нет ничего")});
    QVERIFY(!entry(qPrintable(entryName))->isEnabled());
    QVERIFY(fx->messages.empty());
  }

  // Walks the registrations: every calculation has its entry where its registration places it,
  // in the list's order, with its caption; the entry runs the handler the registration names,
  // and the handler, like the entry, opens the window of that calculation (from the windows'
  // table), over a model of that calculation. A calculation the windows' table lacks, a handler
  // that opens another window, or an entry out of its place shows here.
  void menuOpensEachCalculationsWindow() {
    QStringList kinds;
    for (QAction* a : main().findChild<QMenu*>(QStringLiteral("N1"))->actions())
      kinds << a->objectName();
    QStringList expectedKinds;
    for (const Calculation& c : roofcalc::calculations()) {
      QAction* action = entry(c.menu.name);
      QVERIFY2(action, c.menu.name);
      QCOMPARE(action->text(), QString::fromUtf8(c.menu.caption));
      if (c.menu.place == MenuPlace::CalculationKinds) {
        expectedKinds << QString::fromLatin1(c.menu.name);
        QVERIFY2(c.menu.handler &&
                     main().metaObject()->indexOfSlot(QByteArray(c.menu.handler) + "()") >= 0,
                 c.name);
      }
      // An entry of the project alone is neither shown nor enabled until a project is open.
      if (c.menu.place == MenuPlace::ProjectOnly) {
        QVERIFY2(!action->isVisible() && !action->isEnabled(), c.name);
        main().project().newProject();
        QVERIFY2(action->isVisible() && action->isEnabled(), c.name);
      }
      for (const bool byHandler : {false, true}) {
        if (byHandler && !c.menu.handler) continue;
        if (byHandler)
          QVERIFY(QMetaObject::invokeMethod(&main(), c.menu.handler));
        else
          action->trigger();
        CalcWindow* w = main().calcWindow(c);
        QVERIFY2(w, c.name);
        QCOMPARE(w->windowTitle(), QString::fromUtf8(c.caption));
        QCOMPARE(main().mdiArea()->subWindowList().size(), 1);
        std::vector<std::string> shown, model;
        for (const auto& control : w->form().state().controls()) shown.push_back(control.name);
        const auto fresh = c.make(",");
        for (const auto& control : fresh->state().controls()) model.push_back(control.name);
        QVERIFY2(shown == model, c.name);
        pressClose(w);
      }
    }
    QCOMPARE(kinds, expectedKinds);
  }

  void tileStacksTheWindowsOverTheFullWidth_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QStringList>("entries");
    // Heights that the number of windows does not divide: the strips are area / count high,
    // and the last one takes the pixels left over.
    QTest::newRow("three in 803") << QSize(1001, 803) << QStringList{"N11", "N41", "N51"};
    QTest::newRow("five in 704") << QSize(900, 704)
                                 << QStringList{"N11", "N21", "N31", "N41", "N51"};
    QTest::newRow("two in 601") << QSize(1200, 601) << QStringList{"N21", "N31"};
  }
  void tileStacksTheWindowsOverTheFullWidth() {
    entry("N12")->trigger();  // nothing open: nothing happens
    QFETCH(QSize, area);
    QFETCH(QStringList, entries);
    setAreaSize(area);
    for (const QString& name : entries) entry(qPrintable(name))->trigger();
    entry("N10")->trigger();  // from a cascade, where no window lies as "Рядом" lays it
    entry("N12")->trigger();
    const auto windows = main().mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), entries.size());
    const int strip = area.height() / static_cast<int>(windows.size());
    int nextTop = 0;
    for (QMdiSubWindow* w : windows) {
      QCOMPARE(w->geometry().left(), 0);
      QCOMPARE(w->width(), area.width());
      QCOMPARE(w->geometry().top(), nextTop);
      if (w != windows.last()) QCOMPARE(w->height(), strip);
      nextTop += w->height();
    }
    QCOMPARE(nextTop, area.height());

    entry("N10")->trigger();
    QVERIFY(windows[1]->geometry().top() > windows[0]->geometry().top());
  }

  // Resizes the main window so that its MDI area gets this size.
  void setAreaSize(QSize area) {
    QCoreApplication::processEvents();
    main().resize(main().size() + area - main().mdiArea()->viewport()->size());
    QCoreApplication::processEvents();
    QCOMPARE(main().mdiArea()->viewport()->size(), area);
  }
  // The height of a window's title bar as the style gives it.
  static int titleBarHeight(QMdiSubWindow* window) {
    QStyleOptionTitleBar option;
    option.initFrom(window);
    option.titleBarFlags = window->windowFlags();
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
  }
  QList<QMdiSubWindow*> openAllFive() {
    for (const char* name : {"N11", "N21", "N31", "N41", "N51"}) entry(name)->trigger();
    return main().mdiArea()->subWindowList(main().mdiArea()->activationOrder());
  }

  void cascadeKeepsSizesAndStepsByATitleBar_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("titleBarsHigher");     // the area's height grows by this many steps
    QTest::addColumn<std::vector<int>>("steps");  // each window's offset in title bars
    QTest::newRow("room for all five") << QSize(800, 900) << 0 << std::vector<int>{0, 1, 2, 3, 4};
    // 600 + 2 steps high: the windows reach past the bottom (and those wider than 800 past the
    // right edge) and still step on, every title bar inside the area.
    QTest::newRow("low area") << QSize(800, 600) << 2 << std::vector<int>{0, 1, 2, 3, 4};
    // Three title bars and a little more: the fourth title bar would leave the area, so the
    // insulation window starts again at the top-left and the vapour barrier window follows it.
    QTest::newRow("title bars wrap") << QSize(800, 10) << 3 << std::vector<int>{0, 1, 2, 0, 1};
  }
  void cascadeKeepsSizesAndStepsByATitleBar() {
    const QList<QMdiSubWindow*> windows = openAllFive();
    QCOMPARE(windows.size(), 5);
    // Opened in menu order, each as laid out.
    const std::vector<QSize> sizes{{760, 600}, {744, 617}, {775, 589}, {846, 587}, {818, 607}};
    for (int i = 0; i < 5; ++i) QCOMPARE(windows[i]->size(), sizes[size_t(i)]);

    const int step = titleBarHeight(windows[0]);
    // The rows' areas are chosen for title bars of this range.
    QVERIFY2(step >= 17 && step <= 70, qPrintable(QString::number(step)));
    QFETCH(QSize, area);
    QFETCH(int, titleBarsHigher);
    setAreaSize(area + QSize(0, titleBarsHigher * step));

    // The user makes the second window active, then cascades.
    main().mdiArea()->setActiveSubWindow(windows[1]);
    entry("N10")->trigger();
    QFETCH(std::vector<int>, steps);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(windows[i]->size(), sizes[size_t(i)]);
      QCOMPARE(windows[i]->pos(), QPoint(1, 1) * (steps[size_t(i)] * step));
    }
    // Stacked in list order, each over the one before, and the active one on top of all.
    QList<QMdiSubWindow*> stacking;
    for (QObject* child : main().mdiArea()->viewport()->children())
      if (auto* w = qobject_cast<QMdiSubWindow*>(child)) stacking << w;
    QCOMPARE(stacking,
             (QList<QMdiSubWindow*>{windows[0], windows[2], windows[3], windows[4], windows[1]}));
    QCOMPARE(main().mdiArea()->activeSubWindow(), windows[1]);
  }

  // The program's own size, 905 x 601, with all five windows, each taller than the area: after
  // "Каскад" the caption of every window can be seen, none covered by the windows above it.
  void cascadeShowsEveryTitleBarInTheProgramsOwnSize() {
    main().showNormal();
    main().resize(905, 601);
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = openAllFive();
    const QRect area = main().mdiArea()->viewport()->rect();
    for (QMdiSubWindow* w : windows) QVERIFY(w->height() > area.height());
    entry("N10")->trigger();
    QList<QMdiSubWindow*> stacking;  // from the bottom up
    for (QObject* child : main().mdiArea()->viewport()->children())
      if (auto* w = qobject_cast<QMdiSubWindow*>(child)) stacking << w;
    QCOMPARE(stacking.size(), 5);
    const int step = titleBarHeight(windows[0]);
    for (qsizetype i = 0; i < stacking.size(); ++i) {
      // The caption's start: the left part of the title bar, where the text begins.
      const QRect caption(stacking[i]->pos(), QSize(10 * step, step));
      QRegion seen = QRegion(caption) & QRegion(area);
      for (qsizetype above = i + 1; above < stacking.size(); ++above)
        seen -= QRegion(stacking[above]->geometry());
      QVERIFY2(seen == QRegion(caption), qPrintable(stacking[i]->windowTitle()));
    }
  }

  // Two windows at their default size in the program's window: the top one lies one step
  // below and right of the first, not over it.
  void cascadeOfTwoStepsOnce() {
    main().showNormal();
    main().resize(905, 601);
    QCoreApplication::processEvents();
    entry("N11")->trigger();
    entry("N31")->trigger();
    const auto windows = main().mdiArea()->subWindowList(QMdiArea::CreationOrder);
    entry("N10")->trigger();
    const int step = titleBarHeight(windows[0]);
    QCOMPARE(windows[0]->pos(), QPoint(0, 0));
    QCOMPARE(windows[1]->pos(), QPoint(step, step));
    QCOMPARE(main().mdiArea()->activeSubWindow(), windows[1]);
  }

  // The menu "Окно": its two entries, then the open windows in the order they were opened,
  // the active one checked; picking one brings it to the front.
  void windowMenuListsTheOpenWindows() {
    auto* menu = main().findChild<QMenu*>(QStringLiteral("N9"));
    QVERIFY(menu);
    auto shown = [menu] {
      emit menu->aboutToShow();
      QStringList texts;
      for (QAction* a : menu->actions())
        texts << (a->isSeparator()
                      ? QStringLiteral("-")
                      : a->text() + (a->isChecked() ? QStringLiteral(" ✓") : QString()));
      return texts;
    };
    QCOMPARE(shown(), (QStringList{QStringLiteral("Каскад"), QStringLiteral("Рядом")}));

    entry("N31")->trigger();
    entry("N11")->trigger();
    entry("N51")->trigger();
    const auto windows = main().mdiArea()->subWindowList(QMdiArea::CreationOrder);
    main().mdiArea()->setActiveSubWindow(windows[1]);
    const QString thermal = windows[0]->windowTitle();
    const QString fastener = windows[1]->windowTitle();
    const QString vapour = windows[2]->windowTitle();
    QCOMPARE(shown(), (QStringList{QStringLiteral("Каскад"), QStringLiteral("Рядом"),
                                   QStringLiteral("-"), QStringLiteral("&1 ") + thermal,
                                   QStringLiteral("&2 ") + fastener + QStringLiteral(" ✓"),
                                   QStringLiteral("&3 ") + vapour}));
    menu->actions()[5]->trigger();
    QCOMPARE(main().mdiArea()->activeSubWindow(), windows[2]);

    pressClose(qobject_cast<CalcWindow*>(windows[0]));
    QCOMPARE(shown(), (QStringList{QStringLiteral("Каскад"), QStringLiteral("Рядом"),
                                   QStringLiteral("-"), QStringLiteral("&1 ") + fastener,
                                   QStringLiteral("&2 ") + vapour + QStringLiteral(" ✓")}));
  }

  void cascadeAfterTileKeepsTheTiledSizes() {
    setAreaSize(QSize(1000, 800));
    entry("N21")->trigger();
    entry("N41")->trigger();
    entry("N12")->trigger();  // "Рядом": two strips over the full width
    const auto windows = main().mdiArea()->subWindowList();
    const QSize strip = windows[0]->size();
    QCOMPARE(strip.width(), 1000);
    entry("N10")->trigger();
    // The strips step down and right and stay as wide as the area.
    const int step = titleBarHeight(windows[0]);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(windows[i]->pos(), QPoint(i * step, i * step));
      QCOMPARE(windows[i]->size(), strip);
    }
  }

  void newWindowsStayInsideASmallMainWindow() {
    main().resize(500, 400);
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = openAllFive();
    QCOMPARE(windows.size(), 5);
    const QRect area = main().mdiArea()->viewport()->rect();
    // Every window is larger than the area; its top-left corner, with the caption by which
    // the user drags it, stays in reach.
    for (QMdiSubWindow* w : windows) {
      QVERIFY2(area.contains(w->pos()),
               qPrintable(w->windowTitle() + QStringLiteral(" at %1, %2").arg(w->x()).arg(w->y())));
    }
  }

  void focusFrameShowsWhenAWindowOpens_data() {
    QTest::addColumn<QString>("entryName");
    // The fastener window opens in its first field, whose caret shows the focus anyway.
    QTest::newRow("membrane") << "N21";
    QTest::newRow("thermal") << "N31";
    QTest::newRow("insulation") << "N41";
    QTest::newRow("vapour barrier") << "N51";
  }
  void focusFrameShowsWhenAWindowOpens() {
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    QFETCH(QString, entryName);
    entry(qPrintable(entryName))->trigger();
    QMdiSubWindow* window = main().mdiArea()->activeSubWindow();
    QVERIFY(window);
    QTRY_VERIFY(QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget()));
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), QStringLiteral("CloseButton"));  // where the layout puts it

    // The style draws the frame for a focused control once the top-level window has seen the
    // keyboard move the focus: what the control looks like with and without that.
    QStyleOption option;
    option.initFrom(focus);
    QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
    QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    const QImage shown = focus->grab().toImage();
    main().setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QImage unmarked = focus->grab().toImage();
    QVERIFY2(shown != unmarked, "no focus frame is drawn");
  }

  void closingTheMainWindow() {
    entry("N11")->trigger();
    entry("N8")->trigger();
    QVERIFY(!main().isVisible());
  }

  void webLinksOpenTheSuppliersSites() {
    for (const char* name : {"Label1", "Label7", "Label8"})
      QTest::mouseClick(main().panel()->findChild<QLabel*>(QString::fromLatin1(name)),
                        Qt::LeftButton);
    QCOMPARE(fx->openedUrls,
             (std::vector<QUrl>{WelcomePanel::kInsulationSite, WelcomePanel::kMembraneSite,
                                WelcomePanel::kFastenerSite}));
  }

  void helpMenuShowsItsDialogsModally() {
    entry("N3")->trigger();
    entry("N5")->trigger();
    QCOMPARE(fx->modalDialogs, (std::vector<QDialog*>{main().findChild<THelp1Form*>(),
                                                      main().findChild<THelp2Form*>()}));
    QVERIFY(fx->modalDialogs[0] && fx->modalDialogs[1]);
  }

  void dialogsAreFixedAndCentred_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::newRow("roof scheme") << "HelpForm"
                                 << "Схема кровли" << QSize(452, 479);
    QTest::newRow("terrain types") << "Info1Form"
                                   << "Справочная информация" << QSize(464, 153);
    QTest::newRow("guide") << "Help1Form"
                           << "О работе с программой" << QSize(408, 292);
    QTest::newRow("methods") << "Help2Form"
                             << "Об алгоритмах расчетов" << QSize(496, 211);
  }
  void dialogsAreFixedAndCentred() {
    QFETCH(QString, name);
    ReferenceDialog* dialog = nullptr;
    for (ReferenceDialog* d : referenceDialogs())
      if (d->objectName() == name) dialog = d;
    QVERIFY(dialog);
    QFETCH(QString, caption);
    QCOMPARE(dialog->windowTitle(), caption);
    QFETCH(QSize, client);
    QCOMPARE(dialog->minimumSize(), client);
    QCOMPARE(dialog->maximumSize(), dialog->minimumSize());
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    dialog->showModally();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(std::abs(dialog->geometry().center().x() - screen.center().x()) <= 1);
    QCOMPARE(fx->modalDialogs, std::vector<QDialog*>{dialog});

    // "Закрыть" ends the modal display.
    dialog->open();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
  }

  void guideTextIsExact() {
    THelp1Form& guide = referenceDialogOf<THelp1Form>(main());
    guide.show();  // the memo is made when the dialog is first shown
    const QString text = guide.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QString(29, u' ') + QStringLiteral("Работа  с программой"));
    QCOMPARE(lines[9], QStringLiteral(" и т.д."));
    guide.hide();
  }

  void roofSchemeIsDrawnAndShifted() {
    THelpForm dialog;
    dialog.show();  // the picture is drawn when the dialog is first shown
    auto* image = dialog.findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(-32, 0, 515, 482));
    const QImage scheme = image->pixmap().toImage();
    QCOMPARE(scheme.size(), QSize(515, 482));
    // The plan's outline and the walls of the section are black, the corner white.
    QCOMPARE(scheme.pixelColor(54, 150), QColor(Qt::black));
    QCOMPARE(scheme.pixelColor(169, 420), QColor(Qt::black));
    QCOMPARE(scheme.pixelColor(5, 470), QColor(Qt::white));
    dialog.hide();
  }

  // The brand marks are used as the pixels stored in the program: the same picture that
  // reading the stored pixel map gives.
  void brandMarksAreTheStoredPictures() {
    const std::pair<QPixmap, const char*> marks[] = {{insulationBrandMark(), "talviron"},
                                                     {membraneBrandMark(), "verdamin"},
                                                     {fastenerBrandMark(), "korvant"}};
    for (const auto& [mark, name] : marks) {
      QImageReader reader(QStringLiteral(":/brand/%1.ppm").arg(QLatin1String(name)), "PPM");
      const QImage stored = reader.read();
      QCOMPARE(mark.size(), QSize(240, 60));
      QCOMPARE(mark.toImage().convertToFormat(QImage::Format_RGB32),
               stored.convertToFormat(QImage::Format_RGB32));
    }
  }

  // The layouts' families are asked for by the installed family that stands for them, and
  // that is the very face Qt would have picked for the layout's family; last, since it sets
  // the program's fonts for the rest of the run.
  void layoutFamiliesResolveToTheSameFaces() {
    installFontSubstitutions();
    for (const char* family : {"MS Sans Serif", "Arial", "Times New Roman"}) {
      const QString installed = installedFamily(QString::fromLatin1(family));
      QVERIFY(QFontDatabase::families().contains(installed, Qt::CaseInsensitive) ||
              installed == QLatin1String(family));
      for (bool bold : {false, true}) {
        QFont asked(installed), layout{QString::fromLatin1(family)};
        for (QFont* f : {&asked, &layout}) {
          f->setPixelSize(11);
          f->setBold(bold);
        }
        QCOMPARE(QFontInfo(asked).family(), QFontInfo(layout).family());
        QCOMPARE(QFontInfo(asked).styleName(), QFontInfo(layout).styleName());
      }
    }
    QCOMPARE(layoutFont(11).family(), installedFamily(QStringLiteral("MS Sans Serif")));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
