#pragma once
// What the file system tells about a file, in the terms a save and a read need: which version of
// a file lies on disk, and why an operation failed, in words; and what it takes as a name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace roofcalc::files {

// Tells one version of a file from another without reading it: a save by any program makes a
// new file (another inode), and a write in place changes the size or the modification time,
// which is kept to the nanosecond.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, seconds = 0, nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The file a path leads to (through links); nullopt when there is none.
[[nodiscard]] std::optional<FileStamp> stampOf(const std::filesystem::path& file);
// The file open on the descriptor.
[[nodiscard]] std::optional<FileStamp> stampOfOpen(int fd);

// A file name made of any text (an object's name) and an extension: what a name cannot hold
// ("/", control characters, and what memory sticks refuse: \ : * ? " < > |) becomes "_", a
// leading dot (a hidden file) too, and the name is cut to what a folder takes (255 bytes),
// between characters.
[[nodiscard]] std::string fileNameFor(std::string_view text, std::string_view extension);

// A failure of the system (an errno) in Russian words, for the end of a message; never a bare
// number.
[[nodiscard]] std::string errorInWords(int error);

}  // namespace roofcalc::files
