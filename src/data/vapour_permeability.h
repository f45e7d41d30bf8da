#pragma once
// permeability.txt: the design vapour permeability μ of the catalogue's materials, with the grade
// of its source and the rows of the moisture-increment table and of the thin-layer table that
// belong to the material. A material is found by its name and density as materials.txt writes
// them, the pair its list item shows ("Гравий керамзитовый (600)"): the name alone repeats.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/data_lines.h"

namespace roofcalc {

enum class PermeabilityKind {
  Value,      // μ as given; 0 means vapour-tight
  ThinLayer,  // the table gives none: the layer's resistance comes from a thin-layer row
  Unknown,    // no source gives one: the user must
};

struct MaterialPermeability {
  std::string name, density;  // as materials.txt writes them
  PermeabilityKind kind = PermeabilityKind::Unknown;
  float mu = 0;          // mg/(m·h·Pa), for Value
  char grade = '?';      // 'A', 'B', 'C' or '?'
  int incrementRow = 0;  // row of the moisture-increment table, 0 when none
  int thinLayerRow = 0;  // row of the thin-layer table, for ThinLayer (0 otherwise)
};

struct PermeabilityTable {
  static constexpr size_t kCapacity = 1000;

  std::vector<MaterialPermeability> materials;
  DataFaults faults;

  const MaterialPermeability* find(std::string_view name, std::string_view density) const;
  // By the catalogue's list item, "name (density)".
  const MaterialPermeability* findItem(std::string_view item) const;
};

inline constexpr const char* kPermeabilityFileName = "permeability.txt";

// Reads the bytes of a permeability.txt: μ (a number, "-" or "?"), grade, increment row,
// thin-layer row ("-" for none), density, name. A line whose fields do not read, a negative μ,
// a dash without a thin-layer row, or a material already read is passed over and told.
PermeabilityTable parsePermeabilityTable(std::string_view bytes);

PermeabilityTable loadPermeabilityTable(const DataFolders& folders, Messages& messages);

}  // namespace roofcalc
