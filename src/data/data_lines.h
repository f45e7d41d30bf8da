#pragma once
// The moisture-check data files share one plain layout: one record a line, its fields separated
// by blanks, a name (which may hold blanks) taking the rest of the line; blank lines and lines
// whose first character past the blanks is '#' say nothing. A record is a line, so a broken one
// costs only itself: a line short of its fields, or whose value does not read, is passed over
// and told, and the lines after it read as usual. The files are UTF-8 or code page 1251, and
// their numbers are always written with the decimal comma, whatever the user's settings.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/skipped_records.h"
#include "frame/messages.h"

namespace roofcalc {

// One line of a file: its fields, the rest of the line past them (the name), and where it was.
struct DataLine {
  size_t line = 0;    // 1-based
  size_t record = 0;  // 1-based among the lines that are records
  std::vector<std::string> fields;
  std::string rest;  // trimmed; empty when the line ends after the fields
};

// What a reading passed over besides the skipped records: a line whose value does not read or
// lies outside what the quantity can be, a second record of one key. Each a whole sentence.
struct DataFaults {
  SkippedRecords skipped;           // short lines, lines past the capacity
  std::vector<std::string> faults;  // "<file>, строка 7: ..." with a full stop

  bool empty() const { return skipped.empty() && faults.empty(); }
  // A fault of the line: its value `text` does not fit `why` (e.g. "не число").
  void refuse(const std::string& file, const DataLine& line, std::string_view why);
};

// The records of a file, in order. Each holds `fields` fields; with `named` it also needs a
// non-empty rest, else the rest must be empty. Lines with fewer fields (or no name) are skipped
// (SkipReason::ShortDataLine); reading stops at `capacity` records (SkipReason::BeyondCapacity).
std::vector<DataLine> readDataLines(std::string_view bytes, size_t fields, bool named,
                                    size_t capacity, const std::string& file, DataFaults& faults);

// A number of a field, written with the decimal comma, or nothing when it does not read or is
// not finite as a float.
std::optional<float> dataLineNumber(std::string_view field);

// A table's row number: a whole number from 1 to 999, or nothing.
std::optional<int> dataLineRow(std::string_view field);

// The information box for what a reading passed over: the skipped records first, then the
// faults; nothing when the reading was clean.
std::optional<Message> dataFaultsMessage(const DataFaults& faults);

// Looks a file up in the folders: its bytes, or nothing (with the plain message "Не найден файл
// <name>" added to messages) when it is missing.
std::optional<std::string> readMoistureDataFile(const DataFolders& folders, const std::string& name,
                                                Messages& messages);

}  // namespace roofcalc
