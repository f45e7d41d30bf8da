/*
 * Reads permeability.txt through readDataLines as five fields plus the name. Each line is checked
 * in a fixed order (μ, grade, row numbers, their agreement with μ, density, uniqueness) and
 * refused into faults at the first failure. Both lookups compare name and density as the text
 * read, so densities "600" and "600.0" are different materials.
 */
#include "data/vapour_permeability.h"

namespace roofcalc {

namespace {

// A row of another table, or "-" for none (0).
std::optional<int> rowNumber(std::string_view field) {
  // A dash stands for none, the 0 the row fields hold; other text goes to dataLineRow, whose empty
  // result marks the field unreadable.
  if (field == "-") return 0;
  return dataLineRow(field);
}

}  // namespace

const MaterialPermeability* PermeabilityTable::find(std::string_view name,
                                                    std::string_view density) const {
  for (const MaterialPermeability& m : materials)
    if (m.name == name && m.density == density) return &m;
  return nullptr;
}

// Compares with "name (density)" without building it first: the length must be name + density + 3
// for the blank and brackets, e.g. a 5-byte name with density "600" needs an 11-byte item.
const MaterialPermeability* PermeabilityTable::findItem(std::string_view item) const {
  for (const MaterialPermeability& m : materials)
    if (item.size() == m.name.size() + m.density.size() + 3 && item.starts_with(m.name) &&
        item.substr(m.name.size()) == " (" + m.density + ")")
      return &m;
  return nullptr;
}

PermeabilityTable parsePermeabilityTable(std::string_view bytes) {
  PermeabilityTable table;
  const std::string file = kPermeabilityFileName;
  for (const DataLine& line :
       readDataLines(bytes, 5, true, PermeabilityTable::kCapacity, file, table.faults)) {
    const auto& f = line.fields;
    MaterialPermeability m;
    m.name = line.rest;
    m.density = f[4];
    // μ written as "-" or "?" leaves mu at 0, while a written 0 is a Value, vapour-tight.
    if (f[0] == "-") {
      m.kind = PermeabilityKind::ThinLayer;
    } else if (f[0] == "?") {
      m.kind = PermeabilityKind::Unknown;
    } else if (const auto mu = dataLineNumber(f[0]); mu && *mu >= 0) {
      m.kind = PermeabilityKind::Value;
      m.mu = *mu;
    } else {
      table.faults.refuse(file, line, "паропроницаемость '" + f[0] + "' — не число или меньше 0");
      continue;
    }
    if (f[1] != "A" && f[1] != "B" && f[1] != "C" && f[1] != "?") {
      table.faults.refuse(file, line, "оценка '" + f[1] + "' не A, B, C или ?");
      continue;
    }
    m.grade = f[1][0];
    const auto increment = rowNumber(f[2]);
    const auto thin = rowNumber(f[3]);
    // The message names f[2] when the increment row fails, even if f[3] fails too, else f[3].
    if (!increment || !thin) {
      table.faults.refuse(file, line,
                          "номер строки таблицы '" + (increment ? f[3] : f[2]) +
                              "' не целое число от 1 до 999 и не «-»");
      continue;
    }
    m.incrementRow = *increment;
    m.thinLayerRow = *thin;
    // The thin-layer row is required exactly when μ is "-".
    if ((m.kind == PermeabilityKind::ThinLayer) != (m.thinLayerRow != 0)) {
      table.faults.refuse(file, line,
                          "строка таблицы тонких слоев дается только при паропроницаемости «-»");
      continue;
    }
    if (!dataLineNumber(m.density)) {
      table.faults.refuse(file, line, "плотность '" + m.density + "' не число");
      continue;
    }
    if (table.find(m.name, m.density)) {
      table.faults.refuse(
          file, line, "материал «" + m.name + "» плотностью " + m.density + " уже прочитан выше");
      continue;
    }
    table.materials.push_back(std::move(m));
  }
  return table;
}

PermeabilityTable loadPermeabilityTable(const DataFolders& folders, Messages& messages) {
  auto bytes = readMoistureDataFile(folders, kPermeabilityFileName, messages);
  return bytes ? parsePermeabilityTable(*bytes) : PermeabilityTable{};
}

}  // namespace roofcalc
