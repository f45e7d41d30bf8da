// Checks (a) and (b) of a thermal result: the data note's arithmetic for Москва (§4.5), the
// normative difference of every construction and room, the humidity an industrial building
// needs, and the interface temperatures the section drawing labels.

#include "calc/thermal_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "calc/check_text.h"
#include "frame/calc_error.h"
#include "support/report_check.h"

namespace roofcalc {
namespace {

// Makes a user-defined layer with conductivity in W/(m·°C) and thickness in metres; its
// conductivity and thickness texts stay unset.
ThermalLayer layer(std::string name, double lambda, double thickness) {
  ThermalLayer l;
  l.choice = LayerChoice::UserDefined;
  l.nameText = std::move(name);
  l.conductivity = lambda;
  l.thickness = thickness;
  return l;
}

// Москва as klimat.txt has it; a residential roof of a 220 mm slab and 200 mm of mineral wool.
ThermalCheckInput moscowRoof(int room = 0, std::optional<double> humidity = {}) {
  // The room index selects the residential or industrial case and humidity is the industrial
  // figure; the result is computed here, so a test that changes thermal must recompute it.
  ThermalCheckInput in;
  ThermalInput& t = in.thermal;
  t.insideTemperature = 20;
  t.constructionType = 1;
  t.roomType = room;
  // Zone 1 is Б; D = (20 + 2.2) × 205 = 4551.
  t.climate = {1, -25.0f, 205.0f, -2.2f};
  t.layers[0] = layer("Железобетон", 2.04, 0.22);
  t.layers[1] = layer("Минвата", 0.045, 0.20);
  t.boardText = "тип Н2 или Н1";
  in.result = ComputeThermal(t);
  in.industrialHumidity = humidity;
  return in;
}

TEST(ThermalChecks, MoscowRoofOfTheDataNote) {
  const ThermalCheckInput in = moscowRoof();
  // n is 0 because R0 exceeds Rreq, so no board is added and the section keeps just the two
  // layers.
  ASSERT_EQ(in.result.n, 0);
  const ThermalCheckResult r = ComputeThermalChecks(in);
  EXPECT_NEAR(in.result.D, 4551, 0.5);
  // For a residential roof Rreq = 0.0005 × 4551 + 2.2 = 4.4755; R0 = 1/8.7 + 0.22/2.04 +
  // 0.20/0.045 + 1/23 = 0.1149 + 0.1078 + 4.4444 + 0.0435.
  EXPECT_NEAR(r.Rreq, 4.476, 0.0005);
  EXPECT_NEAR(r.R0, 4.7107, 0.00005);
  EXPECT_TRUE(r.resistanceHolds);
  // τв = 20 − 45/(4.7107 × 8.7) = 20 − 1.098, a difference of 1.10 against the roof's normative
  // 3.0.
  EXPECT_NEAR(r.surfaceTemperature, 18.90, 0.005);
  EXPECT_NEAR(r.surfaceDifference, 1.10, 0.005);
  EXPECT_EQ(r.normativeDifference, 3.0);
  EXPECT_TRUE(r.differenceHolds);
  // The resistance at which tв − τв would reach Δtн: 45/(3 × 8.7) = 1.724.
  EXPECT_NEAR(r.differenceResistance, 1.724, 0.0005);
  EXPECT_EQ(r.humidity, 55);
  EXPECT_FALSE(r.humidityTyped);
  // 55 % at 20 °C gives 1285 Pa, whose dew point of 10.67 °C stays below τв of 18.90.
  EXPECT_NEAR(r.insideVapourPressure, 1285, 0.5);
  EXPECT_NEAR(r.dewPoint, 10.67, 0.005);
  EXPECT_TRUE(r.dewPointHolds);

  // The section: the inside surface, the slab/wool interface, the outside surface.
  ASSERT_EQ(r.section.size(), 3u);
  // Depths are summed thicknesses in metres from the inside surface.
  EXPECT_EQ(r.section[0].depth, 0);
  EXPECT_NEAR(r.section[1].depth, 0.22, 1e-12);
  EXPECT_NEAR(r.section[2].depth, 0.42, 1e-12);
  EXPECT_EQ(r.section[1].inner, "Железобетон");
  EXPECT_EQ(r.section[1].outer, "Минвата");
  // An interface sits below tв by the share of R0 before it: 20 − 45 × 0.2228/4.7107 = 17.87 °C;
  // the outside surface lies 1/23 of R0 above tн, at −24.58 °C.
  EXPECT_NEAR(r.section[1].temperature, 20 - 45 * (1 / 8.7 + 0.22 / 2.04) / 4.7107, 0.0001);
  EXPECT_NEAR(r.section[2].temperature, -25 + 45 * (1 / 23.0) / 4.7107, 0.0001);

  // "," is the decimal separator; reportProblems checks the lines against it.
  const ReportLines lines = ThermalCheckLines(in, r, ",");
  EXPECT_TRUE(check::reportProblems(lines, ",").empty());
  for (const char* expected : {
           "Сопротивление теплопередаче R₀ = 1/αв + Σδ/λ + 1/αн = 4,71 (м²·°С)/Вт",
           "Требуемое сопротивление теплопередаче Rтр = 4,48 (м²·°С)/Вт (таблица 3, mр = 1)",
           "R₀ ≥ Rтр: требование выполнено.",
           "Температура внутренней поверхности τв = tв − (tв − tн)/(R₀·αв) = 18,9 °С",
           "Парциальное давление пара eв = 1285 Па; температура точки росы tр = 10,67 °С",
           "tв − τв = 1,1 °С; нормируемый перепад Δtн = 3 °С (таблица 5)",
           "Железобетон / Минвата, 220 мм: 17,87 °С",
           "наружная поверхность (Минвата), 420 мм: −24,58 °С",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  // Under the point the norm's figures are written with it as well.
  for (const std::string& line : ThermalCheckLines(in, r, "."))
    EXPECT_FALSE(std::regex_search(line, std::regex("[0-9],[0-9]"))) << line;
}

TEST(ThermalChecks, MoscowRoofWithTheColdestFiveDaysOf2020) {
  ThermalCheckInput in = moscowRoof();
  // A colder tн makes tв − tн 46: τв = 20 − 46/(4.7107 × 8.7) = 18.88, and the resistance for Δtн
  // becomes 46/26.1 = 1.762.
  in.thermal.climate.coldestFiveDay = -26;
  const ThermalCheckResult r = ComputeThermalChecks(in);
  EXPECT_NEAR(r.surfaceTemperature, 18.88, 0.005);
  EXPECT_NEAR(r.differenceResistance, 1.762, 0.0005);
}

TEST(ThermalChecks, AddedBoardsCountAndLieOutermost) {
  ThermalCheckInput in = moscowRoof();
  // With only 50 mm of wool R0 falls far short of 4.4755, so ComputeThermal adds boards, which in
  // zone Б have a conductivity of 0.032.
  in.thermal.layers[1] = layer("Минвата", 0.045, 0.05);
  in.result = ComputeThermal(in.thermal);
  ASSERT_EQ(in.result.n, 100);  // (4.4755 − 1.3657)·32 = 99.5 mm, zone Б
  const ThermalCheckResult r = ComputeThermalChecks(in);
  // The 100 mm board enters R0 as 0.10/0.032 and brings it over Rreq.
  EXPECT_NEAR(r.R0, 1 / 8.7 + 0.22 / 2.04 + 0.05 / 0.045 + 0.10 / 0.032 + 1 / 23.0, 1e-12);
  EXPECT_TRUE(r.resistanceHolds);
  // The board is the outermost layer, named after the board text; the outside surface at 0.22 +
  // 0.05 + 0.10 = 0.37 m has no outer layer.
  ASSERT_EQ(r.section.size(), 4u);
  EXPECT_EQ(r.section[2].outer, "утеплитель (тип Н2 или Н1)");
  EXPECT_NEAR(r.section[3].depth, 0.37, 1e-12);
  EXPECT_EQ(r.section[3].outer, "");
}

TEST(ThermalChecks, NormativeDifferenceByConstructionAndRoom) {
  struct Case {
    int construction, room;
    std::optional<double> humidity;
    double expected;  // NaN: from the dew point
  };
  // 20 °C at 80 %: tр = 16.44 °C, tв − tр = 3.56; at 40 %: tр = 6.0, tв − tр = 14.
  for (const Case& c : {
           // Rooms 0 and 1 take Δtн from a table by construction. Industrial room 2 takes tв − tр,
           // times 0.8 for construction 1; the 40 % cases show it capped at 7 for construction 0
           // and 6 for construction 1, since 14 and 11.2 exceed them.
           Case{0, 0, {}, 4.0},
           Case{0, 1, {}, 4.5},
           Case{1, 0, {}, 3.0},
           Case{1, 1, {}, 4.0},
           Case{2, 0, {}, 3.0},
           Case{2, 1, {}, 4.0},
           Case{0, 2, 80, 3.56},
           Case{1, 2, 80, 0.8 * 3.56},
           Case{0, 2, 40, 7},
           Case{1, 2, 40, 6},
       }) {
    ThermalCheckInput in = moscowRoof(c.room, c.humidity);
    in.thermal.constructionType = c.construction;
    // Rreq depends on the construction type, so the result is recomputed.
    in.result = ComputeThermal(in.thermal);
    const ThermalCheckResult r = ComputeThermalChecks(in);
    EXPECT_NEAR(r.normativeDifference, c.expected, 0.01)
        << c.construction << " " << c.room << " " << c.humidity.value_or(0);
    // Only the industrial room uses a typed humidity.
    EXPECT_EQ(r.humidityTyped, c.room == 2);
  }
}

TEST(ThermalChecks, RequiredResistanceIsShownAsTheThermalReportShowsIt) {
  // Rтр 4,4710 (ГСОП 4542): the thermal report prints 4,48; so does the check, not 4,47.
  ThermalCheckInput in = moscowRoof();
  // D = 22.2 × 204.6 = 4542.12 gives Rreq = 0.0005 × 4542.12 + 2.2 = 4.47106, which the report
  // shows rounded up.
  in.thermal.climate.heatingDays = 204.6f;
  in.result = ComputeThermal(in.thermal);
  ASSERT_NEAR(in.result.Rreq, 4.47106, 0.00001);
  const ReportLines lines = ThermalCheckLines(in, ComputeThermalChecks(in), ",");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Требуемое сопротивление теплопередаче Rтр = 4,48 (м²·°С)/Вт (таблица 3, "
                      "mр = 1)"),
            lines.end());
  // R₀ 4,4725 against it holds, yet 4,47 beside 4,48 would say it fails: a third decimal.
  in.thermal.layers[1].thickness = (4.4725 - (1 / 8.7 + 0.22 / 2.04 + 1 / 23.0)) * 0.045;
  // Chooses the wool thickness that brings R0 to 4.4725.
  in.result = ComputeThermal(in.thermal);
  const ThermalCheckResult r = ComputeThermalChecks(in);
  ASSERT_TRUE(r.resistanceHolds);
  // Both figures take three decimals, so the shown R0 is not below the shown Rreq while the
  // verdict says it holds.
  const ReportLines close = ThermalCheckLines(in, r, ",");
  for (const char* expected : {
           "Сопротивление теплопередаче R₀ = 1/αв + Σδ/λ + 1/αн = 4,472 (м²·°С)/Вт",
           "Требуемое сопротивление теплопередаче Rтр = 4,472 (м²·°С)/Вт (таблица 3, mр = 1)",
       })
    EXPECT_NE(std::find(close.begin(), close.end(), expected), close.end()) << expected;
}

TEST(ThermalChecks, IndustrialHumidityIsAskedForAndBounded) {
  const std::string ask =
      "Для производственного здания укажите расчетную относительную влажность внутреннего "
      "воздуха: СП 50.13330.2012 ее не устанавливает.";
  const std::string range =
      "Относительная влажность внутреннего воздуха должна быть от 1 до 100 %.";
  struct Case {
    std::optional<double> humidity;
    std::string message;
  };
  // A missing humidity asks for one; values outside 1 to 100 % are refused.
  for (const Case& c : {Case{{}, ask}, Case{0.5, range}, Case{100.5, range}, Case{-50, range}}) {
    try {
      ComputeThermalChecks(moscowRoof(2, c.humidity));
      ADD_FAILURE() << "no refusal for " << c.humidity.value_or(-1);
    } catch (const CalcError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Both bounds are accepted.
  EXPECT_NO_THROW(ComputeThermalChecks(moscowRoof(2, 1)));
  EXPECT_NO_THROW(ComputeThermalChecks(moscowRoof(2, 100)));
  // A typed humidity does not replace the code's figure of a residential building.
  EXPECT_EQ(ComputeThermalChecks(moscowRoof(0, 80)).humidity, 55);
}

TEST(ThermalChecks, ShownFiguresNeverContradictTheVerdict) {
  // R₀ 4,4751 against 4,4755: both are 4,48 at two decimals, yet the check fails.
  const ShownComparison fails = ShowComparison(4.4751L, 4.4755L, ",");
  EXPECT_EQ(fails.larger, "4,47");
  EXPECT_EQ(fails.smaller, "4,48");
  const ShownComparison holds = ShowComparison(4.4755L, 4.4751L, ",");
  EXPECT_EQ(holds.larger, "4,48");
  EXPECT_EQ(holds.smaller, "4,48");
  // A negative figure takes the minus sign U+2212, and here two decimals are enough.
  EXPECT_EQ(ShowComparison(-4.176L, -4.2L, ",").larger, "−4,18");
  // A value that rounds to zero loses its sign, so no "-0" is printed.
  EXPECT_EQ(CheckNumber(-0.001L, 2, "."), "0");
}

}  // namespace
}  // namespace roofcalc
