#include "data/data_file.h"

#include <cstdio>
#include <system_error>

#ifndef ROOFCALC_INSTALL_DATADIR
#define ROOFCALC_INSTALL_DATADIR "/usr/local/share/roofcalc"
#endif

namespace roofcalc {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

DataFolders programDataFolders(const fs::path& programFolder) {
  DataFolders folders{{fs::path(".")}};
  if (!programFolder.empty()) {
    folders.inOrder.push_back(programFolder);
    folders.inOrder.push_back(programFolder.parent_path() / "share" / "roofcalc");
  }
  folders.inOrder.push_back(fs::path(ROOFCALC_INSTALL_DATADIR));
  return folders;
}

fs::path runningProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::optional<fs::path> findDataFile(const DataFolders& folders, const std::string& name) {
  for (const fs::path& folder : folders.inOrder) {
    fs::path candidate = folder / name;
    if (isRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

namespace {

std::optional<std::string> readFromDisk(const DataFolders& folders, const std::string& name) {
  auto path = findDataFile(folders, name);
  if (!path) return std::nullopt;
  std::FILE* f = std::fopen(path->c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> readDataFile(const DataFolders& folders, const std::string& name) {
  if (!folders.readOnce) return readFromDisk(folders, name);
  auto& files = folders.readOnce->files;
  auto known = files.find(name);
  if (known == files.end()) known = files.emplace(name, readFromDisk(folders, name)).first;
  return known->second;
}

}  // namespace roofcalc
