#include "shell/Mainunit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "calc/calculations.h"
#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/reference_dialog.h"
#include "frame/qt/ui_services.h"
#include "shell/Help1unit.h"
#include "shell/Help2unit.h"
#include "shell/autosave.h"
#include "shell/project_controller.h"
#include "shell/welcome_panel.h"
#include "windows/calculation_windows.h"

namespace roofcalc::gui {

TMainForm* MainForm = nullptr;

const QString kMainCaption =
    QStringLiteral("Программа по расчету расхода элементов плоских кровель");

TMainForm::TMainForm(const DataFolders& folders, QWidget* parent)
    : QMainWindow(parent),
      dataFolders_(folders),
      mdiArea_(new QMdiArea(this)),
      project_(new ProjectController(*this, folders, Autosave::defaultFolder())) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(kMainCaption);
  resize(905, 601);
  mdiArea_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(mdiArea_);

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  auto menu = [bar](const char* name, const QString& title) {
    QMenu* m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  for (const Calculation& c : calculations()) {
    auto* action = new QAction(QString::fromUtf8(c.menu.caption), this);
    action->setObjectName(QString::fromLatin1(c.menu.name));
    // The entry runs the handler its registration names, where the window has one.
    const int handler =
        c.menu.handler ? metaObject()->indexOfSlot(QByteArray(c.menu.handler) + "()") : -1;
    if (handler >= 0)
      connect(action, QMetaMethod::fromSignal(&QAction::triggered), this,
              metaObject()->method(handler));
    else
      connect(action, &QAction::triggered, this, [this, &c] { openCalcWindow(c); });
    calcEntries_.push_back(action);
    calcWindows_.push_back(nullptr);
  }
  createProjectMenu();
  QMenu* N1 = menu("N1", QStringLiteral("Вид расчета"));
  for (const Calculation& c : calculations())
    if (c.menu.place == MenuPlace::CalculationKinds)
      N1->addAction(calcEntries_[static_cast<qsizetype>(calculationRank(c))]);
  QMenu* N2 = menu("N2", QStringLiteral("Справка"));
  N2->addAction(entry("N3", QStringLiteral("О работе с программой ..."), &TMainForm::N3Click));
  N2->addSeparator()->setObjectName(QStringLiteral("N4"));
  N2->addAction(entry("N5", QStringLiteral("Об алгоритмах расчетов ..."), &TMainForm::N5Click));
  QMenu* N9 = menu("N9", QStringLiteral("Окно"));
  N9->addAction(entry("N10", QStringLiteral("Каскад"), &TMainForm::N10Click));
  N9->addAction(entry("N12", QStringLiteral("Рядом"), &TMainForm::N12Click));
  windowMenu_ = N9;
  connect(N9, &QMenu::aboutToShow, this, &TMainForm::listCalcWindows);
  QMenu* N7 = menu("N7", QStringLiteral("Выход"));
  N7->addAction(entry("N8", QStringLiteral("Закончить работу"), &TMainForm::N8Click));

  connect(project_, &ProjectController::changed, this, &TMainForm::showProjectState);
  showProjectState();

  Panel1 = createWelcomePanel(mdiArea_->viewport());
  // The panel follows the client area on every resize and paint of it.
  mdiArea_->viewport()->installEventFilter(this);
  placePanel();
}

TMainForm::~TMainForm() {
  // The windows still there (open, or closed and not yet deleted) go with the main window, after
  // its own members: nothing of it may be asked on their way out.
  for (CalcWindow* window : mdiArea_->findChildren<CalcWindow*>()) window->disconnect(this);
}

QAction* TMainForm::entry(const char* name, const QString& caption, void (TMainForm::*slot)()) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, slot);
  return action;
}

QPoint TMainForm::panelPosition(QSize clientArea) {
  // 530 x 330 rather than the panel's own 433 x 297: the panel sits a little left of and
  // above the centre.
  int left = (clientArea.width() - 530) / 2;
  int top = (clientArea.height() - 330) / 2;
  if (left < 10) left = 10;
  if (top < 10) top = 10;
  return {left, top};
}

