#include "shell/project_controller.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "calc/calculations.h"
#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "data/climate_table.h"
#include "data/wind_table.h"
#include "document/object_report_preview.h"
#include "files/file_writer.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/ui_services.h"
#include "project/checked_construction.h"
#include "project/object_defaults.h"
#include "shell/Mainunit.h"
#include "shell/object_data_dialog.h"
#include "windows/moisture_window.h"

namespace roofcalc::gui {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Every so often, while there are unsaved changes; ROOFCALC_AUTOSAVE_SECONDS shortens it for the
// tests that kill the program.
int autosaveMilliseconds() {
  int seconds = 60;
  if (const char* v = std::getenv("ROOFCALC_AUTOSAVE_SECONDS")) {
    int parsed = 0;
    const auto [end, ec] = std::from_chars(v, v + std::strlen(v), parsed);
    if (ec == std::errc() && *end == '\0' && parsed > 0 && parsed <= 24 * 3600) seconds = parsed;
  }
  return seconds * 1000;
}

// Where a window lay doesn't make the project modified: moving one is no change to the roof.
project::Project withoutPlaces(project::Project p) {
  for (auto& c : p.calculations) c.place.reset();
  return p;
}

QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("roofcalc"),
                   QStringLiteral("roofcalc"));
}

const QString kRecentKey = QStringLiteral("recentProjects");

}  // namespace

ProjectController::ProjectController(TMainForm& main, DataFolders folders, fs::path stateFolder)
    : QObject(&main), main_(main), folders_(std::move(folders)), autosave_(std::move(stateFolder)) {
  autosaveTimer_.setInterval(autosaveMilliseconds());
  connect(&autosaveTimer_, &QTimer::timeout, this, &ProjectController::autosaveNow);
}

ProjectController::~ProjectController() = default;

QString ProjectController::displayName() const {
  if (!object_.name.empty()) return q(object_.name);
  if (!file_.empty()) return QFileInfo(q(file_.string())).completeBaseName();
  return QStringLiteral("Новый проект");
}

project::Project ProjectController::current() const {
  project::Project p;
  p.decimalSeparator = decimalSeparator();  // what the windows and the object data are typed with
  p.object = object_;
  for (const Calculation& calc : calculations()) {
    if (CalcWindow* w = main_.calcWindow(calc)) {
      const CalcForm& form = w->currentForm();
      const QRect g = w->geometry();
      p.put(project::capture(calc, form, form.state().at(kReportMemo).items,
                             project::WindowPlace{g.x(), g.y(), g.width(), g.height()}));
    } else if (const project::SavedCalculation* kept = kept_.find(calc.name)) {
      project::SavedCalculation closed = *kept;
      closed.open = false;
      p.put(std::move(closed));
    }
  }
  return p;
}

bool ProjectController::modified() const {
  if (!active_) return false;
  const project::Project now = withoutPlaces(current());
  const project::Project then = withoutPlaces(onDisk_);
  return now.object != then.object || now.calculations != then.calculations;
}

void ProjectController::refresh() {
  emit changed();
}

QStringList ProjectController::recentProjects() const {
  return userSettings().value(kRecentKey).toStringList();
}

void ProjectController::rememberRecent(const fs::path& file) {
  const QString path = QFileInfo(q(file.string())).absoluteFilePath();
  QStringList recent = recentProjects();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kRecentCount) recent.removeLast();
  userSettings().setValue(kRecentKey, recent);
}

void ProjectController::forgetRecent(const QString& path) {
  QStringList recent = recentProjects();
  if (recent.removeAll(path) == 0) return;
  userSettings().setValue(kRecentKey, recent);
}

QStringList ProjectController::cities() const {
  Messages ignored;  // the thermal window says what is wrong with the file when it opens
  QStringList list;
  for (const std::string& name : loadClimateTable(folders_, decimalSeparator(), ignored).names)
    list << q(name);
  return list;
}

