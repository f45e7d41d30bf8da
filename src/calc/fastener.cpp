/*
 * Computes the fastener count and its report. ComputeFastener converts the strength and derives
 * the wind base value and the height coefficient. It then treats the edge and central zones alike:
 * a load q, a spacing F / (width factor · q) capped at 0.5 m with the uncapped value kept, and
 * fasteners per m² as 1 / (spacing · sheet width). From the sloped roof areas it totals N with the
 * reserve, and gives the pull-out forces. FastenerReportLines prints the inputs and results,
 * rounding loads and counts up to hundredths, spacings up to centimetres and N up to a whole
 * number.
 */
#include "calc/fastener.h"

#include <cmath>

#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// Spacing divisor for a sheet width: narrower sheets have their seams closer together.
ext widthFactor(double width) {
  // Exact comparisons against the widths SheetWidthOfItem returns. Any other width, 2.0 included,
  // gets 1.9.
  if (width == 1.0) return 1.35L;
  if (width == 1.5) return 1.6L;
  return 1.9L;
}

constexpr ext kSpacingLimit = 0.5L;

}  // namespace

// −1 (nothing picked) and any index past 1 both give 2.0.
double SheetWidthOfItem(int index) {
  switch (index) {
    case 0:
      return 1.0;
    case 1:
      return 1.5;
    default:
      return 2.0;
  }
}

FastenerResult ComputeFastener(const FastenerInput& in) {
  FastenerResult r;
  // A strength in MPa is turned into kgf per 5 cm as F·5·t. For example, F 10 and t 1.2 give 60. A
  // strength in kgf per 5 cm passes unchanged.
  r.F = in.unit == StrengthUnit::MPa ? store(static_cast<ext>(in.F) * 5 * in.t) : in.F;
  r.w0 = store(static_cast<ext>(in.regionValue) * 1000);
  r.k = HeightCoefficient(in.terrain, in.H);

  r.qe = store(2.0L * r.w0 * r.k);
  // The header says a division by zero throws FloatFaultError. A region value of 0 makes qe zero,
  // so the calculation stops here instead of giving a spacing.
  r.se = store(fdiv(r.F, widthFactor(in.be) * r.qe));
  // For example, F 60 with be 1.5 and qe 50 gives 60 / (1.6 · 50) = 0.75 m. That is capped to 0.5,
  // and 0.75 is kept for the report's "Расчетный шаг" line.
  if (r.se > kSpacingLimit) {
    r.seCalc = r.se;
    r.se = 0.5;
    r.edgeLimited = true;
  }
  // With the spacing capped at 0.5 and sheets 1.5 m wide, this gives 1 / 0.75 ≈ 1.33 fasteners per
  // m².
  r.G2 = store(fdiv(1, static_cast<ext>(r.se) * in.be));

  r.qc = store(0.6L * r.w0 * r.k);
  r.sc = store(fdiv(r.F, widthFactor(in.bc) * r.qc));
  if (r.sc > kSpacingLimit) {
    r.scCalc = r.sc;
    r.sc = 0.5;
    r.centralLimited = true;
  }
  r.G1 = store(fdiv(1, static_cast<ext>(r.sc) * in.bc));

  // The slope in degrees is turned to radians with a 7-decimal pi. Dividing the plan lengths by
  // this cosine gives lengths along the slope.
  const double c = std::cos(store(static_cast<ext>(in.phi) * 3.1415926L * (1.0L / 180)));
  r.Sk = store(fdiv(static_cast<ext>(in.B) * in.A, c));
  // The perimeter times the edge-zone width. For example, A 150, B 30 and a slope of 10° (c ≈
  // 0.9848) give (152.31 + 30) · 2 · 1.5 ≈ 546.9 m².
  r.Sp = store((fdiv(in.A, c) + in.B) * 2 * kFastenerEdgeZoneWidth);
  // Z is a percentage: Z 5 multiplies the count by 1.05.
  r.N = store((static_cast<ext>(r.G1) * r.Sk + static_cast<ext>(r.G2) * r.Sp) * (0.01L * in.Z + 1));
  r.Pc = store(0.5L * r.qc * r.sc);
  r.Pe = store(0.5L * r.qe * r.se);
  return r;
}

