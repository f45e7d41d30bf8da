/*
 * The model of the fastener window. The constructor sets each control's default, and create must
 * run before any calculation: it fills the region list from the wind table and picks the sheet
 * widths. readInput reads the controls through the separator and refuses with a CalcError when the
 * picked region has no value. compute, summary and materials each recompute from the current
 * controls, so they agree only while the state is unchanged. kFastenerCalculation registers the
 * form.
 */
#include "calc/fastener_form.h"

#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace fastener_controls;

FastenerForm::FastenerForm(std::string separator) : CalcForm(std::move(separator)) {
  // The item order matches SheetWidthOfItem's indices 0, 1 and 2.
  const std::vector<std::string> widths{"1.0 м", "1.5 м", "2.0 м"};
  state_.addEdit(Edit1, "60");
  state_.addRadioGroup(RadioGroup2, {"Fkp, кгс/5см", "Fмпа, МПа"}, 0);
  state_.addEdit(Edit7, decimal("1", "2"));
  // Nothing is picked until create sets the indices.
  state_.addComboBox(Membrana1ComboBox, widths, -1);
  state_.addComboBox(Membrana2ComboBox, widths, -1);
  state_.addComboBox(RegionComboBox, {}, -1);
  state_.addEdit(Edit4, "150");
  state_.addEdit(Edit2, "30");
  state_.addEdit(Edit5, "10");
  state_.addEdit(Edit6, "15");
  // The three buttons share the group "terrain". The first starts checked, so terrain A is the
  // default.
  state_.addRadioButton(RadioButton1, "terrain", true);
  state_.addRadioButton(RadioButton2, "terrain", false);
  state_.addRadioButton(RadioButton3, "terrain", false);
  state_.addEdit(Edit3, "5");
  state_.addMemo(Memo1, {kNoReportYet});
}

void FastenerForm::create(const DataFolders& folders, Messages& messages) {
  // Central sheets default to 2.0 m and edge sheets to 1.5 m.
  state_.at(Membrana1ComboBox).index = 2;
  state_.at(Membrana2ComboBox).index = 1;
  regions_ = loadWindTable(folders, separator_, messages);
  ControlState& list = state_.at(RegionComboBox);
  list.items = regions_.names;
  // The loader's own choice of region, which may be none.
  list.index = regions_.selected;
  if (auto skipped = skippedRecordsMessage(regions_.skipped)) messages.push_back(*skipped);
}

// The refusals are chosen in order: no wind data at all, then no region picked or an index out of
// range, then a picked region whose record gave no value.
std::string FastenerForm::refusalWithoutValue(int region) const {
  if (regions_.names.empty()) return kNoWindData;
  if (region < 0 || static_cast<size_t>(region) >= regions_.names.size()) return kNoRegionSelected;
  return noRegionData(regions_.names[static_cast<size_t>(region)]);
}

std::string FastenerForm::refusalWithoutPick(std::string_view list) const {
  // The region list has its own refusal; every other list defers to the base form.
  return list == RegionComboBox ? kNoRegionSelected : CalcForm::refusalWithoutPick(list);
}

std::string_view FastenerForm::listSource(std::string_view list) const {
  return list == RegionComboBox ? "wind.txt" : std::string_view();
}

