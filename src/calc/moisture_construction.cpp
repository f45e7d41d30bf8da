/*
 * Turns the thermal window's construction and the moisture data files into the moisture check's
 * input. loadMoistureData reads the five tables once. BuildMoistureInput then walks the thermal
 * rows that count and fills each through ThermalRowLayer (catalogue μ, ρ, Δw and their source
 * text), then lets the user's typed values in MoistureConstructionInput override them. After that
 * it appends the added boards and places the thin films. The helpers in the anonymous namespace
 * only fill a MoistureLayer passed in or return a new one, and the tables in MoistureData are only
 * read.
 */
#include "calc/moisture_construction.h"

#include "calc/check_text.h"
#include "calc/thermal_checks.h"
#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// Formats a value for the source texts with a comma separator, whatever separator the window uses.
std::string number(long double v) {
  return CheckNumber(v, 4, ",");
}

// μ of a catalogue material, with the words that say where it comes from when its grade is not A.
void catalogueValues(const MaterialPermeability& m, const MoistureData& data, MoistureLayer& l) {
  // Density is set for any catalogue material, before and apart from μ. An increment row of 0
  // means the material has none, and a row the table lacks leaves Δw and the source unset.
  l.density = DataFileDouble(m.density, ",");
  if (m.incrementRow != 0)
    if (const MoistureIncrement* row = data.increments.findRow(m.incrementRow)) {
      l.moistureIncrement = row->increment;
      l.source = "Δwср = " + number(row->increment) + " % — таблица 10, строка " +
                 std::to_string(row->row);
    }
  // mu collects the μ wording. It stays empty for grade A values, for Unknown, and for a
  // thin-layer row that is missing or has zero thickness, so then l.source keeps only the Δw text,
  // if any.
  std::string mu;
  switch (m.kind) {
    case PermeabilityKind::Value:
      l.permeability = m.mu;
      if (m.grade == 'B')
        mu = "μ = " + number(m.mu) +
             " принята: строки таблицы Т.1 с этими λ нет, близкие строки Т.1 и СНиП II-3-79* "
             "дают одно значение (оценка B)";
      else if (m.grade == 'C')
        mu = "μ = " + number(m.mu) +
             " принята по СНиП II-3-79*, приложение 3: в таблице Т.1 СП 50 этого материала нет "
             "(оценка C)";
      break;
    case PermeabilityKind::ThinLayer:
      if (const ThinLayer* thin = data.thinLayers.findRow(m.thinLayerRow);
          thin && thin->thickness > 0) {
        // Thickness in mm over 1000 gives metres, and dividing by the row's resistance gives an
        // equivalent μ: 2 mm with 0,4 m²·h·Pa/mg gives 0,002 / 0,4 = 0,005 mg/(m·h·Pa).
        const ext equivalent = static_cast<ext>(thin->thickness) / 1000 / thin->resistance;
        l.permeability = store(equivalent);
        mu = "μ в таблице Т.1 не дана; принята по таблице М.1, строка " +
             std::to_string(thin->row) + ": " + number(thin->resistance) + " м²·ч·Па/мг на " +
             number(thin->thickness) + " мм";
      }
      break;
    case PermeabilityKind::Unknown:
      break;
  }
  // The μ wording goes first and the Δw wording follows after "; ". With no μ wording, the Δw text
  // set above stands alone.
  if (!mu.empty()) l.source = mu + (l.source.empty() ? "" : "; " + l.source);
}

// A typed μ replaces the catalogue one and drops the whole source text, the Δw note included.
// Typed ρ or Δw leave the source as it is.
void applyTyped(const LayerMoistureData& typed, MoistureLayer& l) {
  if (typed.permeability) {
    l.permeability = typed.permeability;
    l.source.clear();
  }
  if (typed.density) l.density = typed.density;
  if (typed.moistureIncrement) l.moistureIncrement = typed.moistureIncrement;
}

std::optional<MoistureLayer> thinLayer(const ThinLayerChoice& c, const char* role,
                                       const MoistureData& data) {
  using Source = ThinLayerChoice::Source;
  // None yields no layer, so the caller inserts nothing.
  if (c.source == Source::None) return std::nullopt;
  MoistureLayer l;
  l.kind = MoistureLayerKind::Thin;
  // This name serves the typed sources; a table row replaces it with the row's own name.
  l.name = std::string(role) + (c.name.empty() ? "" : ": " + c.name);
  switch (c.source) {
    case Source::Table: {
      const ThinLayer* row = data.thinLayers.findRow(c.tableRow);
      // A row number the file lacks is an error, so the chosen film cannot silently drop out of
      // the check.
      if (!row)
        throw CalcError("В файле " + std::string(kThinLayerFileName) + " нет строки " +
                        std::to_string(c.tableRow) + ".");
      l.name = std::string(role) + ": " + row->name;
      l.vapourResistance = row->resistance;
      l.source = "таблица М.1 СП 50.13330.2012, строка " + std::to_string(row->row);
      break;
    }
    case Source::Resistance:
      // A typed resistance is taken as given, with no source text.
      l.vapourResistance = c.value;
      break;
    case Source::Sd:
      // The negated comparison also rejects NaN. Sd = 1,44 m gives Rп = 1,44 / 0,72 = 2
      // m²·h·Pa/mg.
      if (!(c.value >= 0))
        throw CalcError(std::string(role) +
                        ": эквивалентная толщина воздуха Sd не может быть отрицательной.");
      l.vapourResistance = store(fdiv(c.value, kStillAirPermeability));
      l.source = "Sd = " + number(c.value) +
                 " м; Rп = Sd/0,72 — пересчет через паропроницаемость неподвижного воздуха "
                 "0,72 мг/(м·ч·Па) (оценка C)";
      break;
    case Source::None:
      break;
  }
  return l;
}

}  // namespace

