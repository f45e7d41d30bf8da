/*
 * Builds the thermal window's controls, fills the city list and the five material lists from the
 * climate table and the catalogue, and keeps each layer row's name, conductivity and thickness
 * fields in step with its material pick and the city's zone. createWithData must run before any
 * pick, since changed and readInput look up climate_ and catalogue_. readInput turns the controls
 * into a ThermalInput. compute, summary, shownResult and requiredInsulation each re-read the
 * inputs and call ComputeThermal anew, so they depend on the controls alone.
 */
#include "calc/thermal_form.h"

#include <exception>
#include <string>

#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace thermal_controls;

namespace {

// Indices of the two fixed items at the head of every material list, "нет" (no layer) and
// "Пользовательский" (a typed material); catalogue items follow them.
constexpr int kNone = 0;
constexpr int kUserDefined = 1;
// The temperature list starts at 10, so item 10 is 20 °C; readInput recovers the temperature as
// index + 10.
constexpr int kDefaultTemperatureItem = 10;  // "20"

}  // namespace

// Every list starts with no selection (-1); selectListDefaults picks the four fixed lists, and the
// city list gets its items and selection only in createWithData.
ThermalForm::ThermalForm(std::string separator) : CalcForm(std::move(separator)) {
  state_.addComboBox(RegionCombo, {}, -1);
  state_.addComboBox(PomCombo, {"жилое", "общественное", "производственное"}, -1);
  state_.addComboBox(OgrCombo,
                     {"наружная стена", "покрытие или перекрытие над проездами (кровля)",
                      "перекрытие чердачное, над холодными подпольями и подвалами"},
                     -1);
  state_.addComboBox(TipCombo, {"тип Н2 или Н1", "тип Н4"}, -1);
  std::vector<std::string> temperatures;
  for (int t = 10; t <= 25; ++t) temperatures.push_back(std::to_string(t));
  state_.addComboBox(TemCombo, std::move(temperatures), -1);
  // Each row starts as "no layer": the name hidden, the conductivity and thickness fields disabled
  // with placeholder texts until materialChanged enables them.
  for (const LayerRow& row : layerRows) {
    state_.addComboBox(row.material, {"нет", "Пользовательский"}, -1);
    ControlState& name = state_.addEdit(row.name, "");
    name.visible = false;
    name.numeric = false;  // a material's name, or a catalogue density shown as the file has it
    state_.addEdit(row.conductivity, "100").enabled = false;
    state_.addEdit(row.thickness, "20").enabled = false;
  }
  state_.addMemo(Memo1, {kNoReportYet});
  state_.addMemo(Memo2, {"Memo2"}).visible = false;  // as the layout leaves it
}

// An index at or past kFixedItems is a catalogue item, whose name field shows the density; the
// fixed items and -1 get the prompt.
const char* ThermalForm::nameEditHint(int materialIndex) {
  return materialIndex >= static_cast<int>(MaterialCatalogue::kFixedItems)
             ? "Плотность материала"
             : "Введите название материала";
}

void ThermalForm::selectListDefaults() {
  state_.at(OgrCombo).index = 0;
  state_.at(TipCombo).index = 0;
  state_.at(PomCombo).index = 0;
  state_.at(TemCombo).index = kDefaultTemperatureItem;
}

void ThermalForm::create(const DataFolders& folders, Messages& messages) {
  // The catalogue is read only when the climate came in complete; the skipped records of both
  // readings are joined and pushed as one message after those the readings pushed themselves.
  ClimateTable climate = loadClimateTable(folders, separator_, messages);
  std::optional<MaterialCatalogue> catalogue;
  if (climate.complete) {
    MaterialCatalogue read;
    if (loadMaterialCatalogue(folders, read, messages)) catalogue = std::move(read);
  }
  SkippedRecords skipped = climate.skipped;
  if (catalogue)
    skipped.insert(skipped.end(), catalogue->skipped.begin(), catalogue->skipped.end());
  createWithData(std::move(climate), std::move(catalogue));
  if (auto message = skippedRecordsMessage(skipped)) messages.push_back(*message);
}

// An empty list means no climate at all; an index outside the list, -1 included, means no city was
// picked; otherwise the picked city has no usable entry.
std::string ThermalForm::refusalWithoutClimate(int city) const {
  if (climate_.names.empty()) return kNoClimateData;
  if (city < 0 || static_cast<size_t>(city) >= climate_.names.size()) return kNoCitySelected;
  return noCityData(climate_.names[static_cast<size_t>(city)]);
}

