#pragma once
// Two tables of the moisture check, each a file of its own:
// moisture_increment.txt — the largest allowed gain of moisture Δw of a wetted layer's material,
//   % by mass, one line a row: its number, Δw, the material group's name;
// maximum_moisture_plane.txt — the plane factor f(t), (°C)²/Pa, one line a row: t, °C, and f.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/data_lines.h"

namespace roofcalc {

struct MoistureIncrement {
  int row = 0;
  float increment = 0;  // Δw, % by mass, greater than 0
  std::string name;
};

struct MoistureIncrementTable {
  static constexpr size_t kCapacity = 1000;

  std::vector<MoistureIncrement> rows;
  DataFaults faults;

  const MoistureIncrement* findRow(int row) const;
};

struct PlaneFactorRow {
  float temperature = 0;  // t, °C
  float factor = 0;       // f, (°C)²/Pa
};

// Sorted by temperature, each row's factor below the one before: f falls as t rises.
struct PlaneFactorTable {
  static constexpr size_t kCapacity = 1000;

  std::vector<PlaneFactorRow> rows;
  DataFaults faults;

  // t for f by straight lines between the rows, or nothing when f lies outside the table (or the
  // table has fewer than two rows).
  std::optional<long double> temperatureFor(long double factor) const;
};

inline constexpr const char* kMoistureIncrementFileName = "moisture_increment.txt";
inline constexpr const char* kPlaneFactorFileName = "maximum_moisture_plane.txt";

// A line whose values do not read, a Δw not above 0, or a row already read is passed over and told.
MoistureIncrementTable parseMoistureIncrementTable(std::string_view bytes);
MoistureIncrementTable loadMoistureIncrementTable(const DataFolders& folders, Messages& messages);

// A line whose values do not read, a factor not above 0, or a row that does not continue the
// order (t rising, f falling) is passed over and told.
PlaneFactorTable parsePlaneFactorTable(std::string_view bytes);
PlaneFactorTable loadPlaneFactorTable(const DataFolders& folders, Messages& messages);

}  // namespace roofcalc
