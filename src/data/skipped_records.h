#pragma once
// What a data-file reader passed over without reading it into the lists: a last record cut
// short, records beyond what the lists hold, a material whose data line is short. The reading
// itself follows the file format; this only tells the user, who may have edited the file by
// hand, which records the window does not show.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/messages.h"

namespace roofcalc {

enum class SkipReason {
  IncompleteLastRecord,  // the file ends inside a record
  BeyondCapacity,        // this record and every one after it
  ShortDataLine,         // materials.txt: the pair's data line has fewer than three values
  NameWithoutDataLine,   // materials.txt: the file ends after a name line
};

struct SkippedRecord {
  std::string file;
  size_t record = 0;    // 1-based position of the record in the file
  size_t line = 0;      // 1-based line on which it begins
  size_t lastLine = 0;  // the line it ends on, when it spans more than one
  SkipReason reason = SkipReason::IncompleteLastRecord;
  size_t found = 0;     // tokens or values present (incomplete record, short data line)
  size_t expected = 0;  // tokens or values of a full one; for BeyondCapacity, the capacity

  bool operator==(const SkippedRecord&) const = default;
};

using SkippedRecords = std::vector<SkippedRecord>;

// One line per skipped record, e.g.
// "wind.txt, запись 9 (строка 9): неполная запись в конце файла (полей: 2 из 3)."
std::string describeSkippedRecord(const SkippedRecord& skipped);

class TokenScanner;

// The next record of a file whose records are a fixed number of tokens (wind.txt, klimat.txt):
// its raw tokens, or false at the end of the text. A record past the capacity and a last
// record cut short end the reading too; both are noted in `skipped`. `recordsRead` is how many
// records the lists already hold.
bool nextFixedRecord(TokenScanner& scanner, std::span<std::string_view> token, size_t recordsRead,
                     size_t capacity, const std::string& file, SkippedRecords& skipped);

// All of them in one message box, or nothing when nothing was skipped. The list stops after a
// screenful and says how many more there are.
std::optional<Message> skippedRecordsMessage(const SkippedRecords& skipped);

}  // namespace roofcalc
