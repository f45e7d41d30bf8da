#include "data/data_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/tokens.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"
#include "frame/text_encoding.h"

namespace roofcalc {

namespace {

constexpr size_t kFaultsListedAtMost = 10;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isDataSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isDataSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The lines of the text; LF, CR LF and CR end a line.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(begin, i - begin));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) out.push_back(text.substr(begin));
  return out;
}

}  // namespace

void DataFaults::refuse(const std::string& file, const DataLine& line, std::string_view why) {
  faults.push_back(file + ", строка " + std::to_string(line.line) + ": " + std::string(why) + ".");
}

std::vector<DataLine> readDataLines(std::string_view bytes, size_t fields, bool named,
                                    size_t capacity, const std::string& file, DataFaults& faults) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string text = decodeDataText(bytes);
  std::vector<DataLine> records;
  size_t recordNumber = 0;
  const std::vector<std::string_view> all = lines(text);
  for (size_t n = 0; n < all.size(); ++n) {
    const std::string_view line = trimmed(all[n]);
    if (line.empty() || line.front() == '#') continue;
    ++recordNumber;
    if (records.size() == capacity) {
      faults.skipped.push_back(
          {file, recordNumber, n + 1, 0, SkipReason::BeyondCapacity, 0, capacity});
      break;
    }
    DataLine record;
    record.line = n + 1;
    record.record = recordNumber;
    // A control character (a NUL of a damaged file) would end a name where the messages and
    // the windows read it as a C string: the line is damaged, not a record.
    if (std::any_of(line.begin(), line.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x20 && !isDataSpace(c);
        })) {
      faults.refuse(file, record, "управляющий символ в строке");
      continue;
    }
    size_t i = 0;
    while (record.fields.size() < fields) {
      while (i < line.size() && isDataSpace(line[i])) ++i;
      if (i == line.size()) break;
      const size_t begin = i;
      while (i < line.size() && !isDataSpace(line[i])) ++i;
      record.fields.emplace_back(line.substr(begin, i - begin));
    }
    record.rest = std::string(trimmed(line.substr(i)));
    const size_t wanted = fields + (named ? 1 : 0);
    const size_t found = record.fields.size() + (named && !record.rest.empty() ? 1 : 0);
    if (found < wanted) {
      faults.skipped.push_back(
          {file, recordNumber, n + 1, 0, SkipReason::ShortDataLine, found, wanted});
      continue;
    }
    if (!named && !record.rest.empty()) {
      faults.refuse(file, record, "лишние значения после " + std::to_string(fields) + "-го");
      continue;
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<float> dataLineNumber(std::string_view field) {
  try {
    const float v = DataFileSingle(field, ",");
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const CalcError&) {
    return std::nullopt;
  }
}

std::optional<int> dataLineRow(std::string_view field) {
  int v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end != field.data() + field.size() || v < 1 || v > 999)
    return std::nullopt;
  return v;
}

std::optional<Message> dataFaultsMessage(const DataFaults& faults) {
  if (faults.empty()) return std::nullopt;
  std::string text = "Не прочитаны и пропущены записи файлов данных:";
  size_t listed = 0;
  for (const SkippedRecord& s : faults.skipped)
    if (listed++ < kFaultsListedAtMost) text += "\n" + describeSkippedRecord(s);
  for (const std::string& f : faults.faults)
    if (listed++ < kFaultsListedAtMost) text += "\n" + f;
  if (listed > kFaultsListedAtMost)
    text += "\n…и ещё пропущено: " + std::to_string(listed - kFaultsListedAtMost) + ".";
  return Message{MessageKind::Information, std::move(text)};
}

std::optional<std::string> readMoistureDataFile(const DataFolders& folders, const std::string& name,
                                                Messages& messages) {
  auto bytes = readDataFile(folders, name);
  if (!bytes) messages.push_back({MessageKind::Information, "Не найден файл " + name});
  return bytes;
}

}  // namespace roofcalc
