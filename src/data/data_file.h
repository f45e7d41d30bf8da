#pragma once
// Finding and reading the installation data files (wind.txt, klimat.txt, materials.txt, and the
// moisture check's tables).
// A file is looked up by its bare name in each of the data folders in turn; the folders are a
// value that each main() builds once and hands to the windows' models, so a test can hand over
// a folder of its own. Readers themselves are pure functions of the bytes.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace roofcalc {

// What a long-running caller (roofcalc-cli batch) has read already: each file's bytes, or that
// it was missing, kept from the first look-up on. Shared by the copies of one DataFolders.
struct DataFileMemo {
  std::map<std::string, std::optional<std::string>, std::less<>> files;
};

struct DataFolders {
  // Looked in first to last; the first holding a regular file of the name wins. "." is the
  // current directory at the moment of reading. No folders: every file is missing.
  std::vector<std::filesystem::path> inOrder;
  // Set: every file is read once, and later readings get the same bytes even if the file has
  // changed since. Unset (the windows): each reading goes to the disk, as a reopened window
  // shows an edited file.
  std::shared_ptr<DataFileMemo> readOnce = nullptr;
};

// The program's order: the current directory, then beside the program, then share/roofcalc
// next to the program's folder, then the installed data folder, so that the program also works
// when started from a desktop menu. Without a program folder the two beside it are left out.
DataFolders programDataFolders(const std::filesystem::path& programFolder);

// The folder of the running executable; empty when the system does not tell it.
std::filesystem::path runningProgramFolder();

std::optional<std::filesystem::path> findDataFile(const DataFolders& folders,
                                                  const std::string& name);

// The whole file, or nothing when no readable regular file of that name is found.
std::optional<std::string> readDataFile(const DataFolders& folders, const std::string& name);

}  // namespace roofcalc
