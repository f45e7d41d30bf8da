#include "shell/autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "files/file_system.h"
#include "files/file_writer.h"

namespace roofcalc::gui {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "autosave";
constexpr std::string_view kRoof = ".roof";

QString q(const fs::path& p) {
  return QString::fromStdString(p.string());
}

// "autosave" (the one autosave of earlier versions), "autosave-PID" or "autosave-PID-N".
bool isAutosaveName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  for (int part = 0; part < 2 && !name.empty(); ++part) {
    if (name.front() != '-') return false;
    name.remove_prefix(1);
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0) return false;
    name.remove_prefix(digits == std::string_view::npos ? name.size() : digits);
  }
  return name.empty();
}

std::unique_ptr<QLockFile> lockAt(const fs::path& file) {
  auto lock = std::make_unique<QLockFile>(q(file));
  // Only a lock whose process is gone counts as stale, never one that is merely old: a program
  // may well run for days.
  lock->setStaleLockTime(0);
  return lock;
}

}  // namespace

Autosave::Autosave(fs::path folder) : folder_(std::move(folder)) {}

Autosave::~Autosave() = default;

fs::path Autosave::defaultFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state && fs::path(state).is_absolute()) return fs::path(state) / "roofcalc";
  // Without a home there is no private place: never a folder shared between users.
  const char* home = std::getenv("HOME");
  if (home && *home && fs::path(home).is_absolute())
    return fs::path(home) / ".local" / "state" / "roofcalc";
  return {};
}

fs::path Autosave::roofFile(const std::string& name) const {
  return folder_ / (name + std::string(kRoof));
}

fs::path Autosave::originFile(const std::string& name) const {
  return folder_ / (name + ".origin");
}

fs::path Autosave::lockFile(const std::string& name) const {
  // Earlier versions kept one autosave, guarded by one lock for the whole folder.
  return folder_ / (name == kPrefix ? std::string("roofcalc.lock") : name + ".lock");
}

fs::path Autosave::file() const {
  return own_.empty() ? fs::path() : roofFile(own_);
}

std::string Autosave::prepareFolder() {
  if (folder_.empty())
    return "Не задана домашняя папка пользователя (переменная HOME), и работу негде хранить.";
  // Each folder that is missing is made private, as the base-directory rules ask of the
  // state folder itself.
  fs::path at;
  for (const fs::path& part : folder_) {
    at /= part;
    if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)
      return "Не удалось создать папку «" + at.string() + "»: " + files::errorInWords(errno) + ".";
  }
  struct stat seen {};
  if (::lstat(folder_.c_str(), &seen) != 0)
    return "Папка «" + folder_.string() + "» недоступна: " + files::errorInWords(errno) + ".";
  if (S_ISLNK(seen.st_mode))
    return "Папка «" + folder_.string() +
           "» — символическая ссылка; работа хранится только в настоящей папке пользователя.";
  if (!S_ISDIR(seen.st_mode)) return "«" + folder_.string() + "» — не папка.";
  if (seen.st_uid != ::geteuid())
    return "Папка «" + folder_.string() + "» принадлежит другому пользователю.";
  // Made by an earlier version, or by hand, open to others: the work in it is the user's own.
  if ((seen.st_mode & 077) != 0 && ::chmod(folder_.c_str(), 0700) != 0)
    return "Не удалось закрыть папку «" + folder_.string() +
           "» от других пользователей: " + files::errorInWords(errno) + ".";
  return {};
}

