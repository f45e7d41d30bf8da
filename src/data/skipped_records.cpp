#include "data/skipped_records.h"

#include "data/tokens.h"

namespace roofcalc {

namespace {

constexpr size_t kListedAtMost = 10;

std::string number(size_t n) {
  return std::to_string(n);
}

}  // namespace

bool nextFixedRecord(TokenScanner& scanner, std::span<std::string_view> token, size_t recordsRead,
                     size_t capacity, const std::string& file, SkippedRecords& skipped) {
  size_t found = 0;
  while (found < token.size() && scanner.next(token[found])) ++found;
  if (found == 0) return false;
  const size_t record = recordsRead + 1;
  if (recordsRead == capacity) {
    skipped.push_back(
        {file, record, scanner.lineOf(token[0]), 0, SkipReason::BeyondCapacity, 0, capacity});
    return false;
  }
  if (found < token.size()) {
    skipped.push_back({file, record, scanner.lineOf(token[0]), scanner.lineOf(token[found - 1]),
                       SkipReason::IncompleteLastRecord, found, token.size()});
    return false;
  }
  return true;
}

std::string describeSkippedRecord(const SkippedRecord& s) {
  std::string text = s.file;
  if (s.reason == SkipReason::BeyondCapacity) {
    text += ", записи с " + number(s.record) + "-й (строка " + number(s.line) + " и далее)";
  } else {
    text += ", запись " + number(s.record);
    if (s.lastLine > s.line)
      text += " (строки " + number(s.line) + "–" + number(s.lastLine) + ")";
    else
      text += " (строка " + number(s.line) + ")";
  }
  text += ": ";
  switch (s.reason) {
    case SkipReason::IncompleteLastRecord:
      text += "неполная запись в конце файла (полей: " + number(s.found) + " из " +
              number(s.expected) + ")";
      break;
    case SkipReason::BeyondCapacity:
      text += "сверх " + number(s.expected) + " записей, которые вмещает список";
      break;
    case SkipReason::ShortDataLine:
      text += "неполная строка значений (значений: " + number(s.found) + " из " +
              number(s.expected) + ")";
      break;
    case SkipReason::NameWithoutDataLine:
      text += "название без строки значений в конце файла";
      break;
  }
  return text + ".";
}

std::optional<Message> skippedRecordsMessage(const SkippedRecords& skipped) {
  if (skipped.empty()) return std::nullopt;
  std::string text = "Не прочитаны и пропущены записи файлов данных:";
  for (size_t i = 0; i < skipped.size() && i < kListedAtMost; ++i)
    text += "\n" + describeSkippedRecord(skipped[i]);
  if (skipped.size() > kListedAtMost)
    text += "\n…и ещё пропущено: " + number(skipped.size() - kListedAtMost) + ".";
  return Message{MessageKind::Information, std::move(text)};
}

}  // namespace roofcalc
