/*
 * Checks the construction, with the added boards, against the thermal-protection requirements and
 * lays the checks out as report lines. ComputeThermalChecks takes the ThermalInput and the
 * ThermalResult already computed, and rebuilds R0 with the added boards as the last layer. From
 * the coldest five-day temperature it derives the inner surface temperature, the dew point of the
 * room air, the normative difference and the temperature at each layer boundary. ThermalCheckLines
 * then prints these with their verdicts, reusing the thermal report's rounding of Rтр so that both
 * pages show the same required figure.
 */
#include "calc/thermal_checks.h"

#include <algorithm>
#include <cmath>

#include "calc/check_text.h"
#include "calc/saturation.h"
#include "frame/calc_error.h"
#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

constexpr int kIndustrial = 2;
constexpr int kWall = 0;

// The normative difference Δtн, °C, of the code's table 5 for room types 0, 1 (positions 1, 2);
// an industrial building (position 3) has it from the dew point.
constexpr long double kNormativeDifference[3][2] = {
    {4.0L, 4.5L},  // external walls
    {3.0L, 4.0L},  // coverings
    {3.0L, 4.0L},  // attic floors: the coverings' column of the table
};

// Non-industrial rooms read the table by construction and room. An industrial room derives the
// value from the dew point: with tв 20 and tр 10.7, a wall gets min(9.3, 7) = 7 and a covering
// gets min(7.44, 6) = 6.
ext normativeDifference(int construction, int room, ext tIn, ext dewPoint) {
  if (room != kIndustrial) return kNormativeDifference[construction][room];
  // Position 3: tв − tр, at most 7, for walls; 0,8(tв − tр), at most 6, for coverings.
  return construction == kWall ? std::min<ext>(tIn - dewPoint, 7)
                               : std::min<ext>(0.8L * (tIn - dewPoint), 6);
}

}  // namespace

// Only residential (55 %) and public (50 %) rooms have a fixed value. Any other type, industrial
// included, gets none, and the user must type it.
std::optional<double> DesignHumidity(int roomType) {
  if (roomType == 0) return 55;
  if (roomType == 1) return 50;
  return std::nullopt;
}

std::string ThermalLayerName(const ThermalLayer& layer, size_t row) {
  // Rows with no list item or an empty name are named by their 1-based row, e.g. «слой 3» for
  // index 2.
  if (layer.choice == LayerChoice::Unselected || layer.nameText.empty())
    return "слой " + std::to_string(row + 1);
  return layer.nameText;
}

std::string AddedInsulationName(const ThermalInput& in) {
  return "утеплитель (" + in.boardText + ")";
}

