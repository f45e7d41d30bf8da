#pragma once
// What the file system tells about a file, in the terms a save and a read need: which version of
// a file lies on disk, and why an operation failed, in words.

#include <filesystem>
#include <optional>
#include <string>

namespace roofcalc::project {

// Tells one version of a file from another without reading it: a save by any program makes a
// new file (another inode), and a write in place changes the size or the modification time,
// which is kept to the nanosecond.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, seconds = 0, nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The file a path leads to (through links); nullopt when there is none.
std::optional<FileStamp> stampOf(const std::filesystem::path& file);
// The file open on the descriptor.
std::optional<FileStamp> stampOfOpen(int fd);

// A failure of the system (an errno) in Russian words, for the end of a message; never a bare
// number.
std::string errorInWords(int error);

}  // namespace roofcalc::project
