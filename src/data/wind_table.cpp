/*
 * Reads wind.txt with TokenScanner. nextFixedRecord gives three raw tokens a record and notes the
 * capacity and a cut-short last record; each record's first token is decoded as the name and its
 * third converted as the value.
 */
#include "data/wind_table.h"

#include "data/data_file.h"
#include "data/tokens.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc {

WindRegionTable parseWindTable(std::string_view bytes, std::string_view separator,
                               Messages& messages) {
  constexpr size_t kTokens = 3;
  WindRegionTable table;
  TokenScanner scanner(bytes);
  std::string_view token[kTokens];  // name, an unused field, the value
  while (nextFixedRecord(scanner, token, table.names.size(), WindRegionTable::kCapacity,
                         kWindFileName, table.skipped)) {
    // The name goes in before the conversion, so after a failure names is one longer than values.
    table.names.push_back(scanner.decode(token[0]));
    try {
      table.values.push_back(DataFileSingle(scanner.decode(token[2]), separator));
    } catch (const CalcError& e) {
      messages.push_back({MessageKind::Error, e.what()});
      return table;
    }
  }
  // Index 1 is the second name; a file of one record leaves nothing selected.
  if (table.names.size() > 1) table.selected = 1;
  return table;
}

WindRegionTable loadWindTable(const DataFolders& folders, std::string_view separator,
                              Messages& messages) {
  auto bytes = readDataFile(folders, kWindFileName);
  if (!bytes) {
    messages.push_back({MessageKind::Information, kWindFileMissing});
    return {};
  }
  return parseWindTable(*bytes, separator, messages);
}

}  // namespace roofcalc
