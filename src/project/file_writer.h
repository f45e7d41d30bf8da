#pragma once
// Writing a file so that it is never seen half-written: the bytes go to a new file beside the
// target, are flushed to the disk, and the new file is renamed over the target in one step.
// A failure at any step leaves the target as it was and removes the new file. A target that is
// a symbolic link keeps being one: the file it leads to is the one replaced. The new file takes
// the permissions of the one it replaces, so a project kept private stays private.
//
// The steps are virtual so that a test can fail each one in turn.

#include <filesystem>
#include <string>
#include <string_view>

namespace roofcalc::project {

struct Project;

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Each step returns 0 or the errno of its failure.
  virtual int create(const std::filesystem::path& temporary);
  // Best effort: a file system without permissions (a memory stick) still takes the save.
  virtual void keepMode(unsigned mode);
  virtual int write(std::string_view bytes);
  virtual int sync();
  virtual int close();
  virtual int rename(const std::filesystem::path& temporary, const std::filesystem::path& target);
  virtual void remove(const std::filesystem::path& temporary);

 protected:
  int fd_ = -1;
};

// "" when the file now holds the bytes; otherwise a Russian message naming the file as the
// `document` it is ("проект", "отчет").
std::string writeFileWhole(const std::filesystem::path& target, std::string_view bytes,
                           FileWriter& writer, std::string_view document = "проект");

std::string saveProject(const std::filesystem::path& target, const Project& project,
                        FileWriter& writer);
std::string saveProject(const std::filesystem::path& target, const Project& project);

}  // namespace roofcalc::project
