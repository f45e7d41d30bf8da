#include "files/file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

namespace roofcalc::files {

namespace fs = std::filesystem;

int FileWriter::create(const fs::path& temporary) {
  fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return fd_ < 0 ? errno : 0;
}

void FileWriter::keepAccess(unsigned mode, unsigned owner, unsigned group) {
  struct stat made {};
  if (::fstat(fd_, &made) != 0 || !S_ISREG(made.st_mode)) return;
  // The owner first: giving a file away clears its set-id bits, which the mode then restores.
  if (made.st_uid != owner || made.st_gid != group) {
    if (::fchown(fd_, owner, group) != 0) ::fchown(fd_, static_cast<uid_t>(-1), group);
  }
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

std::optional<FileStamp> FileWriter::stamp() const {
  return stampOfOpen(fd_);
}

namespace {

// A save's reasons where they differ from the general ones: what fails is writing into the
// folder of the file.
std::string reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав на запись в папку";
    case ENOENT:
    case ENOTDIR:
      return "папка не найдена";
    case EISDIR:
      return "на этом месте папка";
    default:
      return errorInWords(error);
  }
}

// The files a save keeps beside the one it replaces. Their names are short whatever the
// file's own name (which may take all the 255 bytes a folder allows), hidden, and carry the
// program's name so that a user who comes across one knows whose it is:
//   .roofcalc-PID.tmp   the new file of a save in progress (the process id keeps two programs
//                       saving into one folder apart);
//   .roofcalc-HASH.lock the lock of a project's read-modify-write, named by its file's name.
// Earlier versions named the new file ".NAME.PID.tmp"; the leftovers of those are cleared too.
constexpr std::string_view kSidePrefix = ".roofcalc-";
constexpr std::string_view kNewFileSuffix = ".tmp";
constexpr std::string_view kLockSuffix = ".lock";

fs::path newFileFor(const fs::path& replaced) {
  fs::path temporary = replaced;
  temporary.replace_filename(std::string(kSidePrefix) + std::to_string(::getpid()) +
                             std::string(kNewFileSuffix));
  return temporary;
}

fs::path lockFileFor(const fs::path& replaced) {
  // FNV-1a over the name: a clash of two projects' names only makes their saves take turns.
  unsigned long long hash = 14695981039346656037ull;
  for (const unsigned char c : replaced.filename().string()) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", hash);
  fs::path lock = replaced;
  lock.replace_filename(std::string(kSidePrefix) + hex + std::string(kLockSuffix));
  return lock;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is the new file of a save into this folder, of this version or (for the file
// `replaced`) of an earlier one.
bool isNewFileName(std::string_view name, const fs::path& replaced) {
  if (!name.ends_with(kNewFileSuffix)) return false;
  name.remove_suffix(kNewFileSuffix.size());
  if (name.starts_with(kSidePrefix)) return allDigits(name.substr(kSidePrefix.size()));
  const std::string earlier = "." + replaced.filename().string() + ".";
  return name.starts_with(earlier) && allDigits(name.substr(earlier.size()));
}

// The file a chain of symbolic links leads to (which need not exist yet); a chain too long to
// follow is left as it is.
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
  const fs::path folder = replaced.has_parent_path() ? replaced.parent_path() : fs::path(".");
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!isNewFileName(it->path().filename().string(), replaced)) continue;
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    const auto written = it->last_write_time(ignored);
    if (ignored || now - written < std::chrono::hours(1)) continue;
    fs::remove(it->path(), ignored);
  }
}

std::string notSaved(const fs::path& target, std::string_view document) {
  return "Не удалось сохранить " + std::string(document) + " «" + target.string() + "»: ";
}

// "" for a plain file or none; else what lies there, as the message calls it.
std::string specialKind(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "папка";
  if (S_ISFIFO(mode)) return "канал";
  if (S_ISSOCK(mode)) return "сокет";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "устройство";
  return "не файл";
}

}  // namespace

std::string notSavedBecause(const fs::path& target, std::string_view document,
                            const std::string& why) {
  struct stat old {};
  const bool hadFile = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  return notSaved(target, document) + why +
         (hadFile ? "; прежнее содержимое файла не изменено." : ".");
}

std::string refusalOf(const fs::path& target, std::string_view document) {
  // The kernel follows every link, those of /dev/stdout and /proc too.
  struct stat seen {};
  if (::stat(target.c_str(), &seen) != 0)
    return errno == ENOENT ? std::string() : notSaved(target, document) + reason(errno) + ".";
  const std::string kind = specialKind(seen.st_mode);
  if (kind.empty()) return {};
  return notSaved(target, document) + "это " + kind + ", а не обычный файл; он оставлен как есть.";
}

std::string writeFileWhole(const fs::path& target, std::string_view bytes, FileWriter& writer,
                           std::string_view document, std::optional<FileStamp>* written) {
  if (std::string refused = refusalOf(target, document); !refused.empty()) return refused;
  const fs::path replaced = followLinks(target);
  struct stat old {};
  const bool hadFile = ::stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // Beside the file replaced, so that the rename stays within one file system.
  const fs::path temporary = newFileFor(replaced);
  auto failed = [&](int error) {
    return notSaved(target, document) + reason(error) +
           (hadFile ? "; прежнее содержимое файла не изменено." : ".");
  };
  int created = writer.create(temporary);
  if (created == EEXIST) {
    // Left by an earlier save that was killed before it could clean up, under a process id
    // that has come round again: no other save can be writing it, since that id is ours now.
    writer.remove(temporary);
    created = writer.create(temporary);
  }
  if (created) return failed(created);
  if (hadFile) writer.keepAccess(old.st_mode, old.st_uid, old.st_gid);
  int e = writer.write(bytes);
  if (!e) e = writer.sync();
  if (!e && written) *written = writer.stamp();
  if (!e) e = writer.close();
  if (!e) e = writer.rename(temporary, replaced);
  if (e) {
    writer.remove(temporary);
    return failed(e);
  }
  removeLeftovers(replaced);
  return {};
}

// ---- The lock of a read-modify-write ----

std::optional<SaveLock> SaveLock::acquire(const fs::path& target,
                                          std::chrono::milliseconds patience,
                                          std::string& problem) {
  const fs::path file = lockFileFor(followLinks(target));
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // Read-only is enough for the kernel's lock, and lets another user's lock file be opened.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      const int error = errno;
      // Another user's lock that this one may not open is still just a save in progress.
      struct stat there {};
      if (error != EACCES || ::lstat(file.c_str(), &there) != 0 || !S_ISREG(there.st_mode)) {
        problem = notSavedBecause(target, "проект", reason(error));
        return std::nullopt;
      }
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before removes the file when it is done: a lock won on a file no longer
      // there (or replaced by a newer one) locks nothing, and is tried again.
      struct stat held {
      }, named{};
      if (::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return SaveLock(file, fd);
      ::close(fd);
      continue;
    } else {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK && error != EINTR) {
        problem = notSavedBecause(target, "проект", reason(error));
        return std::nullopt;
      }
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      problem = notSaved(target, "проект") +
                "его все еще сохраняет другая программа; файл не изменен, повторите позже.";
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    release();
    file_ = std::move(other.file_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveLock::~SaveLock() {
  release();
}

void SaveLock::release() {
  if (fd_ < 0) return;
  // Removed while still held, so that no one locks the old file after us believing it current.
  ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace roofcalc::files
