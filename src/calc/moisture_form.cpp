/*
 * Keeps the moisture window's state and turns it into the check's input. The construction arrives
 * from a thermal form through takeConstruction or is dropped through loseConstruction. Either way,
 * showConstruction then decides, field by field, whether to show a value from the data files (kept
 * in dataValues_, with the field emptied and disabled) or to take a typed one. readInput gathers
 * the typed values and readFilm the two films, and checkedInput passes them with data_ to
 * BuildMoistureInput; compute, summary and unmetRequirement each call it afresh. refusal_ is what
 * gets thrown while there is no construction, and rowMaterials_ keeps typed values from moving to
 * another material.
 */
#include "calc/moisture_form.h"

#include <exception>
#include <tuple>

#include "calc/check_text.h"
#include "calc/thermal_checks.h"
#include "calc/thermal_form.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace moisture_controls;

namespace {

// Serves both as the first refusal and as a marker: showConstruction omits the origin line while
// refusal_ still equals this text.
constexpr const char* kNoConstruction =
    "Нет конструкции для проверки: влагозащита проверяется для конструкции теплотехнического "
    "расчета того же проекта.";

// True for an empty text or one of spaces only; tabs and other whitespace count as content.
bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

// Starts with no construction and no data: each film list holds only "нет" and the two typed items
// until createWithData adds the table rows.
MoistureForm::MoistureForm(std::string separator) : CalcForm(std::move(separator)) {
  refusal_ = kNoConstruction;
  state_.addMemo(ConstructionMemo, {kNoConstruction});
  // Until a construction says which rows it has, every row takes a typed value, so that a
  // project restored before its construction reads loses none.
  for (const LayerRow& row : layerRows) {
    state_.addEdit(row.permeability, "");
    state_.addEdit(row.density, "");
    state_.addEdit(row.increment, "");
  }
  state_.addEdit(HumidityEdit, "");
  for (const FilmControls& film : {Barrier, Membrane}) {
    state_.addComboBox(film.list, {"нет", kTypedResistance, kTypedSd}, 0);
    // The value and name fields open only when a typed item is picked (filmChanged). The name is
    // plain text, so it is not read as a number.
    state_.addEdit(film.value, "").enabled = false;
    ControlState& name = state_.addEdit(film.name, "");
    name.enabled = false;
    name.numeric = false;
  }
  state_.addMemo(Memo1, {kNoReportYet});
}

void MoistureForm::create(const DataFolders& folders, Messages& messages) {
  createWithData(loadMoistureData(folders, messages));
}

// Rebuilds both film lists as "нет", then the thin-layer rows in table order, then the two typed
// items, so index i from 1 to the row count stands for layers[i - 1], which readFilm relies on.
// Each list is reset to "нет", and the rows are shown again against the new data.
void MoistureForm::createWithData(MoistureData data) {
  data_ = std::move(data);
  std::vector<std::string> items{"нет"};
  for (const ThinLayer& layer : data_.thinLayers.layers) items.push_back(layer.name);
  items.push_back(kTypedResistance);
  items.push_back(kTypedSd);
  for (const FilmControls& film : {Barrier, Membrane}) {
    ControlState& list = state_.at(film.list);
    list.items = items;
    list.index = 0;
    filmChanged(film);
  }
  showConstruction();
}

// Called for a freshly filled list and on each list change. It enables the value and name fields
// only for the two typed items.
void MoistureForm::filmChanged(const FilmControls& film) {
  const std::string item = state_.selectedItem(film.list);
  const bool typedFilm = item == kTypedResistance || item == kTypedSd;
  state_.at(film.value).enabled = typedFilm;
  state_.at(film.name).enabled = typedFilm;
}

void MoistureForm::changed(std::string_view control) {
  for (const FilmControls& film : {Barrier, Membrane})
    if (control == film.list) filmChanged(film);
}

// The old construction is dropped first, so a construction that fails to read leaves none. Only
// CalcError is caught and becomes refusal_ with a prefix; any other exception leaves before
// showConstruction runs.
void MoistureForm::takeConstruction(const ThermalForm& thermal, ConstructionOrigin origin) {
  origin_ = origin;
  construction_.reset();
  try {
    if (const ControlState* list = thermal.state().missingPick())
      throw CalcError(thermal.refusalWithoutPick(list->name));
    Construction c;
    c.thermal = thermal.readInput();
    // The boards the thermal calculation adds are no roof by themselves.
    bool anyLayer = false;
    for (const ThermalLayer& layer : c.thermal.layers) anyLayer = anyLayer || layer.counts();
    if (!anyLayer)
      throw CalcError("в окне теплотехнического расчета не выбран ни один слой покрытия.");
    // The thermal result is computed here, from the inputs as they stand, because the board
    // thickness n comes only from it.
    c.result = ComputeThermal(c.thermal);
    construction_ = std::move(c);
    refusal_.clear();
  } catch (const CalcError& e) {
    refusal_ = std::string("Конструкцию теплотехнического расчета проверить нельзя: ") + e.what();
  }
  showConstruction();
}

void MoistureForm::loseConstruction(std::string why) {
  construction_.reset();
  refusal_ = std::move(why);
  showConstruction();
}

// For the board row the caption is empty when n is 0, and n = 120 adds ", 120 мм". Other rows use
// the thickness text as typed in the thermal window.
std::string MoistureForm::rowCaption(size_t row) const {
  if (!construction_ || row >= layerRows.size()) return {};
  const ThermalInput& t = construction_->thermal;
  if (row == kBoardRow)
    return construction_->result.n > 0
               ? AddedInsulationName(t) + ", " + std::to_string(construction_->result.n) + " мм"
               : std::string();
  const ThermalLayer& layer = t.layers[row];
  if (!layer.counts()) return {};
  return ThermalLayerName(layer, row) + ", " + layer.thicknessText + " мм";
}

// The label used in this window's error messages. Without a construction, or for a row that does
// not count, it falls back to the row number or the generic boards wording.
std::string MoistureForm::rowLabel(size_t row) const {
  if (construction_) {
    const ThermalInput& t = construction_->thermal;
    if (row == kBoardRow) return "слоя «" + AddedInsulationName(t) + "»";
    if (t.layers[row].counts())
      return "слоя " + std::to_string(row + 1) + " «" + ThermalLayerName(t.layers[row], row) + "»";
  }
  return row == kBoardRow ? "добавляемого утеплителя" : "слоя " + std::to_string(row + 1);
}

// Searches the pairs set by the last showConstruction. It is empty when the field takes a typed
// value.
std::string MoistureForm::dataValue(std::string_view control) const {
  for (const auto& [name, value] : dataValues_)
    if (name == control) return value;
  return {};
}

void MoistureForm::showConstruction() {
  std::vector<std::string> memo;
  const char* from = origin_ == ConstructionOrigin::OpenWindow
                         ? "Конструкция — из открытого окна теплотехнического расчета, как оно "
                           "заполнено сейчас."
                         : "Конструкция — из теплотехнического расчета, сохраненного в проекте "
                           "(его окно закрыто).";
  // With no construction only the memo changes, and the origin line is added unless the refusal is
  // still the first one.
  if (!construction_) {
    // The rows stay as they are: what was typed waits for a construction that reads.
    if (refusal_ != kNoConstruction) memo.push_back(from);
    memo.push_back(refusal_);
    state_.at(ConstructionMemo).items = std::move(memo);
    return;
  }
  // Data values are rebuilt from scratch on every showing.
  dataValues_.clear();
  // show sets visibility from exists. A data value empties and disables the field, while no value
  // enables it and keeps whatever text was typed.
  auto show = [&](std::string_view control, bool exists, std::optional<std::string> value) {
    ControlState& c = state_.at(control);
    c.visible = exists;
    if (value) {
      // A value of the data is never kept as if it were typed: the field stays empty, so a
      // row that later lacks data asks again instead of keeping an old figure.
      dataValues_.emplace_back(std::string(control), std::move(*value));
      c.text.clear();
      c.enabled = false;
    } else {
      c.enabled = true;
    }
  };
  auto number = [&](double v) { return CheckNumber(v, 4, separator_); };
  const ThermalInput& t = construction_->thermal;
  for (size_t i = 0; i < layerRows.size(); ++i) {
    const bool board = i == kBoardRow;
    // The board row exists only when n > 0, and a thermal row when it counts. A row that does not
    // exist keeps an empty MoistureLayer, so its name is empty.
    const bool exists = board ? construction_->result.n > 0 : t.layers[i].counts();
    MoistureLayer data;
    if (exists)
      data = board ? AddedBoardLayer(t, construction_->result) : ThermalRowLayer(t, i, data_);
    // A typed value belongs to the material it was typed for: a row that now holds another
    // material, or none, asks again rather than lend it the old one's μ.
    if (!rowMaterials_[i].empty() && data.name != rowMaterials_[i])
      for (std::string_view field :
           {layerRows[i].permeability, layerRows[i].density, layerRows[i].increment})
        state_.at(field).text.clear();
    // The typed fields are cleared only when a material was recorded before and its name differs.
    // The new name, empty for a missing row, is then stored.
    rowMaterials_[i] = data.name;
    auto given = [&](const std::optional<double>& v) {
      return v ? std::optional<std::string>(number(*v)) : std::nullopt;
    };
    show(layerRows[i].permeability, exists, given(data.permeability));
    show(layerRows[i].density, exists, given(data.density));
    show(layerRows[i].increment, exists, given(data.moistureIncrement));
  }
  const std::optional<double> humidity = DesignHumidity(t.roomType);
  // Humidity is always visible. When the room type has a norm value it shows as data and the field
  // is disabled; otherwise the field takes the industrial value.
  show(HumidityEdit, true, humidity ? std::optional<std::string>(number(*humidity)) : std::nullopt);

  memo.push_back(from);
  memo.push_back("г. " + t.cityText + "; " + t.constructionText + "; помещение " + t.roomText +
                 ", tв = " + t.temperatureText + " °С.");
  // n = 0 means the thermal construction already has enough resistance.
  memo.push_back(construction_->result.n > 0
                     ? "Добавляемый утеплитель: " + std::to_string(construction_->result.n) +
                           " мм, " + t.boardText + "."
                     : "Утеплитель не добавляется: сопротивление конструкции достаточно.");
  state_.at(ConstructionMemo).items = std::move(memo);
}

// Hidden, disabled or blank fields yield none. A text that does not parse is rethrown with the
// field's label, so the message names the layer.
std::optional<double> MoistureForm::typed(std::string_view control,
                                          const std::string& label) const {
  const ControlState& c = state_.at(control);
  if (!c.enabled || !c.visible || blank(c.text)) return std::nullopt;
  try {
    return StrToFloat(c.text, separator_);
  } catch (const CalcError&) {
    throw CalcError(label + ": «" + c.text + "» — не число.");
  }
}

ThinLayerChoice MoistureForm::readFilm(const FilmControls& film, const char* role) const {
  using Source = ThinLayerChoice::Source;
  ThinLayerChoice choice;
  const int index = state_.index(film.list);
  const std::string item = state_.selectedItem(film.list);
  // Typed items are recognised by their text, not their index, because they follow a table whose
  // length varies.
  if (item == kTypedResistance || item == kTypedSd) {
    choice.source = item == kTypedResistance ? Source::Resistance : Source::Sd;
    const std::string label = std::string(item == kTypedResistance ? "Rп" : "Sd") + " " + role;
    const std::optional<double> value = typed(film.value, label);
    // A typed film with an empty value is refused rather than read as none.
    if (!value)
      throw CalcError(
          "Укажите " + label +
          (item == kTypedResistance ? ", м²·ч·Па/мг." : ", м (по данным изготовителя)."));
    choice.value = *value;
    choice.name = state_.text(film.name);
  } else if (index > 0 && static_cast<size_t>(index) <= data_.thinLayers.layers.size()) {
    choice.source = Source::Table;
    choice.tableRow = data_.thinLayers.layers[static_cast<size_t>(index) - 1].row;
  }
  return choice;
}

MoistureConstructionInput MoistureForm::readInput() const {
  // Without a construction, the stored refusal is the error.
  if (!construction_) throw CalcError(refusal_);
  MoistureConstructionInput in;
  in.thermal = construction_->thermal;
  in.result = construction_->result;
  for (size_t i = 0; i < layerRows.size(); ++i) {
    // The board row's values go to in.board, and the thermal rows go to in.rows by the same index.
    LayerMoistureData& d = i == kBoardRow ? in.board : in.rows[i];
    const std::string of = rowLabel(i);
    d.permeability = typed(layerRows[i].permeability, "μ " + of);
    for (auto [control, value, name] :
         {std::tuple{layerRows[i].density, &d.density, "ρ " + of},
          std::tuple{layerRows[i].increment, &d.moistureIncrement, "Δwср " + of}}) {
      *value = typed(control, name);
      // ρ and Δw, when given, must be greater than zero. Fields are read in row order, and the
      // first failing one throws.
      if (*value && !(**value > 0))
        throw CalcError("Значение " + name + " должно быть больше нуля.");
    }
  }
  // Read whether or not the norm applies; typed returns none while the field is disabled for a
  // norm value.
  in.industrialHumidity = typed(HumidityEdit, "Влажность внутреннего воздуха φв");
  in.vapourBarrier = readFilm(Barrier, "пароизоляции");
  in.membrane = readFilm(Membrane, "кровельной мембраны");
  return in;
}

// Each call reads and builds anew; nothing is cached between calls.
MoistureInput MoistureForm::checkedInput() const {
  return BuildMoistureInput(readInput(), data_);
}

ReportLines MoistureForm::compute() const {
  const MoistureInput input = checkedInput();
  return MoistureReportLines(input, ComputeMoisture(input), separator_);
}

std::vector<SummaryFigure> MoistureForm::summary() const {
  // ComputeMoisture runs again here, so the summary follows the window as it stands.
  const MoistureResult r = ComputeMoisture(checkedInput());
  constexpr const char* kUnit = "м²·ч·Па/мг";
  // When either requirement is unbounded there is nothing to compare: Rп,в shows with two
  // decimals, and the second figure is text instead of a number.
  if (r.annual.unbounded || r.seasonal.unbounded)
    return {{CheckNumber(r.innerResistance, 2, separator_), kUnit}, {"не обеспечивается", ""}};
  // Otherwise Rп,в and the larger of the two requirements go through ShowComparison, and its
  // larger and smaller texts become the two figures.
  const ShownComparison c = ShowComparison(r.innerResistance, LargerRequirement(r), separator_);
  return {{c.larger, kUnit}, {c.smaller, kUnit}};
}

std::string MoistureForm::unmetRequirement() const {
  const MoistureResult r = ComputeMoisture(checkedInput());
  // An empty string means the requirement holds.
  if (r.holds) return {};
  return "защита покрытия от переувлажнения не обеспечена — " + MoistureVerdictText(r, separator_);
}

// Film lists get their own prompts; other lists use the base wording.
std::string MoistureForm::refusalWithoutPick(std::string_view list) const {
  if (list == Barrier.list) return "Выберите пароизоляцию.";
  if (list == Membrane.list) return "Выберите кровельную мембрану.";
  return CalcForm::refusalWithoutPick(list);
}

std::string_view MoistureForm::listSource(std::string_view list) const {
  // Both film lists are filled from the thin-layer file, and no other list of this window names a
  // source.
  if (list == Barrier.list || list == Membrane.list) return kThinLayerFileName;
  return {};
}

std::vector<std::string_view> MoistureForm::fieldsOfList(std::string_view list) const {
  // A film list's dependent fields are its value and its name.
  for (const FilmControls& film : {Barrier, Membrane})
    if (list == film.list) return {film.value, film.name};
  return {};
}

namespace {
// The window's own messages name a field by the layer it stands for; these are the labels the
// client's document gives a field that does not read.
constexpr FieldLabel kFieldLabels[] = {
    {layerRows[0].permeability, "Слой 1: μ, мг/(м·ч·Па)"},
    {layerRows[0].density, "Слой 1: ρ, кг/м³"},
    {layerRows[0].increment, "Слой 1: Δwср, %"},
    {layerRows[1].permeability, "Слой 2: μ, мг/(м·ч·Па)"},
    {layerRows[1].density, "Слой 2: ρ, кг/м³"},
    {layerRows[1].increment, "Слой 2: Δwср, %"},
    {layerRows[2].permeability, "Слой 3: μ, мг/(м·ч·Па)"},
    {layerRows[2].density, "Слой 3: ρ, кг/м³"},
    {layerRows[2].increment, "Слой 3: Δwср, %"},
    {layerRows[3].permeability, "Слой 4: μ, мг/(м·ч·Па)"},
    {layerRows[3].density, "Слой 4: ρ, кг/м³"},
    {layerRows[3].increment, "Слой 4: Δwср, %"},
    {layerRows[4].permeability, "Слой 5: μ, мг/(м·ч·Па)"},
    {layerRows[4].density, "Слой 5: ρ, кг/м³"},
    {layerRows[4].increment, "Слой 5: Δwср, %"},
    {layerRows[kBoardRow].permeability, "Добавляемый утеплитель: μ, мг/(м·ч·Па)"},
    {layerRows[kBoardRow].density, "Добавляемый утеплитель: ρ, кг/м³"},
    {layerRows[kBoardRow].increment, "Добавляемый утеплитель: Δwср, %"},
    {HumidityEdit, "Влажность внутреннего воздуха φв, %"},
    {Barrier.value, "Пароизоляция: Rп или Sd"},
    {Membrane.value, "Кровельная мембрана: Rп или Sd"}};
// The humidity typed for an industrial room; a residential or public room's is the norm's, and
// the window fills that itself.
constexpr ObjectRole kRoles[] = {{&ObjectData::insideHumidity, HumidityEdit}};

// Only a project that has the check shows these rows: a project without it reads as before.
constexpr const char* kSummaryLabels[] = {
    "Влагозащита: сопротивление паропроницанию до плоскости максимального увлажнения Rп,в",
    "Влагозащита: требуемое сопротивление паропроницанию max(Rп1тр, Rп2тр)"};
}  // namespace

// Registers the window as a calculation offered only with a project, wiring the form's factory,
// copy, summary and verdict functions.
constinit const Calculation kMoistureCalculation{
    .name = "moisture",
    .caption = MoistureForm::kCaption,
    .help = "влагозащита покрытия (только с --project FILE)",
    .menu = {MenuPlace::ProjectOnly, "ProjectMoisture", "Влагозащита покрытия", nullptr},
    .roles = kRoles,
    .insulationThickness = {},
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummaryLabels,
    .make = &makeForm<MoistureForm>,
    .copy = &copyForm<MoistureForm>,
    .summarize = &summarizeForm<MoistureForm>,
    .unmetRequirement =
        [](const CalcForm& form) {
          // The cast is by reference, so it presumes a MoistureForm; any other form makes it throw
          // std::bad_cast.
          return dynamic_cast<const MoistureForm&>(form).unmetRequirement();
        },
};

}  // namespace roofcalc
