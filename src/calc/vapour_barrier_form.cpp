/*
 * Sets the vapour barrier window's eight numeric fields to their defaults, reads them into a
 * VapourBarrierInput, and from ComputeVapourBarrier's result builds the report, the client's
 * summary and the bill of materials. compute, summary and materials each read and compute anew, so
 * they agree while the fields stay unchanged.
 */
#include "calc/vapour_barrier_form.h"

#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace vapour_barrier_controls;

VapourBarrierForm::VapourBarrierForm(std::string separator) : CalcForm(std::move(separator)) {
  state_.addEdit(Edit2, "10");
  state_.addEdit(Edit4, "500");
  state_.addEdit(Edit5, "4");
  state_.addEdit(Edit6, "60");
  state_.addEdit(Edit7, "10");
  state_.addEdit(Edit10, "3");
  state_.addEdit(Edit11, "40");
  state_.addEdit(Edit3, "1");
  state_.addMemo(Memo1, {kNoReportYet});
}

// Everything is in place from the constructor; the window only sizes its memo.
void VapourBarrierForm::create(const DataFolders&, Messages&) {}

// The fields are read in the window's order, not by their names' numbers: Edit7 (overlap) before
// Edit6 (thickness), Edit11 (roll length a) before Edit10 (width b).
VapourBarrierInput VapourBarrierForm::readInput() const {
  const std::string& sep = separator_;
  auto field = [&](std::string_view name) { return StrToFloat(state_.text(name), sep); };
  VapourBarrierInput in;
  in.W = field(Edit2);
  in.L = field(Edit4);
  in.phi = field(Edit5);
  in.H = field(Edit7);
  in.delta = field(Edit6);
  in.a = field(Edit11);
  in.b = field(Edit10);
  in.R = field(Edit3);
  return in;
}

ReportLines VapourBarrierForm::compute() const {
  const VapourBarrierInput in = readInput();
  const VapourBarrierResult r = ComputeVapourBarrier(in);
  return VapourBarrierReportLines(in, r, separator_);
}

// The film area is rounded up to whole square metres, the same figure materials lists.
std::vector<SummaryFigure> VapourBarrierForm::summary() const {
  const VapourBarrierResult r = ComputeVapourBarrier(readInput());
  return {{FloatToStr(RoundUpWhole(r.Q), separator_), "м²"}};
}

std::vector<MaterialLine> VapourBarrierForm::materials(const ObjectData&,
                                                       const std::string&) const {
  const VapourBarrierInput in = readInput();
  const VapourBarrierResult r = ComputeVapourBarrier(in);
  auto num = [&](double v) { return FloatToStr(v, separator_); };
  // Worked case: Q = 123.4 gives 124 m²; a 40 × 3 m roll covers 120 m², and 124 / 120 ≈ 1.03
  // rounds up to 2 rolls. The roll > 0 test skips the roll line when a or b is zero rather than
  // dividing by zero.
  const double area = RoundUpWhole(r.Q);
  std::vector<MaterialLine> lines{{"Пароизоляционная пленка", num(area), "м²"}};
  // The overlaps are in the area already: a roll covers its whole size.
  const ext roll = static_cast<ext>(in.a) * in.b;
  if (roll > 0)
    lines.push_back({"Рулоны пароизоляции " + num(in.b) + " × " + num(in.a) + " м",
                     num(RoundUpWhole(store(fdiv(area, roll)))), "шт.",
                     num(area) + " м² / " + num(store(roll)) + " м² рулона"});
  return lines;
}

namespace {
// Ties the object's length, width and slope to the fields Edit4, Edit2 and Edit5.
constexpr ObjectRole kRoles[] = {
    {&ObjectData::length, Edit4}, {&ObjectData::width, Edit2}, {&ObjectData::slope, Edit5}};
constexpr FieldLabel kFieldLabels[] = {{Edit2, "Кровля: ширина Ак, м"},
                                       {Edit4, "Кровля: длина Вк, м"},
                                       {Edit5, "Угол наклона"},
                                       {Edit7, "Ширина нахлеста H, см"},
                                       {Edit6, "Толщина утеплителя, мм"},
                                       {Edit11, "Размеры пароизоляции: длина a, м"},
                                       {Edit10, "Размеры пароизоляции: ширина b, м"},
                                       {Edit3, "Запас, %"}};
constexpr const char* kSummary[] = {"Пароизоляция"};
}  // namespace

// insulationThickness points at Edit6, the field this window reads the thickness from; no
// insulationRequired is given.
constinit const Calculation kVapourBarrierCalculation{
    .name = "vapour",
    .caption = VapourBarrierForm::kCaption,
    .help = "пароизоляция",
    .menu = {MenuPlace::CalculationKinds, "N51", "Расчет количества пароизоляции", "N51Click"},
    .roles = kRoles,
    .insulationThickness = Edit6,
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummary,
    .make = &makeForm<VapourBarrierForm>,
    .copy = &copyForm<VapourBarrierForm>,
    .summarize = &summarizeForm<VapourBarrierForm>,
    .materials = &formMaterials<VapourBarrierForm>,
};

}  // namespace roofcalc
