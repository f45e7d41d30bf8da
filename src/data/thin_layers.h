#pragma once
// thin_layers.txt: the vapour resistance of sheet materials and thin vapour-barrier layers, the
// list the vapour barrier and the roofing membrane are picked from. One line a row: its number in
// the code's table, the thickness in mm ("-" where the table gives none), the resistance in
// m²·h·Pa/mg, the name.

#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/data_lines.h"

namespace roofcalc {

struct ThinLayer {
  int row = 0;
  std::string name;
  float thickness = 0;   // mm; 0 where the table gives none
  float resistance = 0;  // R_vp, m²·h·Pa/mg, greater than 0
};

struct ThinLayerTable {
  static constexpr size_t kCapacity = 1000;

  std::vector<ThinLayer> layers;  // in file order
  DataFaults faults;

  const ThinLayer* findRow(int row) const;
};

inline constexpr const char* kThinLayerFileName = "thin_layers.txt";

// A line whose values do not read, a resistance not above 0, a negative thickness or a row
// number already read is passed over and told.
ThinLayerTable parseThinLayerTable(std::string_view bytes);

ThinLayerTable loadThinLayerTable(const DataFolders& folders, Messages& messages);

}  // namespace roofcalc
