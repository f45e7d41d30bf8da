/*
 * Builds the insulation window's state with default texts, reads its ten fields into an
 * InsulationInput, and turns ComputeInsulation's result into the report, the client summary and
 * the bill-of-materials rows. Each of compute, summary and materials reads the inputs afresh and
 * recomputes, so the only state they share is state_ and separator_. The tables at the end bind
 * object data and field labels to control names and register the form as kInsulationCalculation.
 */
#include "calc/insulation_form.h"

#include <optional>

#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace insulation_controls;

InsulationForm::InsulationForm(std::string separator) : CalcForm(std::move(separator)) {
  // Fractional defaults are passed to decimal() as whole and fraction parts rather than written as
  // literal text.
  state_.addEdit(Edit4, "500");
  state_.addEdit(Edit2, "10");
  state_.addEdit(Edit5, "4");
  state_.addEdit(Edit6, "60");
  state_.addEdit(Edit7, decimal("0", "2"));
  state_.addEdit(Edit9, "5");
  state_.addEdit(Edit10, "2");
  state_.addEdit(Edit11, "3");
  state_.addEdit(Edit14, decimal("0", "3"));
  state_.addEdit(Edit3, "5");
  state_.addMemo(Memo1, {kNoReportYet});
}

// Everything is in place from the constructor; the window only sizes its memo.
void InsulationForm::create(const DataFolders&, Messages&) {}

InsulationInput InsulationForm::readInput() const {
  const std::string& sep = separator_;
  // The assignments below follow the window's order, not the struct's, so which field's error is
  // reported when several are bad depends on this sequence.
  auto field = [&](std::string_view name) { return StrToFloat(state_.text(name), sep); };
  InsulationInput in;
  in.B = field(Edit2);
  in.A = field(Edit4);
  in.phi = field(Edit5);
  in.H = field(Edit7);
  in.delta = field(Edit6);
  in.N = field(Edit9);
  in.Af = field(Edit10);
  in.Bf = field(Edit11);
  in.Hf = field(Edit14);
  in.Z = field(Edit3);
  return in;
}

ReportLines InsulationForm::compute() const {
  const InsulationInput in = readInput();
  const InsulationResult r = ComputeInsulation(in);
  return InsulationReportLines(in, r, separator_);
}

std::vector<SummaryFigure> InsulationForm::summary() const {
  const InsulationResult r = ComputeInsulation(readInput());
  // The single figure is the plate volume rounded up to whole m³: a Q of 12.3 gives 13.
  return {{FloatToStr(RoundUpWhole(r.Q), separator_), "м³"}};
}

std::vector<MaterialLine> InsulationForm::materials(const ObjectData& object,
                                                    const std::string& separator) const {
  const InsulationInput in = readInput();
  const InsulationResult r = ComputeInsulation(in);
  auto num = [&](double v) { return FloatToStr(v, separator_); };
  // The volume is rounded once and reused, so the plate line and the board count both rest on the
  // same whole figure.
  const double volume = RoundUpWhole(r.Q);
  std::vector<MaterialLine> lines{
      {"Плиты утеплителя толщиной " + num(in.delta) + " мм", num(volume), "м³"}};
  // Boards and packs only for a board size the object data gives, and a thickness to go with it.
  auto figure = [&](const std::string& text) -> std::optional<double> {
    // Object data texts are parsed with the separator passed in, not the form's own; an empty
    // text, an unparsable one or a non-positive number all count as not given.
    if (text.empty()) return std::nullopt;
    try {
      const double v = StrToFloat(text, separator);
      return v > 0 ? std::optional<double>(v) : std::nullopt;
    } catch (const CalcError&) {
      return std::nullopt;
    }
  };
  const auto length = figure(object.boardLength), width = figure(object.boardWidth);
  // The thickness must be positive too, since it is a factor of the board volume that divides
  // below.
  if (!length || !width || !(in.delta > 0)) return lines;
  // Length, width and thickness are in mm, so the product is scaled by 10⁻⁹ to m³: 1200 × 600 ×
  // 100 mm gives 0.072 m³.
  const ext board = static_cast<ext>(*length) * *width * in.delta * 1e-9L;  // m³
  // Boards are the whole volume over one board's volume, rounded up: 13 m³ / 0.072 m³ = 180.6, so
  // 181.
  const double boards = RoundUpWhole(store(fdiv(volume, board)));
  lines.push_back({"Плиты " + num(*length) + " × " + num(*width) + " × " + num(in.delta) + " мм",
                   num(boards), "шт.", num(volume) + " м³ / " + num(store(board)) + " м³ плиты"});
  // Packs appear only when a positive per-pack count is given: 181 boards at 8 per pack is 22.6,
  // so 23.
  if (const auto perPack = figure(object.boardsPerPack))
    lines.push_back({"Упаковки по " + num(*perPack) + " плит",
                     num(RoundUpWhole(store(fdiv(boards, *perPack)))), "шт."});
  return lines;
}

namespace {
// The object-data fields that fill controls. The thickness field Edit6 and the reserve Edit3 are
// absent; the thickness is named separately through insulationThickness.
constexpr ObjectRole kRoles[] = {
    {&ObjectData::length, Edit4},          {&ObjectData::width, Edit2},
    {&ObjectData::slope, Edit5},           {&ObjectData::parapetHeight, Edit7},
    {&ObjectData::skylights, Edit9},       {&ObjectData::skylightWidth, Edit10},
    {&ObjectData::skylightLength, Edit11}, {&ObjectData::skylightUpstandHeight, Edit14}};
// Labels for every field, the thickness and reserve included.
constexpr FieldLabel kFieldLabels[] = {
    {Edit2, "Кровля: ширина Bк, м"},   {Edit4, "Кровля: длина Aк, м"},
    {Edit5, "Угол наклона"},           {Edit7, "Парапеты: высота H, м"},
    {Edit6, "Толщина утеплителя, мм"}, {Edit9, "Фонари: Nф, шт."},
    {Edit10, "Фонари: Аф, м"},         {Edit11, "Фонари: Вф, м"},
    {Edit14, "Фонари: Hф, м"},         {Edit3, "Запас Z, %"}};
constexpr const char* kSummary[] = {"Объем плит утеплителя"};
}  // namespace

// constinit makes the registration a constant initialisation, so it is ready before any dynamic
// initialiser could read it.
constinit const Calculation kInsulationCalculation{
    .name = "insulation",
    .caption = InsulationForm::kCaption,
    .help = "плиты утеплителя",
    .menu = {MenuPlace::CalculationKinds, "N41", "Расчет количества утеплителя", "N41Click"},
    .roles = kRoles,
    .insulationThickness = Edit6,
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummary,
    .make = &makeForm<InsulationForm>,
    .copy = &copyForm<InsulationForm>,
    .summarize = &summarizeForm<InsulationForm>,
    .materials = &formMaterials<InsulationForm>,
};

}  // namespace roofcalc
