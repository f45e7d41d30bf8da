#pragma once
// Writing a file so that it is never seen half-written: the bytes go to a new file beside the
// target, are flushed to the disk, and the new file is renamed over the target in one step.
// A failure at any step leaves the target as it was and removes the new file. A target that is
// a symbolic link keeps being one: the file it leads to is the one replaced. The new file takes
// the permissions, owner and group of the one it replaces (as far as this process may give
// them), so a project kept private stays private and one saved by root stays its user's.
// Anything that is not a plain file (a pipe, a device, a socket, a folder) is never replaced.
//
// The steps are virtual so that a test can fail each one in turn.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace roofcalc::files {

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Each step returns 0 or the errno of its failure.
  [[nodiscard]] virtual int create(const std::filesystem::path& temporary);
  // Best effort: a file system without owners or permissions (a memory stick) still takes the
  // save, and a user may not give a file away.
  virtual void keepAccess(unsigned mode, unsigned owner, unsigned group);
  [[nodiscard]] virtual int write(std::string_view bytes);
  [[nodiscard]] virtual int sync();
  [[nodiscard]] virtual int close();
  [[nodiscard]] virtual int rename(const std::filesystem::path& temporary,
                                   const std::filesystem::path& target);
  virtual void remove(const std::filesystem::path& temporary);
  // The new file as it is once written (before the rename, which does not change it).
  [[nodiscard]] std::optional<FileStamp> stamp() const;

 protected:
  int fd_ = -1;
};

// "" when the file now holds the bytes; otherwise a Russian message naming the file as the
// `document` it is ("проект", "отчет"). `written`, when given, receives what identifies the new
// file, for noticing later that another program replaced it.
[[nodiscard]] std::string writeFileWhole(const std::filesystem::path& target,
                                         std::string_view bytes, FileWriter& writer,
                                         std::string_view document = "проект",
                                         std::optional<FileStamp>* written = nullptr);

// "" when a save may go to `target`: it is missing (through links too) or a plain file;
// otherwise the message of the refusal, naming the target as given.
[[nodiscard]] std::string refusalOf(const std::filesystem::path& target,
                                    std::string_view document = "проект");

// The message of a save that was given up before anything was written: why, and whether the
// file that is there was left as it was.
[[nodiscard]] std::string notSavedBecause(const std::filesystem::path& target,
                                          std::string_view document, const std::string& why);

// Two programs saving one project at once each read it, put their part in and write it whole;
// the later one would drop the earlier one's part. A save that reads before it writes holds
// this lock over both: a hidden file beside the project, locked by the kernel (so a killed
// program leaves no lock behind) and removed by the holder when it is done.
class SaveLock {
 public:
  // How long a save waits for another one to finish before it gives up.
  static constexpr std::chrono::milliseconds kPatience{10000};

  // The lock of the project at `target` (through links), waited for up to `patience`; nullopt
  // and a message naming the project when it cannot be had.
  [[nodiscard]] static std::optional<SaveLock> acquire(const std::filesystem::path& target,
                                                       std::chrono::milliseconds patience,
                                                       std::string& problem);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  const std::filesystem::path& file() const { return file_; }

 private:
  SaveLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  void release();

  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace roofcalc::files
