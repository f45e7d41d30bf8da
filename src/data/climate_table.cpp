#include "data/climate_table.h"

#include "data/data_file.h"
#include "data/tokens.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// The zone picks one of two conductivities and one of two board values; any other number would
// index past them, so it is refused where it is read.
int readZone(const std::string& token) {
  const int zone = StrToInt(token);
  if (zone != 0 && zone != 1)
    throw CalcError("Неверная зона эксплуатации '" + token + "' в файле " + kClimateFileName +
                    ": допустимы 0 и 1.");
  return zone;
}

}  // namespace

ClimateTable parseClimateTable(std::string_view bytes, std::string_view separator,
                               Messages& messages) {
  constexpr size_t kTokens = 5;
  ClimateTable table;
  TokenScanner scanner(bytes);
  std::string_view token[kTokens];  // city, zone, coldest five-day, heating days, heating mean
  while (nextFixedRecord(scanner, token, table.names.size(), ClimateTable::kCapacity,
                         kClimateFileName, table.skipped)) {
    table.names.push_back(scanner.decode(token[0]));
    try {
      ClimateEntry e;
      e.zone = readZone(scanner.decode(token[1]));
      e.coldestFiveDay = DataFileSingle(scanner.decode(token[2]), separator);
      e.heatingDays = DataFileSingle(scanner.decode(token[3]), separator);
      e.heatingMean = DataFileSingle(scanner.decode(token[4]), separator);
      table.entries.push_back(e);
    } catch (const CalcError& e) {
      messages.push_back({MessageKind::Error, e.what()});
      return table;
    }
  }
  table.complete = true;
  if (!table.names.empty()) table.selected = 0;
  return table;
}

ClimateTable loadClimateTable(const DataFolders& folders, std::string_view separator,
                              Messages& messages) {
  auto bytes = readDataFile(folders, kClimateFileName);
  if (!bytes) {
    messages.push_back({MessageKind::Information, kClimateFileMissing});
    return {};
  }
  return parseClimateTable(*bytes, separator, messages);
}

}  // namespace roofcalc