QStringList ProjectController::windRegions() const {
  Messages ignored;  // the fastener window says what is wrong with the file when it opens
  QStringList list;
  for (const std::string& name : loadWindTable(folders_, decimalSeparator(), ignored).names)
    list << q(name);
  return list;
}

std::string ProjectController::objectDataRefusal() const {
  const std::string problem = objectDataProblem(object_, decimalSeparator());
  if (problem.empty()) return {};
  return "Данные объекта не подставлены в окна: " + problem +
         " Исправьте их: «Проект» → «Данные объекта…».";
}

// ---- Opening and creating ----

void ProjectController::startProject(project::Project project, fs::path file,
                                     const project::Project& onDisk) {
  active_ = true;
  file_ = std::move(file);
  object_ = project.object;
  kept_ = project;
  onDisk_ = onDisk;
  diskStamp_.reset();
  restoreWindows(project);
  autosaveTimer_.start();
  refresh();
}

void ProjectController::restoreWindows(const project::Project& project) {
  std::vector<std::string> problems;
  restoreProblems_ = &problems;
  for (const Calculation& calc : calculations()) {
    const project::SavedCalculation* saved = project.find(calc.name);
    if (!saved || !saved->open) continue;
    restoring_ = saved;
    main_.openCalcWindow(calc);
    restoring_ = nullptr;
  }
  restoreProblems_ = nullptr;
  if (!problems.empty()) {
    QString text;
    for (const std::string& p : problems) text += (text.isEmpty() ? "" : "\n") + q(p);
    showInformation(text);
  }
}

void ProjectController::windowOpened(const Calculation& calc, CalcWindow& window) {
  if (!active_) return;
  connect(&window, &CalcWindow::inputsEdited, this, &ProjectController::refresh,
          Qt::UniqueConnection);
  // What the window checks comes first: which layers it has decides which fields take a typed
  // value back.
  if (auto* moisture = qobject_cast<MoistureWindow*>(&window)) {
    moisture->setConstructionSource([this](MoistureForm& form) { giveConstruction(form); });
    moisture->refreshConstruction();
  }
  const project::SavedCalculation* saved = restoring_ ? restoring_ : kept_.find(calc.name);
  std::string problem;
  if (saved) {
    window.changeInputs([&](CalcForm& form) { problem = project::restore(form, calc, *saved); });
    if (saved->place) {
      const project::WindowPlace& p = *saved->place;
      window.setGeometry(p.x, p.y, p.width, p.height);
    }
  } else if (const std::string refused = objectDataRefusal(); !refused.empty()) {
    problem = refused;
  } else {
    std::string lost;
    window.changeInputs(
        [&](CalcForm& form) { lost = project::applyObjectData(form, calc, object_); });
    if (!lost.empty())
      problem =
          "В окне «" + std::string(calc.caption) + "» из данных объекта не взято: " + lost + ".";
  }
  if (!problem.empty()) {
    if (restoreProblems_)
      restoreProblems_->push_back(problem);
    else
      showInformation(q(problem));
  }
  refresh();
}

void ProjectController::giveConstruction(MoistureForm& form) {
  // The thermal window as it stands while it is open; else what the project keeps of it, saved
  // or closed on the way.
  if (CalcWindow* thermal = main_.calcWindow(kThermalCalculation)) {
    form.takeConstruction(dynamic_cast<const ThermalForm&>(thermal->currentForm()),
                          ConstructionOrigin::OpenWindow);
    return;
  }
  // What the saved thermal inputs lost against today's data is said when the thermal window
  // itself is opened; here it shows as the construction's refusal.
  (void)project::giveProjectInputs(form, kept_, folders_);
}

void ProjectController::windowClosed(const Calculation& calc, CalcWindow& window) {
  if (!active_) return;
  const CalcForm& form = window.currentForm();
  const QRect g = window.geometry();
  project::SavedCalculation saved =
      project::capture(calc, form, form.state().at(kReportMemo).items,
                       project::WindowPlace{g.x(), g.y(), g.width(), g.height()});
  saved.open = false;
  kept_.put(std::move(saved));
  refresh();
}

