#include "data/skipped_records.h"

namespace roofcalc {

namespace {

constexpr size_t kListedAtMost = 10;

std::string number(size_t n) {
  return std::to_string(n);
}

}  // namespace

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