void TMainForm::placePanel() {
  const QPoint at = panelPosition(mdiArea_->viewport()->size());
  if (Panel1->pos() != at) Panel1->move(at);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  placePanel();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdiArea_->viewport() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Paint))
    placePanel();
  return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::calcEntryEnabled(size_t row) const {
  return !calcWindows_[static_cast<qsizetype>(row)] &&
         (calculations()[row].menu.place != MenuPlace::ProjectOnly || project_->active());
}

CalcWindow* TMainForm::openCalcWindowAt(size_t row) {
  const qsizetype at = static_cast<qsizetype>(row);
  if (calcWindows_[at]) return calcWindows_[at];
  const Calculation& calculation = calculations()[row];
  QAction* entry = calcEntries_[at];
  // The window's FormCreate runs in its constructor; what it reports (a missing data file)
  // has been shown by then and does not stop the window from opening.
  CalcWindow* window = newCalcWindow(calculation, dataFolders_);
  if (!window) throw std::logic_error(std::string("no window for ") + calculation.name);
  // The MDI frame works out its title bar again and again while it is added, shown and laid
  // out (some hundred times), and each time elides the caption anew: with these long captions
  // that was a third of an opening. It gets its caption once it has settled, and lays out a
  // title bar without text until then; nothing is painted in between.
  const QString caption = window->windowTitle();
  window->setWindowTitle(QString());
  mdiArea_->addSubWindow(window);
  connect(window, &CalcWindow::closed, this, [this, row] { calcWindowClosed(row); });
  // A sub-window on its way out clears the main window's unsaved-changes mark; the project's
  // state is shown again once it is gone.
  connect(window, &QObject::destroyed, this, &TMainForm::showProjectState);
  window->show();
  // A window wider or taller than the area would be placed partly above or left of it, out
  // of reach; keep its top-left corner inside.
  if (window->x() < 0 || window->y() < 0)
    window->move(std::max(0, window->x()), std::max(0, window->y()));
  QCoreApplication::sendPostedEvents(window->widget());  // the layout requests of its controls
  QCoreApplication::sendPostedEvents(window);
  window->setWindowTitle(caption);
  entry->setEnabled(false);
  Panel1->hide();
  ++OpenCalcWindowCount;
  calcWindows_[at] = window;
  project_->windowOpened(calculation, *window);
  return window;
}

CalcWindow* TMainForm::openCalcWindow(const Calculation& calculation) {
  CalcWindow* window = nullptr;
  guarded([&] {
    const size_t row = calculationRank(calculation);
    if (row < calculations().size()) window = openCalcWindowAt(row);
  });
  return window;
}

CalcWindow* TMainForm::calcWindow(const Calculation& calculation) const {
  const size_t row = calculationRank(calculation);
  return row < calculations().size() ? calcWindows_[static_cast<qsizetype>(row)] : nullptr;
}

