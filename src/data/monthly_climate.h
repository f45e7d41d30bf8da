#pragma once
// climate_monthly.txt: the monthly mean outdoor temperature and water-vapour pressure of each
// city of klimat.txt, for the moisture check. One line a city: the name as klimat.txt writes it,
// twelve temperatures and the year's, twelve pressures (hPa) and the year's; a city without
// pressures has a dash in each of the thirteen pressure fields. Values are kept in single
// precision and widened when used.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/data_lines.h"

namespace roofcalc {

struct MonthlyClimate {
  std::string city;
  std::array<float, 12> temperature{};     // °C, January first
  float yearTemperature = 0;               // °C, only kept
  bool hasVapourPressure = false;          // false: the source gives none (the pressures are 0)
  std::array<float, 12> vapourPressure{};  // hPa
  float yearVapourPressure = 0;            // hPa
};

struct MonthlyClimateTable {
  static constexpr size_t kCapacity = 1000;

  std::vector<MonthlyClimate> cities;  // in file order
  DataFaults faults;

  // The city of that name, or nullptr.
  const MonthlyClimate* find(std::string_view city) const;
};

inline constexpr const char* kMonthlyClimateFileName = "climate_monthly.txt";

// Reads the bytes of a climate_monthly.txt. A line whose value does not read, lies outside
// −90…+60 °C or 0…100 hPa, mixes dashes and pressures, or repeats a city already read is passed
// over and told in faults.
MonthlyClimateTable parseMonthlyClimate(std::string_view bytes);

// Looks the file up and reads it; a missing file gives an empty table and the plain message.
MonthlyClimateTable loadMonthlyClimate(const DataFolders& folders, Messages& messages);

}  // namespace roofcalc
