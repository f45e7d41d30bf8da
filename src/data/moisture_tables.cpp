#include "data/moisture_tables.h"

namespace roofcalc {

const MoistureIncrement* MoistureIncrementTable::findRow(int row) const {
  for (const MoistureIncrement& r : rows)
    if (r.row == row) return &r;
  return nullptr;
}

MoistureIncrementTable parseMoistureIncrementTable(std::string_view bytes) {
  MoistureIncrementTable table;
  const std::string file = kMoistureIncrementFileName;
  for (const DataLine& line :
       readDataLines(bytes, 2, true, MoistureIncrementTable::kCapacity, file, table.faults)) {
    const auto row = dataLineRow(line.fields[0]);
    if (!row) {
      table.faults.refuse(file, line,
                          "номер строки '" + line.fields[0] + "' не целое число от 1 до 999");
      continue;
    }
    const auto increment = dataLineNumber(line.fields[1]);
    if (!increment || *increment <= 0) {
      table.faults.refuse(file, line,
                          "приращение влажности '" + line.fields[1] + "' не число больше 0");
      continue;
    }
    if (table.findRow(*row)) {
      table.faults.refuse(file, line, "строка " + line.fields[0] + " уже прочитана выше");
      continue;
    }
    table.rows.push_back({*row, *increment, line.rest});
  }
  return table;
}

MoistureIncrementTable loadMoistureIncrementTable(const DataFolders& folders, Messages& messages) {
  auto bytes = readMoistureDataFile(folders, kMoistureIncrementFileName, messages);
  return bytes ? parseMoistureIncrementTable(*bytes) : MoistureIncrementTable{};
}

std::optional<long double> PlaneFactorTable::temperatureFor(long double factor) const {
  for (size_t i = 1; i < rows.size(); ++i) {
    const PlaneFactorRow& warmer = rows[i];
    const PlaneFactorRow& colder = rows[i - 1];
    if (factor > colder.factor || factor < warmer.factor) continue;
    const long double t0 = colder.temperature, f0 = colder.factor;
    const long double t1 = warmer.temperature, f1 = warmer.factor;
    return t0 + (t1 - t0) * (factor - f0) / (f1 - f0);
  }
  return std::nullopt;
}

PlaneFactorTable parsePlaneFactorTable(std::string_view bytes) {
  PlaneFactorTable table;
  const std::string file = kPlaneFactorFileName;
  for (const DataLine& line :
       readDataLines(bytes, 2, false, PlaneFactorTable::kCapacity, file, table.faults)) {
    const auto t = dataLineNumber(line.fields[0]);
    const auto f = dataLineNumber(line.fields[1]);
    if (!t || !f || *f <= 0) {
      table.faults.refuse(file, line,
                          "значения '" + line.fields[0] + "' и '" + line.fields[1] +
                              "' не температура и не число больше 0");
      continue;
    }
    if (!table.rows.empty() &&
        (*t <= table.rows.back().temperature || *f >= table.rows.back().factor)) {
      table.faults.refuse(file, line,
                          "строка не продолжает таблицу: температура должна расти, f — убывать");
      continue;
    }
    table.rows.push_back({*t, *f});
  }
  return table;
}

PlaneFactorTable loadPlaneFactorTable(const DataFolders& folders, Messages& messages) {
  auto bytes = readMoistureDataFile(folders, kPlaneFactorFileName, messages);
  return bytes ? parsePlaneFactorTable(*bytes) : PlaneFactorTable{};
}

}  // namespace roofcalc
