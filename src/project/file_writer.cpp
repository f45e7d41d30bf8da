#include "project/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "project/project.h"

namespace roofcalc::project {

namespace fs = std::filesystem;

int FileWriter::create(const fs::path& temporary) {
  fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd_ < 0 ? errno : 0;
}

void FileWriter::keepMode(unsigned mode) {
  struct stat made {};
  if (::fstat(fd_, &made) == 0 && S_ISREG(made.st_mode))
    ::fchmod(fd_, static_cast<mode_t>(mode & 07777));
}

int FileWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int FileWriter::sync() {
  return ::fsync(fd_) == 0 ? 0 : errno;
}

int FileWriter::close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

int FileWriter::rename(const fs::path& temporary, const fs::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) return errno;
  // The rename itself is durable only once the folder is; a folder that cannot be synced
  // still holds the whole new file, so this is not a failure.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

void FileWriter::remove(const fs::path& temporary) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  ::unlink(temporary.c_str());
}

namespace {

std::string reason(int error) {
  switch (error) {
    case ENOSPC:
      return "нет места на диске";
    case EDQUOT:
      return "превышена дисковая квота";
    case EACCES:
    case EPERM:
      return "нет прав на запись в папку";
    case EROFS:
      return "диск доступен только для чтения";
    case ENOENT:
    case ENOTDIR:
      return "папка не найдена";
    case EISDIR:
      return "на этом месте папка";
    default:
      return "ошибка ввода-вывода (код " + std::to_string(error) + ")";
  }
}

// A save's new file is hidden beside the file it replaces: ".NAME.PID.tmp".
std::string newFilePrefix(const fs::path& replaced) {
  return "." + replaced.filename().string() + ".";
}
constexpr std::string_view kNewFileSuffix = ".tmp";

// The file a chain of symbolic links leads to (which need not exist yet); a chain too long to
// follow is left as it is, and the save then replaces the link itself.
fs::path followLinks(const fs::path& target) {
  fs::path at = target;
  std::error_code error;
  for (int hops = 0; hops < 40; ++hops) {
    if (!fs::is_symlink(at, error)) return at;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return target;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return target;
}

// The new files of saves that were killed before they could clean up (a flat battery, kill -9)
// are hidden beside the file, where nobody would find them. A save in progress has a new file
// seconds old; one an hour old is such a leftover. Best effort: a leftover that stays is harmless.
void removeLeftovers(const fs::path& replaced) {
  const std::string prefix = newFilePrefix(replaced);
  const fs::path folder = replaced.has_parent_path() ? replaced.parent_path() : fs::path(".");
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + kNewFileSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kNewFileSuffix))
      continue;
    const std::string_view pid(name.data() + prefix.size(),
                               name.size() - prefix.size() - kNewFileSuffix.size());
    if (!std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    const auto written = it->last_write_time(ignored);
    if (ignored || now - written < std::chrono::hours(1)) continue;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace

std::string writeFileWhole(const fs::path& target, std::string_view bytes, FileWriter& writer,
                           std::string_view document) {
  const fs::path replaced = followLinks(target);
  struct stat old {};
  const bool hadFile = ::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Beside the file replaced, so that the rename stays within one file system; the process id
  // keeps two programs saving at once apart.
  fs::path temporary = replaced;
  temporary.replace_filename(newFilePrefix(replaced) + std::to_string(::getpid()) +
                             std::string(kNewFileSuffix));
  auto failed = [&](int error) {
    return "Не удалось сохранить " + std::string(document) + " «" + target.string() +
           "»: " + reason(error) + "; прежнее содержимое файла не изменено.";
  };
  int created = writer.create(temporary);
  if (created == EEXIST) {
    // Left by an earlier save that was killed before it could clean up, under a process id
    // that has come round again: no other save can be writing it, since that id is ours now.
    writer.remove(temporary);
    created = writer.create(temporary);
  }
  if (created) return failed(created);
  if (hadFile) writer.keepMode(old.st_mode);
  int e = writer.write(bytes);
  if (!e) e = writer.sync();
  if (!e) e = writer.close();
  if (!e) e = writer.rename(temporary, replaced);
  if (e) {
    writer.remove(temporary);
    return failed(e);
  }
  removeLeftovers(replaced);
  return {};
}

std::string saveProject(const fs::path& target, const Project& project, FileWriter& writer) {
  const std::string json = toJson(project);
  // A text typed beyond what reading accepts would make a file that cannot be opened again;
  // better to say so now, while the previous file is still there.
  if (const ParseResult back = parse(json); !back.project)
    return "Не удалось сохранить проект «" + target.string() + "»: " + back.problem +
           "; прежнее содержимое файла не изменено.";
  return writeFileWhole(target, json, writer);
}

std::string saveProject(const fs::path& target, const Project& project) {
  FileWriter writer;
  return saveProject(target, project, writer);
}

}  // namespace roofcalc::project