void TMainForm::closeCalcWindows() {
  for (CalcWindow* window : calcWindows_)
    if (window) window->CloseButtonClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TMainForm::calcWindowClosed(size_t row) {
  const qsizetype at = static_cast<qsizetype>(row);
  CalcWindow* window = calcWindows_[at];
  calcWindows_[at] = nullptr;
  calcEntries_[at]->setEnabled(calcEntryEnabled(row));
  --OpenCalcWindowCount;
  if (OpenCalcWindowCount == 0) Panel1->show();
  if (window) project_->windowClosed(calculations()[row], *window);
}

void TMainForm::N11Click() {
  openCalcWindow(kFastenerCalculation);
}
void TMainForm::N21Click() {
  openCalcWindow(kMembraneCalculation);
}
void TMainForm::N31Click() {
  openCalcWindow(kThermalCalculation);
}
void TMainForm::N41Click() {
  openCalcWindow(kInsulationCalculation);
}
void TMainForm::N51Click() {
  openCalcWindow(kVapourBarrierCalculation);
}

void TMainForm::N3Click() {
  referenceDialogOf<THelp1Form>(*this).showModally();
}

void TMainForm::N5Click() {
  referenceDialogOf<THelp2Form>(*this).showModally();
}

void TMainForm::N10Click() {
  // QMdiArea::cascadeSubWindows sizes every window to its size hint, and these fixed layouts
  // have none: it would shrink them to bare title bars. Here each keeps its size and lies one
  // title bar's height down and right of the one before, so every caption can be seen.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : mdiArea_->subWindowList(mdiArea_->activationOrder()))
    if (w->isVisible() && !w->isMinimized()) windows << w;
  if (windows.isEmpty()) return;
  const QSize area = mdiArea_->viewport()->size();
  QPoint at(0, 0);
  for (QMdiSubWindow* w : windows) {
    if (w->isMaximized()) w->showNormal();
    // The staircase goes on while the title bar stays inside the area: a window may reach past
    // the bottom or the right edge (these fixed layouts are taller than a small main window, and
    // starting again at the corner for each of them would pile them all there, every caption
    // hidden but the top one). Only a title bar that would itself leave the area starts the
    // cascade again at the top-left.
    const int step = cascadeStep(w);
    if (at != QPoint(0, 0) && (at.y() + step > area.height() || at.x() + 2 * step > area.width()))
      at = QPoint(0, 0);
    w->move(at);
    w->raise();
    at += QPoint(1, 1) * step;
  }
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow()) active->raise();
}

int TMainForm::cascadeStep(const QMdiSubWindow* window) {
  QStyleOptionTitleBar option;
  option.initFrom(window);
  option.titleBarFlags = window->windowFlags();
  return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
}

void TMainForm::N12Click() {
  // One above another, each over the full width (QMdiArea::tileSubWindows makes a grid).
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
    if (w->isVisible() && !w->isMinimized()) windows << w;
  if (windows.isEmpty()) return;
  const QSize area = mdiArea_->viewport()->size();
  const int count = static_cast<int>(windows.size());
  const int height = area.height() / count;
  for (int i = 0; i < count; ++i) {
    windows[i]->showNormal();
    const int h = i == count - 1 ? area.height() - i * height : height;
    windows[i]->setGeometry(0, i * height, area.width(), h);
  }
}

void TMainForm::listCalcWindows() {
  // Made afresh each time the menu opens: the windows come and go, and the active one changes
  // with every click, while the menu is looked at now and then.
  for (QAction* a : windowListActions_) {
    windowMenu_->removeAction(a);
    delete a;
  }
  windowListActions_.clear();
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  int number = 0;
  for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
    auto* window = qobject_cast<CalcWindow*>(w);
    if (!window || !calcWindows_.contains(window)) continue;  // closed, on its way out
    if (number == 0) {
      QAction* separator = windowMenu_->addSeparator();
      separator->setObjectName(QStringLiteral("WindowListSeparator"));
      windowListActions_ << separator;
    }
    ++number;
    // "&1 ..." as MDI programs number them: the digit picks the window from the keyboard.
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(number).arg(w->windowTitle()), this);
    action->setObjectName(QStringLiteral("WindowListEntry%1").arg(number));
    action->setCheckable(true);
    action->setChecked(w == active);
    connect(action, &QAction::triggered, this, [this, w] {
      if (!mdiArea_->subWindowList().contains(w)) return;
      if (w->isMinimized()) w->showNormal();
      mdiArea_->setActiveSubWindow(w);
    });
    windowMenu_->addAction(action);
    windowListActions_ << action;
  }
}

