#include "shell/autosave.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <system_error>

#include "project/file_writer.h"

namespace roofcalc::gui {

namespace fs = std::filesystem;

Autosave::Autosave(fs::path folder) : folder_(std::move(folder)) {}

Autosave::~Autosave() = default;

fs::path Autosave::defaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state && fs::path(state).is_absolute()) return fs::path(state) / "roofcalc";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local" / "state" / "roofcalc";
}

bool Autosave::owned() {
  if (owned_) return *owned_;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  lock_ = std::make_unique<QLockFile>(QString::fromStdString((folder_ / "roofcalc.lock").string()));
  // Only a lock whose process is gone counts as stale, never one that is merely old: a program
  // may well run for days.
  lock_->setStaleLockTime(0);
  owned_ = lock_->tryLock(0);
  return *owned_;
}

std::string Autosave::write(const project::Project& project, const fs::path& origin) {
  if (!owned()) return {};
  project::FileWriter writer;
  if (std::string problem = project::saveProject(file(), project, writer); !problem.empty())
    return problem;
  return project::writeFileWhole(originFile(), origin.string(), writer);
}

bool Autosave::exists() const {
  std::error_code ec;
  return fs::exists(file(), ec);
}

std::optional<Autosave::Found> Autosave::find() {
  if (!owned() || !exists()) return std::nullopt;
  project::ReadResult read = project::read(file());
  if (!read.project) {
    remove();
    return std::nullopt;
  }
  Found found{std::move(*read.project), {}, {}};
  QFile origin(QString::fromStdString(originFile().string()));
  if (origin.open(QIODevice::ReadOnly)) found.origin = origin.readAll().toStdString();
  found.written = QFileInfo(QString::fromStdString(file().string())).lastModified();
  return found;
}

void Autosave::remove() {
  if (!owned()) return;
  std::error_code ec;
  fs::remove(file(), ec);
  fs::remove(originFile(), ec);
}

}  // namespace roofcalc::gui