ThermalCheckResult ComputeThermalChecks(const ThermalCheckInput& in) {
  const ThermalInput& t = in.thermal;
  ThermalCheckResult r;
  std::optional<double> humidity = DesignHumidity(t.roomType);
  // Without a typed humidity an industrial room cannot be checked, so the function throws. A typed
  // value is flagged so that the report can say where it came from.
  if (!humidity) {
    if (!in.industrialHumidity)
      throw CalcError(
          "Для производственного здания укажите расчетную относительную влажность внутреннего "
          "воздуха: СП 50.13330.2012 ее не устанавливает.");
    humidity = in.industrialHumidity;
    r.humidityTyped = true;
  }
  // Written as a negation so that a NaN humidity also fails and throws.
  if (!(*humidity >= 1 && *humidity <= 100))
    throw CalcError("Относительная влажность внутреннего воздуха должна быть от 1 до 100 %.");
  r.humidity = *humidity;

  const ext inner = fdiv(1, kInnerSurfaceCoefficient);
  const ext outer = fdiv(1, kOuterSurfaceCoefficient);
  // n is in whole millimetres, but the bands need metres, e.g. 70 mm becomes 0.07.
  r.insulationThickness = store(static_cast<ext>(in.result.n) / 1000);
  r.boardConductivity = store(BoardConductivity(t.boardType, t.climate.zone));

  // The layers from the room outwards, the added boards last: their resistances, in the order the
  // thermal calculation sums them, then the boards.
  struct Band {
    std::string name;
    ext thickness, resistance;
  };
  std::vector<Band> bands;
  // These are the same rows the thermal calculation counted, Unselected ones included, each given
  // its δ/λ.
  for (size_t i = 0; i < t.layers.size(); ++i) {
    const ThermalLayer& layer = t.layers[i];
    if (!layer.counts()) continue;
    bands.push_back(
        {ThermalLayerName(layer, i), layer.thickness, fdiv(layer.thickness, layer.conductivity)});
  }
  // The boards form the outermost band only when the thermal calculation asked for some.
  if (in.result.n > 0)
    bands.push_back({AddedInsulationName(t), r.insulationThickness,
                     fdiv(r.insulationThickness, r.boardConductivity)});
  ext sum = outer + inner;
  for (const Band& b : bands) sum += b.resistance;
  // This R0 includes the added boards, so it can differ from the thermal result's R0, which was
  // computed before the boards were chosen.
  r.R0 = store(sum);
  r.Rreq = in.result.Rreq;
  r.resistanceHolds = r.R0 >= r.Rreq;

  const ext tIn = t.insideTemperature;
  const ext tOut = static_cast<ext>(t.climate.coldestFiveDay);
  r.insideTemperature = t.insideTemperature;
  r.outsideTemperature = store(tOut);
  // With tв 20, tн −30 and R₀ 5, the flux is 10 W/m², and the surface lies 10/8.7 ≈ 1.15 °C below
  // the air, at about 18.85 °C.
  const ext drop = fdiv(tIn - tOut, r.R0);  // the heat flux, W/m²
  r.surfaceTemperature = store(tIn - drop * inner);
  // The vapour pressure is φ percent of the saturation pressure at the room temperature. The dew
  // point is the temperature at which that pressure would saturate.
  r.insideVapourPressure = store(static_cast<ext>(r.humidity) / 100 * SaturationPressure(tIn));
  r.dewPoint = store(DewPoint(r.insideVapourPressure));
  r.dewPointHolds = r.surfaceTemperature >= r.dewPoint;

  r.normativeDifference =
      store(normativeDifference(t.constructionType, t.roomType, tIn, r.dewPoint));
  r.surfaceDifference = store(tIn - static_cast<ext>(r.surfaceTemperature));
  r.differenceHolds = r.surfaceDifference <= r.normativeDifference;
  // An industrial room whose dew point is at or above tв gives a non-positive Δtн. The equivalent
  // resistance is then not computed, and the report prints its line only when that resistance is
  // positive.
  if (r.normativeDifference > 0)
    r.differenceResistance =
        store(fdiv(tIn - tOut, static_cast<ext>(r.normativeDifference) * kInnerSurfaceCoefficient));

  ext resistance = inner, depth = 0;
  // The first point is the inner surface at depth 0, and its empty inner name marks it as such for
  // the report. The loop then adds one point per band boundary, with the cumulative depth and the
  // temperature after the cumulative resistance. The last point has an empty outer name.
  r.section.push_back({0, r.surfaceTemperature, "", bands.empty() ? "" : bands.front().name});
  for (size_t i = 0; i < bands.size(); ++i) {
    resistance += bands[i].resistance;
    depth += bands[i].thickness;
    r.section.push_back({store(depth), store(tIn - drop * resistance), bands[i].name,
                         i + 1 < bands.size() ? bands[i + 1].name : ""});
  }
  return r;
}