ReportLines FastenerReportLines(const FastenerInput& in, const FastenerResult& r,
                                std::string_view sep) {
  auto num = [&](double v) { return FloatToStr(v, sep); };
  auto hundredths = [&](double v) { return FloatToStr(RoundUpHundredths(v), sep); };
  auto centimetres = [&](double v) { return FloatToStr(RoundUpCentimetres(v), sep); };

  ReportLines l;
  // 38 is the most lines: 35 without the MPa line and without either "Расчетный шаг" line.
  l.reserve(38);
  l.push_back("РАСЧЕТ НЕОБХОДИМОГО КОЛИЧЕСТВА");
  l.push_back("КРЕПЕЖА KORVANT на плоской кровле");
  l.push_back(kBlankLine);
  l.push_back("ИСХОДНЫЕ ДАННЫЕ: ");
  // For MPa, the strength is printed as typed, followed by the converted figure.
  if (in.unit == StrengthUnit::MPa)
    l.push_back("Прочность кровельной мембраны: " + in.strengthText + " МПа");
  l.push_back("Прочность кровельной мембраны: " + num(r.F) + " кгс/5см");
  l.push_back("Ширина кровельной мембраны в центре: " + num(in.bc) + " м");
  l.push_back("Ширина кровельной мембраны в краевой зоне*: " + num(in.be) + " м");
  l.push_back(
      "*краевая зона располагается вдоль края или парапета, ширина 1,5 метра (п.6.6, СНиП "
      "2.01.07-85*)");
  l.push_back("Толщина мембраны: " + num(in.t) + " мм");
  l.push_back("Регион:  " + in.regionName);
  l.push_back("    (данные по ветровой нагрузке по табл. 5 СНиП 2.01.07-85*)");
  l.push_back("Ширина кровли: " + num(in.B) + " м");
  l.push_back("Длина кровли: " + num(in.A) + " м");
  l.push_back("Угол наклона: " + num(in.phi) + "°");
  l.push_back("Высота здания: " + num(in.H) + " м");
  l.push_back("Запас: " + num(in.Z) + " % (на непредвиденные расходы)");
  l.push_back(kBlankLine);
  l.push_back("РЕЗУЛЬТАТЫ ПРОМЕЖУТОЧНЫХ ПАРАМЕТРОВ: ");
  l.push_back("k - " + num(r.k));
  l.push_back("    (в соответствии с п.6.5 СНиП 2.01.07-85*)");
  l.push_back("ветровая нагрузка в краевой зоне, q = " + hundredths(r.qe) + " кг/м2");
  l.push_back("    (в соответствии с п.6.3 СНиП 2.01.07-85*)");
  l.push_back("ветровая нагрузка в центральной зоне, q = " + hundredths(r.qc) + " кг/м2");
  l.push_back("    (в соответствии с п.6.3 СНиП 2.01.07-85*)");
  // " cм" after the adopted spacings begins with a Latin c.
  if (r.edgeLimited)
    l.push_back("Расчетный шаг крепления " + centimetres(r.seCalc) +
                " см, поэтому конструктивно принимаем");
  l.push_back("шаг крепления в краевой зоне - " + centimetres(r.se) + " cм");
  if (r.centralLimited)
    l.push_back("Расчетный шаг крепления " + centimetres(r.scCalc) +
                " см, поэтому конструктивно принимаем");
  l.push_back("шаг крепления в центральной зоне - " + centimetres(r.sc) + " cм");
  l.push_back("Количество крепежа на 1 кв. м в центральной зоне, G1 - " + hundredths(r.G1) +
              " шт.");
  l.push_back("Количество крепежа на 1 кв. м в краевой зоне, G2 - " + hundredths(r.G2) + " шт.");
  l.push_back("Площадь кровли в центральной зоне, Sk - " + hundredths(r.Sk) + " м2");
  l.push_back("Площадь кровли в краевой (парапетной) зоне, Sp - " + hundredths(r.Sp) + " м2");
  l.push_back("Необходимая прочность крепежа на вырыв в центр. зоне, не менее - " +
              hundredths(r.Pc) + " кгс");
  l.push_back("Необходимая прочность крепежа на вырыв в краевой зоне, не менее - " +
              hundredths(r.Pe) + " кгс");
  l.push_back(kBlankLine);
  l.push_back("РЕЗУЛЬТАТ РАСЧЕТА: ");
  // The same rounded-up count as the summary and the bill of materials.
  l.push_back("Потребуется всего крепежа - " + num(RoundUpWhole(r.N)) + " шт.");
  return l;
}

}  // namespace roofcalc
