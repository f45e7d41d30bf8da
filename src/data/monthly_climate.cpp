#include "data/monthly_climate.h"

#include <optional>

namespace roofcalc {

namespace {

constexpr size_t kFields = 27;  // city, 12 + 1 temperatures, 12 + 1 pressures

// Beyond what any place on earth has had as a monthly mean: a value outside is a slip of the
// pen (a pressure in pascals, a shifted comma), never data.
constexpr float kLowestTemperature = -90, kHighestTemperature = 60;
constexpr float kHighestPressure = 100;  // hPa

const char* const kMonths[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                               "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

std::string fieldName(size_t k) {
  if (k < 12) return std::string("температура, ") + kMonths[k];
  if (k == 12) return "температура за год";
  if (k < 25) return std::string("давление пара, ") + kMonths[k - 13];
  return "давление пара за год";
}

}  // namespace

const MonthlyClimate* MonthlyClimateTable::find(std::string_view city) const {
  for (const MonthlyClimate& c : cities)
    if (c.city == city) return &c;
  return nullptr;
}

MonthlyClimateTable parseMonthlyClimate(std::string_view bytes) {
  MonthlyClimateTable table;
  const std::string file = kMonthlyClimateFileName;
  for (const DataLine& line :
       readDataLines(bytes, kFields, false, MonthlyClimateTable::kCapacity, file, table.faults)) {
    MonthlyClimate c;
    c.city = line.fields[0];
    size_t dashes = 0;
    for (size_t k = 13; k < 26; ++k) dashes += line.fields[k + 1] == "-";
    if (dashes != 0 && dashes != 13) {
      table.faults.refuse(file, line,
                          "у города «" + c.city + "» давления пара даны не за все месяцы и год");
      continue;
    }
    c.hasVapourPressure = dashes == 0;
    bool sound = true;
    for (size_t k = 0; k < 26 && sound; ++k) {
      if (k >= 13 && !c.hasVapourPressure) break;
      const std::string& text = line.fields[k + 1];
      const std::optional<float> v = dataLineNumber(text);
      const bool inRange = v && (k < 13 ? *v >= kLowestTemperature && *v <= kHighestTemperature
                                        : *v >= 0 && *v <= kHighestPressure);
      if (!inRange) {
        table.faults.refuse(
            file, line,
            fieldName(k) + " '" + text + "' " + (v ? "вне допустимых пределов" : "не число"));
        sound = false;
        break;
      }
      if (k < 12)
        c.temperature[k] = *v;
      else if (k == 12)
        c.yearTemperature = *v;
      else if (k < 25)
        c.vapourPressure[k - 13] = *v;
      else
        c.yearVapourPressure = *v;
    }
    if (!sound) continue;
    if (table.find(c.city)) {
      table.faults.refuse(file, line, "город «" + c.city + "» уже прочитан выше");
      continue;
    }
    table.cities.push_back(std::move(c));
  }
  return table;
}

MonthlyClimateTable loadMonthlyClimate(const DataFolders& folders, Messages& messages) {
  auto bytes = readMoistureDataFile(folders, kMonthlyClimateFileName, messages);
  return bytes ? parseMonthlyClimate(*bytes) : MonthlyClimateTable{};
}

}  // namespace roofcalc