void ThermalForm::createWithData(ClimateTable climate, std::optional<MaterialCatalogue> catalogue) {
  // The defaults come first so they hold even when the function returns early for a missing
  // climate or catalogue, leaving the material lists with their fixed items only.
  selectListDefaults();
  climate_ = std::move(climate);
  ControlState& cities = state_.at(RegionCombo);
  cities.items = climate_.names;
  cities.index = climate_.selected;
  if (!climate_.complete || !catalogue) return;

  catalogue_ = std::move(*catalogue);
  state_.at(Memo2).items = catalogue_.lines;
  for (const LayerRow& row : layerRows) {
    ControlState& list = state_.at(row.material);
    // Cutting back to the fixed items before appending keeps a second call from adding the
    // catalogue twice.
    list.items.resize(MaterialCatalogue::kFixedItems);
    list.items.insert(list.items.end(), catalogue_.items.begin(), catalogue_.items.end());
    // Selected from code: the rows keep their initial state.
    list.index = kNone;
  }
}

const std::string& ThermalForm::conductivityForZone(const Material& m) const {
  // Without a city (an empty klimat.txt) there is no zone; zone А stands in, and the
  // calculation refuses anyway.
  const int city = state_.index(RegionCombo);
  // Any nonzero zone in the city's entry selects the B column; zone 0, or an index hasEntry
  // rejects such as -1, keeps the A column.
  const bool zoneB =
      climate_.hasEntry(city) && climate_.entries[static_cast<size_t>(city)].zone != 0;
  return zoneB ? m.conductivityB : m.conductivityA;
}

// "нет" hides the name and locks both numbers; a typed material unlocks everything and resets the
// conductivity to "0" and the name to empty, so a previous catalogue density does not stay as the
// typed name; a catalogue item shows its density and zone conductivity read-only. An index
// atListIndex does not resolve leaves the fields as they were, and the thickness text is never
// reset.
void ThermalForm::materialChanged(const LayerRow& row) {
  ControlState& name = state_.at(row.name);
  ControlState& conductivity = state_.at(row.conductivity);
  ControlState& thickness = state_.at(row.thickness);
  const int index = state_.index(row.material);
  if (index == kNone) {
    name.visible = false;
    conductivity.enabled = false;
    thickness.enabled = false;
  } else if (index == kUserDefined) {
    name.visible = true;
    name.enabled = true;
    conductivity.enabled = true;
    conductivity.text = "0";
    name.text.clear();
    thickness.enabled = true;
  } else if (const Material* m = catalogue_.atListIndex(index)) {
    name.visible = true;
    conductivity.enabled = false;
    name.enabled = false;
    conductivity.text = conductivityForZone(*m);
    name.text = m->density;
    thickness.enabled = true;
  }
}

// A city change rewrites the conductivity of catalogue rows only; typed conductivities stay. A
// control that is neither the city nor a material list is ignored.
void ThermalForm::changed(std::string_view control) {
  if (control == RegionCombo) {
    for (const LayerRow& row : layerRows) {
      if (const Material* m = catalogue_.atListIndex(state_.index(row.material)))
        state_.at(row.conductivity).text = conductivityForZone(*m);
    }
    return;
  }
  for (const LayerRow& row : layerRows) {
    if (control == row.material) {
      materialChanged(row);
      return;
    }
  }
}

// Rows are numbered from 1 in the message: the third row's list asks for "слоя 3".
std::string ThermalForm::refusalWithoutPick(std::string_view list) const {
  if (list == RegionCombo) return kNoCitySelected;
  for (size_t i = 0; i < kLayerRows; ++i)
    if (list == layerRows[i].material)
      return "Выберите материал слоя " + std::to_string(i + 1) + ".";
  return CalcForm::refusalWithoutPick(list);
}

// Names the data file a list's items come from; lists filled in code get an empty name.
std::string_view ThermalForm::listSource(std::string_view list) const {
  if (list == RegionCombo) return "klimat.txt";
  for (const LayerRow& row : layerRows)
    if (list == row.material) return "materials.txt";
  return {};
}

std::vector<std::string_view> ThermalForm::fieldsOfList(std::string_view list) const {
  for (const LayerRow& row : layerRows)
    if (list == row.material) return {row.name, row.conductivity, row.thickness};
  return {};
}

