/*
 * Holds the membrane window's fields and two roll-width lists, reads them into a MembraneInput and
 * passes it through ComputeMembrane for the report, the client summary and the bill of materials.
 * Each of those entry points reads and computes afresh. The lists are built unselected and get
 * their defaults only in create(), so readInput throws logic_error if create() has not run and
 * nothing was picked. The tables at the end bind object data and labels to controls and register
 * the form.
 */
#include "calc/membrane_form.h"

#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

using namespace membrane_controls;

MembraneForm::MembraneForm(std::string separator) : CalcForm(std::move(separator)) {
  // Both lists take the same three items, in the order MembraneRollWidth expects for indices 0 to
  // 2.
  const std::vector<std::string> widths{"1.0 м", "1.5 м", "2.0 м"};
  state_.addEdit(Edit2, "20");
  state_.addEdit(Edit4, "100");
  state_.addEdit(Edit5, "5");
  state_.addEdit(Edit7, decimal("0", "3"));
  state_.addEdit(Edit8, decimal("0", "2"));
  state_.addEdit(Edit9, "5");
  state_.addEdit(Edit10, "1");
  state_.addEdit(Edit11, decimal("1", "5"));
  state_.addEdit(Edit14, decimal("0", "3"));
  state_.addEdit(Edit13, decimal("0", "2"));
  state_.addComboBox(Membrana1ComboBox, widths, -1);
  state_.addEdit(Edit6, "25");
  state_.addEdit(Edit15, decimal("0", "13"));
  state_.addComboBox(Membrana2ComboBox, widths, -1);
  state_.addEdit(Edit17, "25");
  state_.addEdit(Edit16, decimal("0", "13"));
  state_.addEdit(Edit3, "2");
  state_.addMemo(Memo1, {kNoReportYet});
}

void MembraneForm::create(const DataFolders&, Messages&) {
  // Index 2 is 2.0 m for the central zone; index 0 is 1.0 m for the edge zone.
  state_.at(Membrana1ComboBox).index = 2;
  state_.at(Membrana2ComboBox).index = 0;
}

MembraneInput MembraneForm::readInput() const {
  const std::string& sep = separator_;
  auto field = [&](std::string_view name) { return StrToFloat(state_.text(name), sep); };
  MembraneInput in;
  // The lists are read before any field, so a missing selection fails ahead of any bad text.
  in.bn1 = MembraneRollWidth(state_.index(Membrana1ComboBox));
  in.bn2 = MembraneRollWidth(state_.index(Membrana2ComboBox));
  in.B = field(Edit2);
  in.A = field(Edit4);
  in.phi = field(Edit5);
  in.H = field(Edit7);
  in.k = field(Edit8);
  in.N = field(Edit9);
  in.Af = field(Edit10);
  in.Bf = field(Edit11);
  in.Hf = field(Edit14);
  in.Kf = field(Edit13);
  in.ln1 = field(Edit6);
  in.Shn1 = field(Edit15);
  in.ln2 = field(Edit17);
  in.Shn2 = field(Edit16);
  in.Zan = field(Edit3);
  return in;
}

ReportLines MembraneForm::compute() const {
  const MembraneInput in = readInput();
  const MembraneResult r = ComputeMembrane(in);
  return MembraneReportLines(in, r, separator_);
}

std::vector<SummaryFigure> MembraneForm::summary() const {
  const MembraneInput in = readInput();
  const MembraneResult r = ComputeMembrane(in);
  // The roll figure is the same count the report prints, so summary and report agree.
  return {{FloatToStr(RoundUpWhole(r.Q), separator_), "м²"},
          {FloatToStr(MembraneRolls(in, r), separator_), "шт."}};
}

