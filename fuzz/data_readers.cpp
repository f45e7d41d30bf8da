#include "data_readers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/moisture.h"
#include "calc/thermal_form.h"
#include "data/climate_table.h"
#include "data/material_catalogue.h"
#include "data/moisture_tables.h"
#include "data/monthly_climate.h"
#include "data/skipped_records.h"
#include "data/thin_layers.h"
#include "data/tokens.h"
#include "data/vapour_permeability.h"
#include "data/wind_table.h"
#include "frame/calc_error.h"
#include "frame/text_encoding.h"
#include "frame/user_action.h"
#include "fuzz_check.h"
#include "support/report_check.h"

namespace roofcalc::fuzz {

namespace {

using namespace thermal_controls;

const std::string kNotAFloat = "' is not a valid floating point value.";

bool isConversionError(const std::string& text) {
  return text == "Floating point overflow." ||
         (text.starts_with('\'') && text.ends_with(kNotAFloat));
}

// A name as the region list shows it: one whole token, decoded to UTF-8.
void checkName(const std::string& name) {
  FUZZ_CHECK(!name.empty(), "an empty name");
  FUZZ_CHECK(isValidUtf8(name), "a name that is not UTF-8");
  for (char c : name) FUZZ_CHECK(!isDataSpace(c), "white space inside a name");
}

size_t countTokens(std::string_view bytes) {
  size_t tokens = 0;
  TokenScanner scanner(bytes);
  for (std::string_view token; scanner.next(token);) ++tokens;
  return tokens;
}

// A reading that met no fault read every token of the file, or lists the tokens it passed
// over: a last record cut short, or the records past the capacity. Nothing is lost unsaid.
void checkNothingLostSilently(const SkippedRecords& skipped, size_t records, size_t tokens,
                              size_t perRecord, size_t capacity) {
  FUZZ_CHECK(skipped.size() <= 1, std::to_string(skipped.size()) + " skipped entries");
  if (skipped.empty()) {
    FUZZ_CHECK(records * perRecord == tokens, "tokens lost without a word");
    return;
  }
  const SkippedRecord& s = skipped[0];
  FUZZ_CHECK(s.record == records + 1, "skipped record " + std::to_string(s.record));
  FUZZ_CHECK(s.line >= 1, "skipped at line 0");
  if (s.reason == SkipReason::BeyondCapacity) {
    FUZZ_CHECK(records == capacity && tokens > records * perRecord, "a capacity never reached");
  } else {
    FUZZ_CHECK(s.reason == SkipReason::IncompleteLastRecord, "a reason of another reader");
    FUZZ_CHECK(s.found > 0 && s.found < perRecord && s.expected == perRecord,
               std::to_string(s.found) + " of " + std::to_string(s.expected));
    FUZZ_CHECK(records * perRecord + s.found == tokens, "the incomplete record miscounted");
  }
}

void readWind(std::string_view bytes, std::string_view separator) {
  Messages messages;
  const WindRegionTable t = parseWindTable(bytes, separator, messages);
  FUZZ_CHECK(t.names.size() <= WindRegionTable::kCapacity, std::to_string(t.names.size()));
  FUZZ_CHECK(messages.size() <= 1, "more than one message");
  if (messages.empty()) {
    checkNothingLostSilently(t.skipped, t.names.size(), countTokens(bytes), 3,
                             WindRegionTable::kCapacity);
    FUZZ_CHECK(t.values.size() == t.names.size(), "a region without its value");
    FUZZ_CHECK(t.selected == (t.names.size() > 1 ? 1 : -1),
               "selected " + std::to_string(t.selected));
  } else {
    // Reading stopped at a value: its name is listed, nothing is selected.
    FUZZ_CHECK(messages[0].kind == MessageKind::Error, messages[0].text);
    FUZZ_CHECK(isConversionError(messages[0].text), messages[0].text);
    FUZZ_CHECK(t.values.size() + 1 == t.names.size(), "the failed record is not listed");
    FUZZ_CHECK(t.selected == -1, "a region selected after a failed reading");
    FUZZ_CHECK(t.skipped.empty(), "skipped records after a failed reading");
  }
  for (const auto& name : t.names) checkName(name);
  for (float v : t.values) FUZZ_CHECK(std::isfinite(v), "a non-finite wind value");
  // Three tokens a record: at most a third of the tokens are names.
  FUZZ_CHECK(t.names.size() * 3 <= countTokens(bytes), "more regions than records");
}

// "Расчет" in the thermal window gives a sound report or a message. The report copies list
// items and layer fields as they stand, and those come from the file: a number or an "inf" in
// the report is only a fault when no copied text holds it.
void checkThermalPress(const ThermalForm& form) {
  std::vector<std::string> copied;
  for (const auto& c : form.state().controls()) {
    if (c.kind == ControlKind::Edit) copied.push_back(c.text);
    if (c.kind == ControlKind::ComboBox) copied.push_back(form.state().selectedItem(c.name));
  }
  auto copiedHolds = [&](const std::string& line, std::string_view part) {
    for (const auto& text : copied)
      if (!text.empty() && text.find(part) != std::string::npos &&
          line.find(text) != std::string::npos)
        return true;
    return false;
  };
  ReportLines lines;
  try {
    lines = form.calculate();
  } catch (const CalcError& e) {
    const std::string message = e.what();
    FUZZ_CHECK(message.ends_with('.'), message);
    return;
  }
  FUZZ_CHECK(lines.size() >= 23, "a report of " + std::to_string(lines.size()) + " lines");
  for (const auto& line : lines) {
    FUZZ_CHECK(!line.empty(), "an empty report line");
    FUZZ_CHECK(line.find('\n') == std::string::npos, "a line break inside a report line");
    FUZZ_CHECK(isValidUtf8(line), "a report line that is not UTF-8");
    if (check::hasNonFiniteWord(line)) {
      bool typed = false;
      for (const auto& text : copied) typed = typed || check::hasNonFiniteWord(text);
      FUZZ_CHECK(typed, line);
    }
    for (const auto& number : check::misformattedNumbers(line, form.separator()))
      FUZZ_CHECK(copiedHolds(line, number), "'" + number + "' in: " + line);
  }
}

// Picks an item as the user does.
void pick(ThermalForm& form, std::string_view list, int index) {
  const std::string problem = applyUserAction(form, {list, std::to_string(index)});
  FUZZ_CHECK(problem.empty(), problem);
}

bool isIntegerError(const std::string& text) {
  return text.starts_with('\'') && text.ends_with("' is not a valid integer value.");
}

bool isZoneError(const std::string& text) {
  return text.starts_with("Неверная зона эксплуатации '") &&
         text.ends_with("' в файле klimat.txt: допустимы 0 и 1.");
}

// Two materials with sound conductivities, one of each zone's.
MaterialCatalogue smallCatalogue() {
  return parseMaterialCatalogue("Бетон\n1,92 2,04 2500\nМинвата плита\n0,045 0,05 150\n");
}

void readClimate(std::string_view bytes, std::string_view separator) {
  Messages messages;
  const ClimateTable t = parseClimateTable(bytes, separator, messages);
  FUZZ_CHECK(t.names.size() <= ClimateTable::kCapacity, std::to_string(t.names.size()));
  FUZZ_CHECK(messages.size() <= 1, "more than one message");
  const size_t records = countTokens(bytes) / 5;
  if (messages.empty()) {
    checkNothingLostSilently(t.skipped, t.names.size(), countTokens(bytes), 5,
                             ClimateTable::kCapacity);
    FUZZ_CHECK(t.complete, "no message, yet the reading is incomplete");
    FUZZ_CHECK(t.entries.size() == t.names.size(), "a city without its values");
    // Only the capacity or the end of the file stops a sound reading.
    FUZZ_CHECK(t.names.size() == std::min(records, ClimateTable::kCapacity),
               std::to_string(t.names.size()) + " of " + std::to_string(records) + " records");
    FUZZ_CHECK(t.selected == (t.names.empty() ? -1 : 0), "selected " + std::to_string(t.selected));
  } else {
    // Reading stopped at a value: its name is listed, nothing is selected.
    const std::string& text = messages[0].text;
    FUZZ_CHECK(messages[0].kind == MessageKind::Error, text);
    FUZZ_CHECK(isConversionError(text) || isIntegerError(text) || isZoneError(text), text);
    FUZZ_CHECK(!t.complete, "a failed reading counts as complete");
    FUZZ_CHECK(t.entries.size() + 1 == t.names.size(), "the failed record is not listed");
    FUZZ_CHECK(t.names.size() <= records, "more cities than records");
    FUZZ_CHECK(t.selected == -1, "a city selected after a failed reading");
    FUZZ_CHECK(t.skipped.empty(), "skipped records after a failed reading");
  }
  for (const auto& name : t.names) checkName(name);
  for (const auto& e : t.entries) {
    FUZZ_CHECK(e.zone == 0 || e.zone == 1, "zone " + std::to_string(e.zone));
    FUZZ_CHECK(std::isfinite(e.coldestFiveDay) && std::isfinite(e.heatingDays) &&
                   std::isfinite(e.heatingMean),
               "a non-finite climate value");
  }

  // The window on this file: the first and the last city, with a catalogue material in a row
  // so that the city's zone picks its conductivity.
  ThermalForm form{std::string(separator)};
  form.createWithData(t, smallCatalogue());
  const int cities = static_cast<int>(t.names.size());
  FUZZ_CHECK(form.state().at(RegionCombo).items == t.names, "the city list is not the file's");
  checkThermalPress(form);
  if (cities == 0) return;
  if (t.complete) pick(form, layerRows[0].material, 3);
  pick(form, RegionCombo, 0);
  checkThermalPress(form);
  pick(form, RegionCombo, cities - 1);
  checkThermalPress(form);
}

// Two cities, zone А and zone Б, so that both conductivities of a material are used.
ClimateTable twoCities() {
  Messages messages;
  ClimateTable t = parseClimateTable("Юг 0 -20 150 1,5\nСевер 1 -40 300 -10\n", ",", messages);
  FUZZ_CHECK(messages.empty() && t.complete, "the cities of the materials fuzzer");
  return t;
}

void readMaterials(std::string_view bytes, std::string_view separator) {
  const MaterialCatalogue c = parseMaterialCatalogue(bytes);
  FUZZ_CHECK(c.materials.size() <= MaterialCatalogue::kCapacity,
             std::to_string(c.materials.size()));
  FUZZ_CHECK(c.items.size() == c.materials.size(), "an item without its material");
  for (const auto& line : c.lines) {
    FUZZ_CHECK(isValidUtf8(line), "a line that is not UTF-8");
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos, "a line break inside a line");
  }
  // Each material comes from a pair of lines (name, data line), in file order: its item is the
  // name line and " (density)", its three texts the data line's first three tokens.
  size_t r = 0;
  size_t complete = 0;    // pairs whose data line holds three tokens
  size_t shortPairs = 0;  // pairs short of a value, read before the capacity, not all blank
  auto blank = [](std::string_view line) {
    return std::all_of(line.begin(), line.end(), isDataSpace);
  };
  for (size_t k = 0; r + 1 < c.lines.size(); r += 2) {
    const std::string_view data = c.lines[r + 1];
    std::string_view tokens[3];
    int found = 0;
    for (size_t i = 0; found < 3 && i < data.size();) {
      if (isDataSpace(data[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < data.size() && !isDataSpace(data[end])) ++end;
      tokens[found++] = data.substr(i, end - i);
      i = end;
    }
    if (found < 3) {
      if (k < MaterialCatalogue::kCapacity && !(blank(c.lines[r]) && blank(data))) ++shortPairs;
      continue;
    }
    ++complete;
    if (k == c.materials.size()) continue;
    const Material& m = c.materials[k];
    FUZZ_CHECK(
        m.conductivityA == tokens[0] && m.conductivityB == tokens[1] && m.density == tokens[2],
        "material " + std::to_string(k) + " is not read from lines " + std::to_string(r));
    FUZZ_CHECK(c.items[k] == c.lines[r] + " (" + m.density + ")", c.items[k]);
    ++k;
  }
  FUZZ_CHECK(c.materials.size() == std::min(complete, MaterialCatalogue::kCapacity),
             std::to_string(c.materials.size()) + " materials of " + std::to_string(complete));
  // Every pair passed over is listed where it stands.
  const auto listedShort = std::count_if(c.skipped.begin(), c.skipped.end(), [](const auto& s) {
    return s.reason == SkipReason::ShortDataLine;
  });
  FUZZ_CHECK(static_cast<size_t>(listedShort) == shortPairs,
             std::to_string(listedShort) + " of " + std::to_string(shortPairs) + " short pairs");
  for (const SkippedRecord& s : c.skipped) {
    FUZZ_CHECK(s.line % 2 == 1 && s.line <= c.lines.size() && s.record == (s.line + 1) / 2,
               "record " + std::to_string(s.record) + " at line " + std::to_string(s.line));
    if (s.reason == SkipReason::NameWithoutDataLine)
      FUZZ_CHECK(s.line == c.lines.size() && !blank(c.lines.back()), "not the last line");
  }

  // The window on this catalogue: every list holds the two fixed items and then the catalogue,
  // "нет" selected; a row with a material takes its conductivity for the city's zone.
  ThermalForm form{std::string(separator)};
  form.createWithData(twoCities(), c);
  for (const LayerRow& row : layerRows) {
    const ControlState& list = form.state().at(row.material);
    FUZZ_CHECK(list.items.size() == MaterialCatalogue::kFixedItems + c.items.size() &&
                   std::equal(c.items.begin(), c.items.end(),
                              list.items.begin() + MaterialCatalogue::kFixedItems),
               "the material list is not the catalogue");
    FUZZ_CHECK(list.index == 0, "a material list without \"нет\" selected");
  }
  FUZZ_CHECK(form.state().at(Memo2).items == c.lines, "the window keeps other lines");
  if (c.materials.empty()) return;
  const int last = static_cast<int>(c.materials.size() + MaterialCatalogue::kFixedItems) - 1;
  pick(form, layerRows[0].material, MaterialCatalogue::kFixedItems);
  pick(form, layerRows[2].material, last);
  FUZZ_CHECK(form.state().text(layerRows[2].conductivity) == c.materials.back().conductivityA,
             "zone А text");
  FUZZ_CHECK(form.state().text(layerRows[2].name) == c.materials.back().density, "density text");
  checkThermalPress(form);
  pick(form, RegionCombo, 1);
  FUZZ_CHECK(form.state().text(layerRows[2].conductivity) == c.materials.back().conductivityB,
             "zone Б text");
  checkThermalPress(form);
}

// The moisture data files: a record is a line. Every line that is not blank or a comment is
// kept, told as a fault, or skipped as short, until the capacity stops the reading; nothing is
// lost unsaid, and every fault names its file and a line of it.
size_t recordLines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string text = decodeDataText(bytes);
  size_t count = 0;
  for (const std::string& line : splitLines(text)) {
    size_t i = 0;
    while (i < line.size() && isDataSpace(line[i])) ++i;
    if (i < line.size() && line[i] != '#') ++count;
  }
  return count;
}

void checkLineFaults(std::string_view bytes, const DataFaults& f, size_t kept, size_t capacity,
                     const std::string& file) {
  size_t shortLines = 0, beyond = 0;
  for (const SkippedRecord& s : f.skipped) {
    FUZZ_CHECK(s.file == file && s.line >= 1, describeSkippedRecord(s));
    if (s.reason == SkipReason::ShortDataLine)
      ++shortLines;
    else
      FUZZ_CHECK(s.reason == SkipReason::BeyondCapacity && ++beyond == 1, describeSkippedRecord(s));
  }
  for (const std::string& fault : f.faults) {
    FUZZ_CHECK(fault.starts_with(file + ", строка ") && fault.ends_with('.'), fault);
    FUZZ_CHECK(isValidUtf8(fault), "a fault that is not UTF-8");
  }
  const size_t read = kept + shortLines + f.faults.size();
  FUZZ_CHECK(kept <= capacity, std::to_string(kept) + " records");
  if (beyond)
    FUZZ_CHECK(kept == capacity && read < recordLines(bytes), "a capacity never reached");
  else
    FUZZ_CHECK(read == recordLines(bytes),
               std::to_string(read) + " of " + std::to_string(recordLines(bytes)) + " lines told");
  if (auto message = dataFaultsMessage(f)) FUZZ_CHECK(isValidUtf8(message->text), "message");
}

// The moisture check on a city of the file: a report of sound lines or a refusal.
void checkMoisturePress(const MonthlyClimate& city) {
  MoistureInput in;
  in.climate = city;
  MoistureLayer slab, wool, membrane;
  slab.name = "Плита";
  slab.thickness = 0.22, slab.conductivity = 2.04, slab.permeability = 0.03;
  wool.name = "Минвата";
  wool.thickness = 0.2, wool.conductivity = 0.045, wool.permeability = 0.32;
  wool.density = 100, wool.moistureIncrement = 3;
  membrane.name = "Мембрана";
  membrane.kind = MoistureLayerKind::Thin, membrane.vapourResistance = 5;
  in.layers = {slab, wool, membrane};
  try {
    const ReportLines lines = MoistureReportLines(in, ComputeMoisture(in), ",");
    for (const auto& problem : check::reportProblems(lines, ",", {city.city}))
      FUZZ_CHECK(false, problem);
  } catch (const CalcError& e) {
    FUZZ_CHECK(city.hasVapourPressure == false && std::string(e.what()).ends_with('.'), e.what());
  }
}

void readMonthlyClimate(std::string_view bytes, std::string_view) {
  const MonthlyClimateTable t = parseMonthlyClimate(bytes);
  checkLineFaults(bytes, t.faults, t.cities.size(), MonthlyClimateTable::kCapacity,
                  kMonthlyClimateFileName);
  for (const MonthlyClimate& c : t.cities) {
    checkName(c.city);
    FUZZ_CHECK(t.find(c.city) == &c, "a city read twice");
    for (float v : c.temperature) FUZZ_CHECK(v >= -90 && v <= 60, c.city);
    for (float v : c.vapourPressure) FUZZ_CHECK(v >= 0 && v <= 100, c.city);
  }
  if (!t.cities.empty()) checkMoisturePress(t.cities.front());
}

void readPermeability(std::string_view bytes, std::string_view) {
  const PermeabilityTable t = parsePermeabilityTable(bytes);
  checkLineFaults(bytes, t.faults, t.materials.size(), PermeabilityTable::kCapacity,
                  kPermeabilityFileName);
  for (const MaterialPermeability& m : t.materials) {
    FUZZ_CHECK(isValidUtf8(m.name) && !m.name.empty(), "a name");
    FUZZ_CHECK(t.findItem(m.name + " (" + m.density + ")") == &m, "not found by its item");
    FUZZ_CHECK(std::isfinite(m.mu) && m.mu >= 0, m.name);
    FUZZ_CHECK((m.kind == PermeabilityKind::ThinLayer) == (m.thinLayerRow > 0), m.name);
  }
}

void readThinLayers(std::string_view bytes, std::string_view) {
  const ThinLayerTable t = parseThinLayerTable(bytes);
  checkLineFaults(bytes, t.faults, t.layers.size(), ThinLayerTable::kCapacity, kThinLayerFileName);
  for (const ThinLayer& l : t.layers) {
    FUZZ_CHECK(t.findRow(l.row) == &l, "a row read twice");
    FUZZ_CHECK(l.resistance > 0 && std::isfinite(l.resistance) && l.thickness >= 0, l.name);
  }
}

void readMoistureIncrement(std::string_view bytes, std::string_view) {
  const MoistureIncrementTable t = parseMoistureIncrementTable(bytes);
  checkLineFaults(bytes, t.faults, t.rows.size(), MoistureIncrementTable::kCapacity,
                  kMoistureIncrementFileName);
  for (const MoistureIncrement& r : t.rows) {
    FUZZ_CHECK(t.findRow(r.row) == &r, "a row read twice");
    FUZZ_CHECK(r.increment > 0 && std::isfinite(r.increment), r.name);
  }
}

void readPlaneFactors(std::string_view bytes, std::string_view) {
  const PlaneFactorTable t = parsePlaneFactorTable(bytes);
  checkLineFaults(bytes, t.faults, t.rows.size(), PlaneFactorTable::kCapacity,
                  kPlaneFactorFileName);
  for (size_t i = 1; i < t.rows.size(); ++i)
    FUZZ_CHECK(t.rows[i].temperature > t.rows[i - 1].temperature &&
                   t.rows[i].factor < t.rows[i - 1].factor,
               "rows out of order");
  // A factor between two rows gives a temperature between theirs.
  for (size_t i = 1; i < t.rows.size() && i < 50; ++i) {
    const long double f = (static_cast<long double>(t.rows[i].factor) + t.rows[i - 1].factor) / 2;
    const auto temperature = t.temperatureFor(f);
    FUZZ_CHECK(temperature && *temperature >= t.rows[i - 1].temperature &&
                   *temperature <= t.rows[i].temperature,
               "interpolation outside its rows");
  }
}

const DataReader kReaders[] = {
    {"wind", readWind},
    {"klimat", readClimate},
    {"materials", readMaterials},
    {"climate_monthly", readMonthlyClimate},
    {"permeability", readPermeability},
    {"thin_layers", readThinLayers},
    {"moisture_increment", readMoistureIncrement},
    {"maximum_moisture_plane", readPlaneFactors},
};

}  // namespace

const DataReader* findDataReader(std::string_view name) {
  for (const auto& r : kReaders)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace roofcalc::fuzz
