#pragma once
// Data folders for tests: the shipped data files where they lie in the source tree, or a fresh
// temporary folder, removed with its object, with copies of them or empty. Either is handed to
// a form as its only data folder, so nothing else on the machine takes part.

#include <filesystem>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace roofcalc::check {

// The folder of the shipped wind.txt, klimat.txt and materials.txt; tests only read it.
DataFolders shippedDataFolders();

// A file's bytes as they lie on disk; empty when it cannot be read.
std::string bytesOf(const std::filesystem::path& file);

class DataDir {
 public:
  enum Contents { kEmpty, kShippedData };
  explicit DataDir(Contents contents = kShippedData);
  ~DataDir();
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  DataFolders folders() const { return {{dir_}}; }
  void write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace roofcalc::check
