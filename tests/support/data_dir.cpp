/*
 * Makes the data folders that tests hand to forms: the shipped share folder itself, or a folder
 * made by mkdtemp, left empty or stocked with copies of the shipped .txt files, and removed when
 * its DataDir is destroyed.
 */
#include "support/data_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace roofcalc::check {

namespace fs = std::filesystem;

DataFolders shippedDataFolders() {
  return {{fs::path(ROOFCALC_SHARE_DIR)}};
}

DataDir::DataDir(Contents contents) {
  // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed, and
  // afterwards the string holds the created folder's name.
  std::string pattern = (fs::temp_directory_path() / "roofcalc-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  dir_ = pattern;
  if (contents == kShippedData)
    for (const auto& entry : fs::directory_iterator(ROOFCALC_SHARE_DIR))
      if (entry.path().extension() == ".txt")
        fs::copy_file(entry.path(), dir_ / entry.path().filename());
}

DataDir::~DataDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void DataDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace roofcalc::check
