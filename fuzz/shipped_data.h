#pragma once
// The data files as shipped, read from the source tree (ROOFCALC_SHARE_DIR): a fuzzer only
// reads them, so it needs no copies.

#include <filesystem>

#include "data/data_file.h"

inline const roofcalc::DataFolders& shippedData() {
  static const roofcalc::DataFolders folders{{std::filesystem::path(ROOFCALC_SHARE_DIR)}};
  return folders;
}