void TMainForm::N8Click() {
  close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool mayClose = true;
  guarded([&] { mayClose = project_->mayPutWorkAway(true); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TMainForm::createProjectMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("Проект"));
  menu->setObjectName(QStringLiteral("ProjectMenu"));
  menu->setToolTipsVisible(true);
  auto add = [&](const char* name, const QString& text, QKeySequence keys, auto handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this,
            [this, handler] { guarded([&] { handler(*project_); }); });
    menu->addAction(action);
    return action;
  };
  add("ProjectNew", QStringLiteral("Новый"), QKeySequence::New,
      [](ProjectController& p) { p.newProject(); });
  add("ProjectOpen", QStringLiteral("Открыть…"), QKeySequence::Open,
      [](ProjectController& p) { p.openProject(); });
  add("ProjectSave", QStringLiteral("Сохранить"), QKeySequence::Save,
      [](ProjectController& p) { p.save(); });
  add("ProjectSaveAs", QStringLiteral("Сохранить как…"), QKeySequence::SaveAs,
      [](ProjectController& p) { p.saveAs(); });
  menu->addSeparator();
  for (int i = 0; i < ProjectController::kRecentCount; ++i) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("ProjectRecent%1").arg(i + 1));
    connect(action, &QAction::triggered, this,
            [this, action] { guarded([&] { project_->openFile(action->data().toString()); }); });
    menu->addAction(action);
    recentActions_ << action;
  }
  menu->addSeparator()->setObjectName(QStringLiteral("ProjectRecentEnd"));
  projectOnlyActions_ << add("ObjectData", QStringLiteral("Данные объекта…"), {},
                             [](ProjectController& p) { p.editObjectData(); });
  QAction* fill = add("FillFromObject", QStringLiteral("Заполнить окна данными объекта"), {},
                      [](ProjectController& p) { p.fillWindowsFromObject(); });
  // What it fills is more than its name says: said where the pointer rests on it.
  fill->setStatusTip(
      QStringLiteral("Подставить в открытые окна все данные объекта: размеры и уклон кровли, "
                     "высоту здания, город, ветровой район и тип местности, зенитные фонари, "
                     "парапеты, ширину рулонов мембраны, тип помещения и температуру; "
                     "теплотехнический расчет — для покрытия. Пустые поля окна не меняют."));
  fill->setToolTip(fill->statusTip());
  projectOnlyActions_ << fill;
  add("CarryInsulation",
      QStringLiteral("Перенести толщину утеплителя из теплотехнического расчета"), {},
      [](ProjectController& p) { p.carryInsulationThickness(); });
  for (const Calculation& c : calculations())
    if (c.menu.place == MenuPlace::ProjectOnly)
      menu->addAction(calcEntries_[static_cast<qsizetype>(calculationRank(c))]);
  menu->addSeparator();
  add("ObjectReport", QStringLiteral("Отчет по объекту…"), QKeySequence::Print,
      [](ProjectController& p) { p.showObjectReport(); });
}

void TMainForm::showProjectState() {
  const ProjectController& p = *project_;
  if (p.active()) {
    // "[*]" is where Qt shows the mark of unsaved changes.
    setWindowTitle(p.displayName() + QStringLiteral("[*] — ") + kMainCaption);
    setWindowModified(p.modified());
  } else {
    setWindowModified(false);
    setWindowTitle(kMainCaption);
  }
  for (QAction* a : projectOnlyActions_) a->setEnabled(p.active());
  for (qsizetype row = 0; row < calcEntries_.size(); ++row) {
    calcEntries_[row]->setEnabled(calcEntryEnabled(static_cast<size_t>(row)));
    // Without a project the menu is as it always was: an entry of the project alone is not shown.
    if (calculations()[static_cast<size_t>(row)].menu.place == MenuPlace::ProjectOnly)
      calcEntries_[row]->setVisible(p.active());
  }
  const QStringList recent = p.recentProjects();
  for (int i = 0; i < recentActions_.size(); ++i) {
    QAction* a = recentActions_[i];
    a->setVisible(i < recent.size());
    if (i >= recent.size()) continue;
    const QFileInfo file(recent[i]);
    a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(file.fileName()));
    a->setToolTip(recent[i]);
    a->setStatusTip(recent[i]);
    a->setData(recent[i]);
  }
}

}  // namespace roofcalc::gui