ReportLines ThermalCheckLines(const ThermalCheckInput& in, const ThermalCheckResult& r,
                              std::string_view sep) {
  auto n = [&](long double v, int d) { return CheckNumber(v, d, sep); };
  const ThermalInput& t = in.thermal;
  ReportLines l;
  l.push_back("ПРОВЕРКА ТЕПЛОЗАЩИТЫ КОНСТРУКЦИИ С УТЕПЛИТЕЛЕМ");
  l.push_back("(СП 50.13330.2012, пп. 5.1, 5.2, 5.7, таблицы 3, 4, 5)");
  l.push_back(kBlankLine);
  if (in.result.n > 0)
    l.push_back("Добавляемый утеплитель " + t.boardText + ": " + std::to_string(in.result.n) +
                " мм, λ = " + n(r.boardConductivity, 3) + " Вт/(м·°С)");
  else
    l.push_back("Утеплитель не добавляется: конструкция проверяется как введена.");
  // Rтр as the thermal report prints it (hundredths rounded up), so that the page shows one
  // figure; R₀ beside it to the nearest hundredth, unless the two would then contradict the
  // verdict.
  ShownComparison resistance{CheckNumber(r.R0, 2, sep),
                             WithMinusSign(FloatToStr(RoundUpHundredths(r.Rreq), sep))};
  // Compares the figures as they are printed. R₀ 4.704 and Rтр 4.701 would show as 4.70 and 4.71,
  // contradicting R₀ ≥ Rтр, so in that case the pair is formatted by ShowComparisonDirected
  // instead.
  const long double shownR0 = std::round(static_cast<long double>(r.R0) * 100);
  const long double shownRreq =
      std::round(static_cast<long double>(RoundUpHundredths(r.Rreq)) * 100);
  if (r.resistanceHolds != (shownR0 >= shownRreq))
    resistance = ShowComparisonDirected(r.R0, r.Rreq, sep);
  l.push_back("Сопротивление теплопередаче R₀ = 1/αв + Σδ/λ + 1/αн = " + resistance.larger +
              " (м²·°С)/Вт");
  l.push_back("Требуемое сопротивление теплопередаче Rтр = " + resistance.smaller +
              " (м²·°С)/Вт (таблица 3, mр = 1)");
  l.push_back(r.resistanceHolds ? "R₀ ≥ Rтр: требование выполнено."
                                : "R₀ < Rтр: требование не выполнено.");
  l.push_back(kBlankLine);

  const ShownComparison surface = ShowComparison(r.surfaceTemperature, r.dewPoint, sep);
  l.push_back("Температура внутренней поверхности τв = tв − (tв − tн)/(R₀·αв) = " + surface.larger +
              " °С");
  l.push_back(
      "(tв = " + n(r.insideTemperature, 2) + " °С; tн = " + n(r.outsideTemperature, 2) +
      WithSeparator(" °С — наиболее холодной пятидневки обеспеченностью 0,92; αв = 8,7 Вт/(м²·°С))",
                    sep));
  // A typed humidity is shown to hundredths, while a fixed 55 or 50 is shown as a whole number.
  if (r.humidityTyped)
    l.push_back("Относительная влажность внутреннего воздуха φв = " + n(r.humidity, 2) +
                " % — задана пользователем: для производственных зданий СП 50.13330.2012 ее не "
                "устанавливает");
  else
    l.push_back("Относительная влажность внутреннего воздуха φв = " + n(r.humidity, 0) +
                " % (п. 5.7 для " + (t.roomType == 0 ? "жилых" : "общественных") + " зданий)");
  l.push_back("Парциальное давление пара eв = " + n(r.insideVapourPressure, 0) +
              " Па; температура точки росы tр = " + surface.smaller + " °С");
  l.push_back(
      WithSeparator("(давление насыщения по формуле (8.8): E = 1,84·10¹¹·exp(−5330/(273,15 + t)); "
                    "273 вместо 273,15 меняет tр не более чем на 0,02 °С)",
                    sep));
  l.push_back(r.dewPointHolds ? "τв ≥ tр: конденсации на внутренней поверхности нет."
                              : "τв < tр: на внутренней поверхности выпадает конденсат.");
  const bool position3 = t.roomType == kIndustrial;
  const std::string normative = n(r.normativeDifference, 2);
  std::string basis = "таблица 5";
  if (position3)
    basis += t.constructionType == kWall ? ": tв − tр, но не более 7 °С"
                                         : WithSeparator(": 0,8(tв − tр), но не более 6 °С", sep);
  l.push_back("tв − τв = " + CheckNumberUp(r.surfaceDifference, 2, sep) +
              " °С; нормируемый перепад Δtн = " + normative + " °С (" + basis + ")");
  l.push_back(r.differenceHolds ? "tв − τв ≤ Δtн: перепад не превышает нормируемого."
                                : "tв − τв > Δtн: перепад больше нормируемого.");
  if (r.differenceResistance > 0)
    l.push_back("Равносильно R₀ ≥ (tв − tн)/(Δtн·αв) = " +
                CheckNumberUp(r.differenceResistance, 2, sep) + " (м²·°С)/Вт (формула (5.4)).");
  l.push_back(
      "По СП 50.13330.2012 перепад Δtн обязателен только для помещений по п. 5.3 "
      "(влажный и мокрый режим, производственные с избытками явной теплоты); здесь он "
      "приведен справочно.");
  l.push_back(
      "Проверена гладь конструкции; у теплопроводных включений, в углах и у зенитных "
      "фонарей условие τв ≥ tр проверяется отдельно.");
  l.push_back(kBlankLine);

  l.push_back("Температура на границах слоев при tн = " + n(r.outsideTemperature, 2) + " °С:");
  for (const SectionPoint& p : r.section) {
    std::string where;
    // A point with no inner name is the inner surface, and one with no outer name is the outer
    // surface after the last band. With no bands at all, only the inner-surface point exists.
    if (p.inner.empty())
      where = "внутренняя поверхность";
    else if (p.outer.empty())
      where = "наружная поверхность (" + p.inner + ")";
    else
      where = p.inner + " / " + p.outer;
    // The depth is stored in metres and printed in millimetres, to one decimal.
    l.push_back(where + ", " + n(p.depth * 1000, 1) + " мм: " + n(p.temperature, 2) + " °С");
  }
  return l;
}

}  // namespace roofcalc