// The city check throws CalcError before any list or layer is read, so a missing climate is the
// refusal shown even when other inputs are also bad.
ThermalInput ThermalForm::readInput() const {
  const std::string& sep = separator_;
  ThermalInput in;
  in.insideTemperature = state_.index(TemCombo) + 10;
  in.temperatureText = state_.selectedItem(TemCombo);

  // Without a city (no file, a failed reading, or the failed record picked) there is no climate
  // to compute with.
  const int city = state_.index(RegionCombo);
  if (!climate_.hasEntry(city)) throw CalcError(refusalWithoutClimate(city));
  in.climate = climate_.entries[static_cast<size_t>(city)];
  in.cityText = state_.selectedItem(RegionCombo);

  in.constructionType = state_.index(OgrCombo);
  in.constructionText = state_.selectedItem(OgrCombo);
  in.roomType = state_.index(PomCombo);
  in.roomText = state_.selectedItem(PomCombo);
  in.boardType = state_.index(TipCombo);
  in.boardText = state_.selectedItem(TipCombo);

  for (size_t i = 0; i < kLayerRows; ++i) {
    const LayerRow& row = layerRows[i];
    ThermalLayer& layer = in.layers[i];
    const int index = state_.index(row.material);
    // A row with "нет" keeps its default layer in in.layers; an unpicked row (-1) becomes
    // Unselected, and its texts are still read.
    if (index == kNone) continue;
    layer.choice = index < 0               ? LayerChoice::Unselected
                   : index == kUserDefined ? LayerChoice::UserDefined
                                           : LayerChoice::Catalogue;
    layer.conductivityText = state_.text(row.conductivity);
    layer.thicknessText = state_.text(row.thickness);
    if (layer.choice == LayerChoice::UserDefined)
      layer.nameText = state_.text(row.name);
    else if (layer.choice == LayerChoice::Catalogue)
      layer.nameText = state_.selectedItem(row.material);
    // A catalogue conductivity is the file's text, written with the decimal comma whatever the
    // user's settings; a typed one follows the settings.
    layer.conductivity = layer.choice == LayerChoice::Catalogue
                             ? DataFileDouble(layer.conductivityText, sep)
                             : StrToFloat(layer.conductivityText, sep);
    // The thickness is typed in millimetres and converted to metres in extended precision before
    // being stored: "20" gives 0.020 m.
    layer.thickness = store(static_cast<ext>(StrToFloat(layer.thicknessText, sep)) * 0.001L);
  }
  return in;
}

ReportLines ThermalForm::compute() const {
  const ThermalInput in = readInput();
  const ThermalResult r = ComputeThermal(in);
  return ThermalReportLines(in, r, separator_);
}

// The memo's report counts as current only when the report rebuilt from the present inputs matches
// its lines exactly; any exception from reading or computing also gives nothing.
std::optional<ThermalResult> ThermalForm::shownResult() const {
  if (state_.missingPick()) return std::nullopt;  // "Расчет" refuses such inputs
  try {
    const ThermalInput in = readInput();
    const ThermalResult r = ComputeThermal(in);
    if (ThermalReportLines(in, r, separator_) != state_.at(thermal_controls::Memo1).items)
      return std::nullopt;
    return r;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// r.n is printed as a whole number of millimetres; zero gives "не требуется" with no unit.
std::vector<SummaryFigure> ThermalForm::summary() const {
  const ThermalResult r = ComputeThermal(readInput());
  if (r.n == 0) return {{"не требуется", ""}};
  return {{std::to_string(r.n), "мм"}};
}

namespace {
// form must be a ThermalForm, since a failed dynamic_cast to a reference throws std::bad_cast; a
// positive n is returned, zero gives nothing.
std::optional<int> requiredInsulation(const CalcForm& form) {
  const ThermalResult r = ComputeThermal(dynamic_cast<const ThermalForm&>(form).readInput());
  return r.n > 0 ? std::optional<int>(r.n) : std::nullopt;
}

// Ties the object's city, room type and inside temperature to the lists that take them.
constexpr ObjectRole kRoles[] = {{&ObjectData::city, RegionCombo},
                                 {&ObjectData::roomType, PomCombo},
                                 {&ObjectData::insideTemperature, TemCombo}};
constexpr ProjectPick kProjectPicks[] = {
    {OgrCombo, "покрытие или перекрытие над проездами (кровля)", "Тип ограждающей конструкции"}};
// Only the conductivity and thickness fields of the five rows get labels here.
constexpr FieldLabel kFieldLabels[] = {
    {"lamEdit1", "Слой 1: теплопроводность λ, Вт/(м·°С)"}, {"dEdit1", "Слой 1: толщина, мм"},
    {"lamEdit2", "Слой 2: теплопроводность λ, Вт/(м·°С)"}, {"dEdit2", "Слой 2: толщина, мм"},
    {"lamEdit3", "Слой 3: теплопроводность λ, Вт/(м·°С)"}, {"dEdit3", "Слой 3: толщина, мм"},
    {"lamEdit4", "Слой 4: теплопроводность λ, Вт/(м·°С)"}, {"dEdit4", "Слой 4: толщина, мм"},
    {"lamEdit5", "Слой 5: теплопроводность λ, Вт/(м·°С)"}, {"dEdit5", "Слой 5: толщина, мм"}};
constexpr const char* kSummary[] = {"Требуемая толщина утеплителя"};
}  // namespace

// insulationThickness names no field here; the thickness comes from requiredInsulation, which runs
// the whole calculation.
constinit const Calculation kThermalCalculation{
    .name = "thermal",
    .caption = ThermalForm::kCaption,
    .help = "теплотехнический расчет",
    // The trailing blank is the menu's own.
    .menu = {MenuPlace::CalculationKinds, "N31", "Теплотехнический расчет ", "N31Click"},
    .roles = kRoles,
    .insulationThickness = {},
    .insulationRequired = &requiredInsulation,
    .projectPicks = kProjectPicks,
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummary,
    .make = &makeForm<ThermalForm>,
    .copy = &copyForm<ThermalForm>,
    .summarize = &summarizeForm<ThermalForm>,
};

}  // namespace roofcalc
