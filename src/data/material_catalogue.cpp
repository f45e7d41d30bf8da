#include "data/material_catalogue.h"

#include "data/data_file.h"
#include "data/tokens.h"
#include "frame/text_encoding.h"

namespace roofcalc {

const Material* MaterialCatalogue::atListIndex(int index) const {
  if (index < static_cast<int>(kFixedItems)) return nullptr;
  const size_t k = static_cast<size_t>(index) - kFixedItems;
  return k < materials.size() ? &materials[k] : nullptr;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(begin, i - begin));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.emplace_back(text.substr(begin));
  return lines;
}

namespace {

// Up to `count` white-space separated tokens of one line.
std::vector<std::string_view> lineTokens(std::string_view line, size_t count) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (tokens.size() < count) {
    while (i < line.size() && isDataSpace(line[i])) ++i;
    if (i == line.size()) break;
    const size_t begin = i;
    while (i < line.size() && !isDataSpace(line[i])) ++i;
    tokens.push_back(line.substr(begin, i - begin));
  }
  return tokens;
}

}  // namespace

namespace {

// A run of blank lines is no material that was lost.
bool isBlank(std::string_view line) {
  for (char c : line)
    if (!isDataSpace(c)) return false;
  return true;
}

}  // namespace

MaterialCatalogue parseMaterialCatalogue(std::string_view bytes) {
  constexpr size_t kValues = 3;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  MaterialCatalogue catalogue;
  catalogue.lines = splitLines(decodeDataText(bytes));
  const auto& lines = catalogue.lines;
  auto skip = [&](size_t r, size_t lastLine, SkipReason reason, size_t found, size_t expected) {
    catalogue.skipped.push_back(
        {kMaterialsFileName, r / 2 + 1, r + 1, lastLine, reason, found, expected});
  };
  size_t r = 0;
  for (; r + 1 < lines.size(); r += 2) {
    if (catalogue.materials.size() == MaterialCatalogue::kCapacity) {
      for (size_t rest = r; rest < lines.size(); ++rest) {
        if (isBlank(lines[rest])) continue;
        skip(r, 0, SkipReason::BeyondCapacity, 0, MaterialCatalogue::kCapacity);
        break;
      }
      return catalogue;
    }
    const auto tokens = lineTokens(lines[r + 1], kValues);
    // A data line short of its three values has nothing sound to fill the gaps with.
    if (tokens.size() < kValues) {
      if (!isBlank(lines[r]) || !isBlank(lines[r + 1]))
        skip(r, r + 2, SkipReason::ShortDataLine, tokens.size(), kValues);
      continue;
    }
    catalogue.materials.push_back(
        {std::string(tokens[0]), std::string(tokens[1]), std::string(tokens[2])});
    catalogue.items.push_back(lines[r] + " (" + std::string(tokens[2]) + ")");
  }
  if (r < lines.size() && !isBlank(lines[r])) skip(r, 0, SkipReason::NameWithoutDataLine, 0, 0);
  return catalogue;
}

bool loadMaterialCatalogue(const DataFolders& folders, MaterialCatalogue& catalogue,
                           Messages& messages) {
  auto bytes = readDataFile(folders, kMaterialsFileName);
  if (!bytes) {
    messages.push_back({MessageKind::Information, kMaterialsFileMissing});
    return false;
  }
  catalogue = parseMaterialCatalogue(*bytes);
  return true;
}

}  // namespace roofcalc