bool ProjectController::mayPutWorkAway(bool quitting) {
  if (!active_) {
    // Without a project, quitting ends the program as it always has.
    if (quitting || main_.openCalcWindowCount() == 0) return true;
    switch (ui().askToSave(QStringLiteral("Сохранить открытые расчеты в проекте?"))) {
      case SaveAnswer::Save:
        return saveAs();
      case SaveAnswer::Discard:
        return true;
      case SaveAnswer::Cancel:
        return false;
    }
    return false;
  }
  if (!modified()) {
    autosave_.remove();
    return true;
  }
  switch (
      ui().askToSave(QStringLiteral("Сохранить изменения в проекте «%1»?").arg(displayName()))) {
    case SaveAnswer::Save:
      return save();
    case SaveAnswer::Discard:
      autosave_.remove();
      return true;
    case SaveAnswer::Cancel:
      return false;
  }
  return false;
}

void ProjectController::newProject() {
  if (!mayPutWorkAway(false)) return;
  active_ = false;  // the windows of the old work close without a trace in the new project
  main_.closeCalcWindows();
  project::Project fresh;
  fresh.object.date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
  startProject(fresh, {}, fresh);
  editObjectData();
}

void ProjectController::openProject() {
  const QString start =
      file_.empty() ? QDir::homePath() : QFileInfo(q(file_.string())).absolutePath();
  const QString path = ui().chooseFile(&main_, FileChoice::OpenProject, start);
  if (!path.isEmpty()) openFile(path);
}

bool ProjectController::openFile(const QString& path) {
  // The file is read whole before anything of the open work is touched.
  project::ReadResult read = project::read(path.toStdString());
  if (!read.project) {
    showError(q(read.error));
    if (!QFileInfo::exists(path)) forgetRecent(path);
    refresh();
    return false;
  }
  if (!mayPutWorkAway(false)) return false;
  // Putting the work away may have saved it into this very file (the open project opened
  // again): what opens is the file as it is now.
  if (files::stampOf(path.toStdString()) != read.stamp) {
    read = project::read(path.toStdString());
    if (!read.project) {
      showError(q(read.error));
      refresh();
      return false;
    }
  }
  return reopen(read, path.toStdString());
}

bool ProjectController::reopen(const project::ReadResult& read, const fs::path& file) {
  active_ = false;
  main_.closeCalcWindows();
  // Every way of opening comes here: the texts take this locale's separator once, here.
  project::Project opened = *read.project;
  project::localise(opened, decimalSeparator());
  startProject(std::move(opened), file, {});
  // What the windows hold now is what the file holds, as far as today's data lets it back.
  onDisk_ = current();
  diskStamp_ = read.stamp;
  // The work put away is no longer this copy's to keep.
  autosave_.remove();
  rememberRecent(file);
  refresh();
  return true;
}