FastenerInput FastenerForm::readInput() const {
  const std::string& sep = separator_;
  FastenerInput in;
  in.strengthText = state_.text(Edit1);
  // The text is kept as well, because the report prints an MPa strength as typed.
  in.F = StrToFloat(in.strengthText, sep);
  in.t = StrToFloat(state_.text(Edit7), sep);
  // Index 1 is "Fмпа, МПа"; any other index means kgf per 5 cm.
  in.unit = state_.index(RadioGroup2) == 1 ? StrengthUnit::MPa : StrengthUnit::KgfPer5cm;
  in.bc = SheetWidthOfItem(state_.index(Membrana1ComboBox));
  in.be = SheetWidthOfItem(state_.index(Membrana2ComboBox));
  // Without a region (no file, one record, a failed reading or the failed record picked)
  // there is no wind value to compute with.
  const int region = state_.index(RegionComboBox);
  // Checked before the index is used on values and names, so −1 and out-of-range indices never
  // reach them.
  if (!regions_.hasValue(region)) throw CalcError(refusalWithoutValue(region));
  in.regionValue = regions_.values[static_cast<size_t>(region)];
  in.regionName = regions_.names[static_cast<size_t>(region)];
  in.B = StrToFloat(state_.text(Edit2), sep);
  in.A = StrToFloat(state_.text(Edit4), sep);
  in.phi = StrToFloat(state_.text(Edit5), sep);
  in.H = StrToFloat(state_.text(Edit6), sep);
  in.Z = StrToFloat(state_.text(Edit3), sep);
  // RadioButton2 is tested before RadioButton3, and with neither checked the terrain is A.
  if (state_.at(RadioButton2).checked)
    in.terrain = TerrainType::B;
  else if (state_.at(RadioButton3).checked)
    in.terrain = TerrainType::C;
  else
    in.terrain = TerrainType::A;
  return in;
}

ReportLines FastenerForm::compute() const {
  const FastenerInput in = readInput();
  const FastenerResult r = ComputeFastener(in);
  return FastenerReportLines(in, r, separator_);
}

std::vector<SummaryFigure> FastenerForm::summary() const {
  // Recomputed from the controls, so it is valid only right after a successful calculate, as the
  // Calculation requires.
  const FastenerResult r = ComputeFastener(readInput());
  return {{FloatToStr(RoundUpWhole(r.N), separator_), "шт."},
          {FloatToStr(RoundUpCentimetres(r.sc), separator_), "см"},
          {FloatToStr(RoundUpCentimetres(r.se), separator_), "см"}};
}

// One row: the total N rounded up, written with the form's own separator.
std::vector<MaterialLine> FastenerForm::materials(const ObjectData&, const std::string&) const {
  const FastenerResult r = ComputeFastener(readInput());
  return {{"Крепеж кровельной мембраны", FloatToStr(RoundUpWhole(r.N), separator_), "шт."}};
}

namespace {
// Terrain buttons A, B and C, in the order of the object data's terrain items.
constexpr std::string_view kTerrainButtons[] = {RadioButton1, RadioButton2, RadioButton3};
constexpr ObjectRole kRoles[] = {{&ObjectData::length, Edit4},
                                 {&ObjectData::width, Edit2},
                                 {&ObjectData::slope, Edit5},
                                 {&ObjectData::height, Edit6},
                                 {&ObjectData::windRegion, RegionComboBox},
                                 {&ObjectData::terrain, {}, kTerrainButtons},
                                 {&ObjectData::centralRollWidth, Membrana1ComboBox},
                                 {&ObjectData::edgeRollWidth, Membrana2ComboBox}};
// In the order readInput reads the fields, so the first label whose text is not a number names the
// field that stopped "Расчет".
constexpr FieldLabel kFieldLabels[] = {{Edit1, "Прочность кровельной мембраны"},
                                       {Edit7, "Толщина мембраны, мм"},
                                       {Edit2, "Кровля: ширина Bк, м"},
                                       {Edit4, "Кровля: длина Aк, м"},
                                       {Edit5, "Угол наклона"},
                                       {Edit6, "Высота здания H, м"},
                                       {Edit3, "Запас на непредвиденные нужды Z, %"}};
// One label for each of summary's three figures, in the same order.
constexpr const char* kSummary[] = {"Крепеж, всего", "Шаг крепления в центральной зоне",
                                    "Шаг крепления в краевой зоне"};
}  // namespace

// It has no insulation field, no project picks and no requirement check.
constinit const Calculation kFastenerCalculation{
    .name = "fastener",
    .caption = FastenerForm::kCaption,
    .help = "крепеж кровельной мембраны",
    .menu = {MenuPlace::CalculationKinds, "N11", "Расчет количества крепежа", "N11Click"},
    .roles = kRoles,
    .insulationThickness = {},
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummary,
    .make = &makeForm<FastenerForm>,
    .copy = &copyForm<FastenerForm>,
    .summarize = &summarizeForm<FastenerForm>,
    .materials = &formMaterials<FastenerForm>,
};

}  // namespace roofcalc