std::vector<MaterialLine> MembraneForm::materials(const ObjectData&, const std::string&) const {
  const MembraneInput in = readInput();
  const MembraneResult r = ComputeMembrane(in);
  auto num = [&](double v) { return FloatToStr(v, separator_); };
  auto rollName = [&](double width, double length) {
    return "Рулоны армированной мембраны " + num(width) + " × " + num(length) + " м";
  };
  std::vector<MaterialLine> lines{{"Армированная мембрана", num(RoundUpWhole(r.Q)), "м²"}};
  const double reportRolls = MembraneRolls(in, r);
  // Exact comparison of the sizes as typed: only identical rolls give a single line, whose count
  // equals the report's.
  if (in.bn1 == in.bn2 && in.ln1 == in.ln2) {
    lines.push_back({rollName(in.bn1, in.ln1), num(reportRolls), "шт."});
  } else {
    // The report counts every roll in the central zone's size; rolls of another size are bought
    // for the edge strip, so it is counted apart: the strip with its overlaps and the reserve.
    const ext reserve = 0.01L * in.Zan + 1;
    // The edge strip with its overlaps and the reserve: Pp ≈ 240.76 gives Sper2 ≈ 361.14; 1 × 25 m
    // rolls with a 0.13 m overlap give Pct2 = 0.1352, Qper2 ≈ 48.83, and with 2 % about 418.2 m²,
    // or 16.7 and so 17 rolls.
    const ext edge = reserve * (static_cast<ext>(r.Sper2) + r.Qper2);
    // The rest is floored at 0 before dividing, so a negative rest gives no central rolls rather
    // than a negative count.
    const ext rest = static_cast<ext>(r.Q) - edge;
    const double edgeRolls = RoundUpWhole(store(fdiv(edge, static_cast<ext>(in.bn2) * in.ln2)));
    // Each count is rounded up on its own, so the two together can exceed the report's single
    // count.
    const double centralRolls =
        RoundUpWhole(store(fdiv(rest > 0 ? rest : 0, static_cast<ext>(in.bn1) * in.ln1)));
    lines.push_back({rollName(in.bn1, in.ln1), num(centralRolls), "шт.",
                     "центральная зона, фонари и примыкания"});
    lines.push_back(
        {rollName(in.bn2, in.ln2), num(edgeRolls), "шт.",
         "краевая зона 1,5 м с нахлестами и запасом; отчет окна считает все рулоны по " +
             num(in.bn1) + " × " + num(in.ln1) + " м: " + num(reportRolls) + " шт."});
  }
  lines.push_back({"Неармированная мембрана", num(RoundUpWhole(r.Qn)), "м²"});
  return lines;
}

namespace {
// Roll lengths, overlaps and the reserve are not filled from object data; the two lists take the
// central and edge roll widths.
constexpr ObjectRole kRoles[] = {{&ObjectData::length, Edit4},
                                 {&ObjectData::width, Edit2},
                                 {&ObjectData::slope, Edit5},
                                 {&ObjectData::parapetHeight, Edit7},
                                 {&ObjectData::parapetWidth, Edit8},
                                 {&ObjectData::skylights, Edit9},
                                 {&ObjectData::skylightWidth, Edit10},
                                 {&ObjectData::skylightLength, Edit11},
                                 {&ObjectData::skylightUpstandHeight, Edit14},
                                 {&ObjectData::skylightUpstandWidth, Edit13},
                                 {&ObjectData::centralRollWidth, Membrana1ComboBox},
                                 {&ObjectData::edgeRollWidth, Membrana2ComboBox}};
constexpr FieldLabel kFieldLabels[] = {
    {Edit2, "Кровля: ширина Bк, м"},    {Edit4, "Кровля: длина Aк, м"},
    {Edit5, "Угол наклона, °"},         {Edit7, "Парапеты: высота H, м"},
    {Edit8, "Парапеты: ширина k, м"},   {Edit9, "Зенитные фонари: Nф, шт."},
    {Edit10, "Зенитные фонари: Аф, м"}, {Edit11, "Зенитные фонари: Вф, м"},
    {Edit14, "Зенитные фонари: Hф, м"}, {Edit13, "Зенитные фонари: Kф, м"},
    {Edit6, "Центральная зона: lн, м"}, {Edit15, "Центральная зона: Шн, м"},
    {Edit17, "Краевая зона: lн, м"},    {Edit16, "Краевая зона: Шн, м"},
    {Edit3, "Запас мембраны Zan, %"}};
constexpr const char* kSummary[] = {"Армированная мембрана", "Рулоны мембраны"};
}  // namespace

// No insulation thickness field: the member is left empty.
constinit const Calculation kMembraneCalculation{
    .name = "membrane",
    .caption = MembraneForm::kCaption,
    .help = "кровельная мембрана и рулоны",
    .menu = {MenuPlace::CalculationKinds, "N21", "Расчет количества мембраны", "N21Click"},
    .roles = kRoles,
    .insulationThickness = {},
    .fieldLabels = kFieldLabels,
    .summaryLabels = kSummary,
    .make = &makeForm<MembraneForm>,
    .copy = &copyForm<MembraneForm>,
    .summarize = &summarizeForm<MembraneForm>,
    .materials = &formMaterials<MembraneForm>,
};

}  // namespace roofcalc