// Each table keeps its own faults. They are merged so that one message covers the skipped records
// and faults of all five, and nothing is pushed when dataFaultsMessage returns none.
MoistureData loadMoistureData(const DataFolders& folders, Messages& messages) {
  MoistureData d;
  d.permeability = loadPermeabilityTable(folders, messages);
  d.thinLayers = loadThinLayerTable(folders, messages);
  d.increments = loadMoistureIncrementTable(folders, messages);
  d.climate = loadMonthlyClimate(folders, messages);
  d.planeFactors = loadPlaneFactorTable(folders, messages);
  DataFaults all;
  for (const DataFaults* f : {&d.permeability.faults, &d.thinLayers.faults, &d.increments.faults,
                              &d.climate.faults, &d.planeFactors.faults}) {
    all.skipped.insert(all.skipped.end(), f->skipped.begin(), f->skipped.end());
    all.faults.insert(all.faults.end(), f->faults.begin(), f->faults.end());
  }
  if (auto message = dataFaultsMessage(all)) messages.push_back(*message);
  return d;
}

// row must index thermal.layers. Only a catalogue choice whose name text is found in the
// permeability table gets μ, ρ or Δw. Any other row carries name, thickness and λ alone, and the
// typed values must complete it.
MoistureLayer ThermalRowLayer(const ThermalInput& thermal, size_t row, const MoistureData& data) {
  const ThermalLayer& t = thermal.layers[row];
  MoistureLayer l;
  l.name = ThermalLayerName(t, row);
  l.thickness = t.thickness;
  l.conductivity = t.conductivity;
  if (t.choice == LayerChoice::Catalogue)
    if (const MaterialPermeability* m = data.permeability.findItem(t.nameText))
      catalogueValues(*m, data, l);
  return l;
}

MoistureLayer AddedBoardLayer(const ThermalInput& thermal, const ThermalResult& result) {
  MoistureLayer board;
  board.name = AddedInsulationName(thermal);
  // result.n is in mm: 120 gives 0,12 m.
  board.thickness = store(static_cast<ext>(result.n) / 1000);
  board.conductivity = store(BoardConductivity(thermal.boardType, thermal.climate.zone));
  return board;
}

MoistureInput BuildMoistureInput(const MoistureConstructionInput& in, const MoistureData& data) {
  const ThermalInput& t = in.thermal;
  MoistureInput out;
  out.insideTemperature = t.insideTemperature;
  // The norm's humidity for the room type wins. The typed industrial value is used only when the
  // norm gives none, and with neither the check stops.
  std::optional<double> humidity = DesignHumidity(t.roomType);
  if (!humidity) humidity = in.industrialHumidity;
  if (!humidity)
    throw CalcError(
        "Для производственного здания укажите расчетную относительную влажность внутреннего "
        "воздуха: СП 50.13330.2012 ее не устанавливает.");
  out.insideHumidity = *humidity;
  const MonthlyClimate* climate = data.climate.find(t.cityText);
  if (!climate)
    throw CalcError("Для г. " + t.cityText + " нет среднемесячных данных в файле " +
                    kMonthlyClimateFileName + ".");
  out.climate = *climate;
  out.planeFactors = data.planeFactors;

  // Rows that do not count are skipped, but in.rows is still indexed by the thermal row, so typed
  // values stay with their row.
  for (size_t i = 0; i < t.layers.size(); ++i) {
    if (!t.layers[i].counts()) continue;
    MoistureLayer l = ThermalRowLayer(t, i, data);
    applyTyped(in.rows[i], l);
    out.layers.push_back(std::move(l));
  }
  // Boards are appended after all thermal rows, and only when the thermal result adds some.
  if (in.result.n > 0) {
    MoistureLayer board = AddedBoardLayer(t, in.result);
    applyTyped(in.board, board);
    out.layers.push_back(std::move(board));
  }
  // The barrier goes in front of the layer with the greatest thickness/λ, the added boards
  // included; strict > keeps the first of equal ones. With R of 0,1, 2,5 and 0,3 the index is 1,
  // so the barrier becomes the second layer; with no layers it goes first.
  if (auto barrier = thinLayer(in.vapourBarrier, "Пароизоляция", data)) {
    size_t insulation = 0;
    long double greatest = -1;
    for (size_t i = 0; i < out.layers.size(); ++i) {
      const long double R = fdiv(out.layers[i].thickness, out.layers[i].conductivity);
      if (R > greatest) greatest = R, insulation = i;
    }
    out.layers.insert(out.layers.begin() + static_cast<std::ptrdiff_t>(insulation),
                      std::move(*barrier));
  }
  // The membrane goes last, after the barrier has been placed, so it is outermost.
  if (auto membrane = thinLayer(in.membrane, "Кровельная мембрана", data))
    out.layers.push_back(std::move(*membrane));
  return out;
}

}  // namespace roofcalc
