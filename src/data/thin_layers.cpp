/*
 * Turns the text of thin_layers.txt into a ThinLayerTable. readDataLines yields lines of three
 * fields plus the name, and each line is checked field by field. A line that passes is appended to
 * layers; one that fails is refused into faults with the first reason found.
 */
#include "data/thin_layers.h"

namespace roofcalc {

const ThinLayer* ThinLayerTable::findRow(int row) const {
  for (const ThinLayer& l : layers)
    if (l.row == row) return &l;
  return nullptr;
}

ThinLayerTable parseThinLayerTable(std::string_view bytes) {
  ThinLayerTable table;
  const std::string file = kThinLayerFileName;
  for (const DataLine& line :
       readDataLines(bytes, 3, true, ThinLayerTable::kCapacity, file, table.faults)) {
    const auto& f = line.fields;
    ThinLayer l;
    l.name = line.rest;
    const auto row = dataLineRow(f[0]);
    if (!row) {
      table.faults.refuse(file, line, "номер строки '" + f[0] + "' не целое число от 1 до 999");
      continue;
    }
    l.row = *row;
    // A dash leaves thickness at 0. Any other text must read as a number above 0, so a written 0
    // is refused.
    if (f[1] != "-") {
      const auto thickness = dataLineNumber(f[1]);
      if (!thickness || *thickness <= 0) {
        table.faults.refuse(file, line, "толщина '" + f[1] + "' не число больше 0 и не «-»");
        continue;
      }
      l.thickness = *thickness;
    }
    const auto resistance = dataLineNumber(f[2]);
    if (!resistance || *resistance <= 0) {
      table.faults.refuse(file, line,
                          "сопротивление паропроницанию '" + f[2] + "' не число больше 0");
      continue;
    }
    l.resistance = *resistance;
    // Checked after the values, so a repeated row with a bad value is refused for that value; the
    // first line of a row is kept.
    if (table.findRow(l.row)) {
      table.faults.refuse(file, line, "строка " + f[0] + " уже прочитана выше");
      continue;
    }
    table.layers.push_back(std::move(l));
  }
  return table;
}

ThinLayerTable loadThinLayerTable(const DataFolders& folders, Messages& messages) {
  auto bytes = readMoistureDataFile(folders, kThinLayerFileName, messages);
  return bytes ? parseThinLayerTable(*bytes) : ThinLayerTable{};
}

}  // namespace roofcalc