std::string Autosave::reserve() {
  if (!own_.empty()) return {};
  if (std::string problem = prepareFolder(); !problem.empty()) return problem;
  const std::string pid = std::to_string(::getpid());
  for (int n = 0; n < 1000; ++n) {
    const std::string name = std::string(kPrefix) + "-" + pid + (n ? "-" + std::to_string(n) : "");
    // An autosave under this name is another copy's (one with the same process id, long gone,
    // or this process's other window in a test): never written over.
    std::error_code ec;
    if (fs::exists(roofFile(name), ec) || fs::exists(originFile(name), ec)) continue;
    auto lock = lockAt(lockFile(name));
    if (lock->tryLock(0)) {
      own_ = name;
      ownLock_ = std::move(lock);
      return {};
    }
    if (lock->error() != QLockFile::LockFailedError)
      return "Не удалось занять место в папке «" + folder_.string() + "»: " +
             (lock->error() == QLockFile::PermissionError ? "нет прав на запись в папку"
                                                          : "ошибка системы") +
             ".";
  }
  return "В папке «" + folder_.string() + "» не нашлось свободного имени для автосохранения.";
}

std::string Autosave::write(const project::Project& project, const fs::path& origin) {
  if (std::string problem = reserve(); !problem.empty()) return problem;
  files::FileWriter writer;
  if (std::string problem = project::saveProject(roofFile(own_), project, writer); !problem.empty())
    return problem;
  return files::writeFileWhole(originFile(own_), origin.string(), writer);
}

void Autosave::remove() {
  if (own_.empty()) return;
  std::error_code ec;
  fs::remove(roofFile(own_), ec);
  fs::remove(originFile(own_), ec);
}

std::vector<Autosave::Found> Autosave::leftovers(std::vector<std::string>& problems) {
  std::vector<Found> found;
  // A folder that is not private is not read either: what is in it may not be the user's.
  if (!prepareFolder().empty()) return found;
  reserve();  // this copy's own name is never a leftover
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (!file.ends_with(kRoof)) continue;
    const std::string name = file.substr(0, file.size() - kRoof.size());
    if (!isAutosaveName(name) || name == own_ || held_.count(name)) continue;
    auto lock = lockAt(lockFile(name));
    if (!lock->tryLock(0)) continue;  // a copy that runs now keeps it
    project::ReadResult read = project::read(roofFile(name));
    if (!read.project) {
      // Kept where the user can find it and see what it holds, and never offered again.
      const std::string aside =
          name + ".unreadable-" +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")).toStdString();
      std::error_code ec;
      fs::rename(roofFile(name), folder_ / (aside + std::string(kRoof)), ec);
      const bool kept = !ec;
      fs::rename(originFile(name), folder_ / (aside + ".origin"), ec);
      problems.push_back(
          "Автоматически сохраненную работу не удалось прочитать, и она не предложена. " +
          read.error +
          (kept ? " Файл оставлен под именем «" +
                      (folder_ / (aside + std::string(kRoof))).string() + "»."
                : std::string()));
      continue;
    }
    Found f{std::move(*read.project), {}, {}, name};
    QFile origin(q(originFile(name)));
    if (origin.open(QIODevice::ReadOnly)) f.origin = origin.readAll().toStdString();
    f.written = QFileInfo(q(roofFile(name))).lastModified();
    held_[name] = std::move(lock);
    found.push_back(std::move(f));
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.written > b.written; });
  return found;
}

void Autosave::release(const std::string& name) {
  held_.erase(name);  // the lock is let go with its object
}

void Autosave::takeBack(const Found& found) {
  if (reserve().empty()) {
    std::error_code ec;
    fs::rename(roofFile(found.name), roofFile(own_), ec);
    if (!ec) {
      if (fs::exists(originFile(found.name), ec))
        fs::rename(originFile(found.name), originFile(own_), ec);
      else
        fs::remove(originFile(own_), ec);
    }
  }
  // Where it could not become this copy's, it stays where it was and is offered again.
  release(found.name);
}

void Autosave::discard(const Found& found) {
  std::error_code ec;
  fs::remove(roofFile(found.name), ec);
  fs::remove(originFile(found.name), ec);
  release(found.name);
}

void Autosave::letGo(const Found& found) {
  release(found.name);
}

}  // namespace roofcalc::gui