void ProjectController::offerAutosave() {
  std::vector<std::string> problems;
  std::vector<Autosave::Found> found = autosave_.leftovers(problems);
  if (!problems.empty()) {
    QString text;
    for (const std::string& p : problems) text += (text.isEmpty() ? "" : "\n\n") + q(p);
    showError(text);
  }
  // Newest first, one question each; one project at a time can come back into this copy, so
  // after one is taken back the rest wait for the next start (or another copy started now).
  size_t asked = 0;
  for (; asked < found.size(); ++asked) {
    Autosave::Found& f = found[asked];
    const QString name =
        !f.project.object.name.empty()
            ? q(f.project.object.name)
            : (f.origin.empty() ? QStringLiteral("Новый проект")
                                : QFileInfo(q(f.origin.string())).completeBaseName());
    const QString question =
        QStringLiteral(
            "Программа была завершена, не сохранив изменения в проекте «%1». "
            "Восстановить работу, сохраненную автоматически %2?\n\n"
            "«Нет» удалит эту работу безвозвратно; «Позже» оставит ее до следующего "
            "запуска программы.")
            .arg(name, f.written.toString(QStringLiteral("dd.MM.yyyy в hh:mm")));
    const int answer = ui().ask(
        question, {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Позже")}, 0, 2);
    if (answer == 0) {
      takeBack(f);
      ++asked;
      break;
    }
    if (answer == 1)
      autosave_.discard(f);
    else
      autosave_.letGo(f);
  }
  const size_t waiting = found.size() - asked;
  for (; asked < found.size(); ++asked) autosave_.letGo(found[asked]);
  if (waiting > 0)
    showInformation(QStringLiteral("Остальные автоматически сохраненные работы (%1) будут "
                                   "предложены при следующем запуске программы.")
                        .arg(waiting));
}

void ProjectController::takeBack(Autosave::Found& found) {
  // The recovered work stays unsaved until the user saves it: measured against the file it
  // belongs to, as that file is now.
  project::localise(found.project, decimalSeparator());
  project::Project onDisk;
  std::optional<files::FileStamp> stamp;
  if (!found.origin.empty()) {
    if (project::ReadResult r = project::read(found.origin); r.project) {
      onDisk = *r.project;
      stamp = r.stamp;
    }
  }
  project::localise(onDisk, decimalSeparator());
  active_ = false;
  main_.closeCalcWindows();
  startProject(std::move(found.project), found.origin, onDisk);
  diskStamp_ = stamp;
  autosave_.takeBack(found);
}

// ---- Saving ----

bool ProjectController::writeTo(const fs::path& file) {
  if (const std::string refused = files::refusalOf(file); !refused.empty()) {
    showError(q(refused));
    return false;
  }
  std::string problem;
  std::optional<files::SaveLock> lock =
      files::SaveLock::acquire(file, files::SaveLock::kPatience, problem);
  if (!lock) {
    showError(q(problem));
    return false;
  }
  // The file this program read or wrote last, changed since by another (roofcalc-cli, another
  // copy of this one): its changes would be lost without a word.
  std::error_code ec;
  const bool sameFile = !file_.empty() && (file == file_ || fs::equivalent(file, file_, ec));
  if (sameFile && diskStamp_ && files::stampOf(file) != diskStamp_) {
    const int answer = ui().ask(
        QStringLiteral("Файл «%1» изменен другой программой.\n\n"
                       "«Перезаписать» сохранит в нем вашу работу вместо тех изменений; "
                       "«Открыть заново» откроет файл как он есть, без ваших несохраненных "
                       "изменений.")
            .arg(q(file.string())),
        {QStringLiteral("Перезаписать"), QStringLiteral("Открыть заново"),
         QStringLiteral("Отмена")},
        2, 2);  // Enter pressed by habit keeps the other program's changes
    if (answer == 1) {
      lock.reset();
      const project::ReadResult read = project::read(file);
      if (!read.project) {
        showError(q(read.error));
        return false;
      }
      reopen(read, file);
      return false;
    }
    if (answer != 0) return false;
  }
  const project::Project p = current();
  files::FileWriter writer;
  std::optional<files::FileStamp> written;
  if (problem = project::saveProject(file, p, writer, &written); !problem.empty()) {
    showError(q(problem));
    return false;
  }
  lock.reset();
  diskStamp_ = written;
  if (!active_) {
    // The windows open without a project become the project's.
    active_ = true;
    for (const Calculation& calc : calculations())
      if (CalcWindow* w = main_.calcWindow(calc))
        connect(w, &CalcWindow::inputsEdited, this, &ProjectController::refresh,
                Qt::UniqueConnection);
    autosaveTimer_.start();
  }
  file_ = file;
  onDisk_ = p;
  rememberRecent(file);
  autosave_.remove();
  refresh();
  return true;
}

bool ProjectController::save() {
  if (!active_ || file_.empty()) return saveAs();
  return writeTo(file_);
}

bool ProjectController::saveAs() {
  const QString suggested =
      file_.empty()
          ? QDir::home().filePath(q(files::fileNameFor(displayName().toStdString(), ".roof")))
          : q(file_.string());
  const QString path = ui().chooseFile(&main_, FileChoice::SaveProject, suggested);
  if (path.isEmpty()) return false;
  return writeTo(path.toStdString());
}

void ProjectController::autosaveNow() {
  if (!active_ || !modified()) return;
  const std::string problem = autosave_.write(current(), file_);
  // Said once: the work is at risk until the user saves it, but a message every minute would
  // only be in the way. The next minutes still try, in case the disk frees up.
  if (problem.empty() || autosaveProblemSaid_) return;
  autosaveProblemSaid_ = true;
  showInformation(QStringLiteral("Работа не сохраняется автоматически. %1 Сохраняйте проект сами: "
                                 "«Проект» → «Сохранить» (Ctrl+S).")
                      .arg(q(problem)));
}

// ---- Object data ----

void ProjectController::editObjectData() {
  if (!active_) return;
  ObjectDataDialog dialog(object_, cities(), windRegions(), &main_);
  ui().showModal(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  object_ = dialog.data();
  refresh();
}

void ProjectController::fillWindowsFromObject() {
  if (!active_) return;
  if (const std::string refused = objectDataRefusal(); !refused.empty()) {
    showError(q(refused));
    return;
  }
  QString problems;
  for (const Calculation& calc : calculations()) {
    CalcWindow* w = main_.calcWindow(calc);
    if (!w) continue;
    std::string lost;
    w->changeInputs([&](CalcForm& form) { lost = project::applyObjectData(form, calc, object_); });
    if (!lost.empty())
      problems += (problems.isEmpty() ? "" : "\n") +
                  q("В окне «" + std::string(calc.caption) + "» не заполнено: " + lost + ".");
  }
  if (!problems.isEmpty()) showInformation(problems);
  refresh();
}

void ProjectController::carryInsulationThickness() {
  const Calculation& thermal = kThermalCalculation;
  CalcWindow* source = main_.calcWindow(thermal);
  if (!source) {
    showInformation(
        QStringLiteral("Толщину утеплителя дает теплотехнический расчет: откройте его "
                       "окно и нажмите «Расчет»."));
    return;
  }
  const auto* form = dynamic_cast<const ThermalForm*>(&source->currentForm());
  const std::optional<ThermalResult> result = form ? form->shownResult() : std::nullopt;
  if (!result) {
    showInformation(QStringLiteral("Нажмите «Расчет» в окне «%1»: его отчет не отвечает "
                                   "введенным данным.")
                        .arg(q(thermal.caption)));
    return;
  }
  if (result->n == 0) {
    showInformation(
        QStringLiteral("По теплотехническому расчету утеплитель не требуется; "
                       "толщина в окнах не изменена."));
    return;
  }
  int targets = 0;
  QString refused;
  for (const Calculation& calc : calculations()) {
    const std::optional<UserAction> action = project::insulationThicknessAction(calc, result->n);
    CalcWindow* target = main_.calcWindow(calc);
    if (!action || !target) continue;
    ++targets;
    std::string problem;
    target->changeInputs([&](CalcForm& f) { problem = applyUserAction(f, *action); });
    if (!problem.empty())
      refused += (refused.isEmpty() ? "" : "\n") + q("В окне «" + std::string(calc.caption) +
                                                     "» толщина не перенесена: " + problem + ".");
  }
  if (targets == 0)
    showInformation(
        QStringLiteral("Откройте окно расчета утеплителя или пароизоляции: толщина "
                       "утеплителя переносится в открытые окна."));
  else if (!refused.isEmpty())
    showInformation(refused);
  refresh();
}

void ProjectController::showObjectReport() {
  document::showObjectReport(&main_, current(), folders_, file_);
}

}  // namespace roofcalc::gui
