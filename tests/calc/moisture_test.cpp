// The moisture check on the data note's worked example (Москва, a flat roof: a concrete slab,
// a vapour barrier, mineral wool, a membrane), to the digits it prints, and on constructions
// chosen so that each rule of the method decides something.

#include "calc/moisture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "calc/saturation.h"
#include "data/moisture_tables.h"
#include "data/monthly_climate.h"
#include "frame/calc_error.h"
#include "support/data_dir.h"
#include "support/report_check.h"

namespace roofcalc {
namespace {

const MonthlyClimateTable& shippedClimate() {
  static const MonthlyClimateTable table = [] {
    Messages messages;
    return loadMonthlyClimate(check::shippedDataFolders(), messages);
  }();
  return table;
}

const PlaneFactorTable& shippedPlaneFactors() {
  static const PlaneFactorTable table = [] {
    Messages messages;
    return loadPlaneFactorTable(check::shippedDataFolders(), messages);
  }();
  return table;
}

MoistureLayer material(std::string name, double thickness, double lambda, double mu,
                       std::optional<double> density = {}, std::optional<double> dw = {}) {
  MoistureLayer l;
  l.name = std::move(name);
  l.thickness = thickness;
  l.conductivity = lambda;
  l.permeability = mu;
  l.density = density;
  l.moistureIncrement = dw;
  return l;
}

MoistureLayer film(std::string name, double resistance) {
  MoistureLayer l;
  l.name = std::move(name);
  l.kind = MoistureLayerKind::Thin;
  l.vapourResistance = resistance;
  return l;
}

MoistureLayer slab() {
  return material("Железобетонная плита", 0.22, 2.04, 0.03, 2500, 2);
}
MoistureLayer wool() {
  return material("Плита минераловатная", 0.20, 0.045, 0.32, 100, 3);
}

// The worked example: the slab, a vapour barrier of the given resistance (none at 0), the wool,
// a membrane of the given resistance.
MoistureInput example(double barrier, double membrane) {
  MoistureInput in;
  in.insideTemperature = 20;
  in.insideHumidity = 55;
  in.climate = *shippedClimate().find("Москва");
  in.planeFactors = shippedPlaneFactors();
  in.layers.push_back(slab());
  if (barrier > 0) in.layers.push_back(film("Пароизоляция", barrier));
  in.layers.push_back(wool());
  in.layers.push_back(film("Кровельная мембрана", membrane));
  return in;
}

// The data note prints its figures rounded; a value matches when it rounds to the printed one.
void expectPrinted(double value, double printed, double lastDigit, const std::string& what) {
  EXPECT_NEAR(value, printed, lastDigit / 2 + 1e-12) << what;
}

TEST(Moisture, WorkedExampleClimateAndThermalFigures) {
  const MoistureResult r = ComputeMoisture(example(0, 1));
  EXPECT_EQ(r.negativeMonths, (std::vector<int>{1, 2, 3, 11, 12}));
  EXPECT_EQ(r.accumulationDays, 151);
  expectPrinted(r.coldPeriodTemperature, -4.40, 0.01, "tн,отр");
  expectPrinted(r.coldPeriodPressure, 400, 1, "eн,отр");
  expectPrinted(r.yearPressure, 820, 1, "eн");
  EXPECT_TRUE(r.cappedMonths.empty());
  EXPECT_EQ(r.months[0], 3);
  EXPECT_EQ(r.months[1], 2);
  EXPECT_EQ(r.months[2], 7);
  expectPrinted(r.periodTemperature[0], -6.63, 0.01, "winter");
  expectPrinted(r.periodTemperature[1], -1.05, 0.01, "spring-autumn");
  expectPrinted(r.periodTemperature[2], 12.79, 0.01, "summer");
  expectPrinted(r.insideSaturation, 2336.4, 0.1, "E(20)");
  expectPrinted(r.insidePressure, 1285, 1, "eв");
  expectPrinted(DewPoint(r.insidePressure), 10.67, 0.01, "tр");

  expectPrinted(r.R0, 4.7107, 0.0001, "r₀");
  EXPECT_EQ(r.plane.rule, PlaneRule::Joint);
  EXPECT_EQ(r.plane.layer, 2u);  // between the wool and the membrane
  expectPrinted(r.plane.thermalResistance, 4.6672, 0.0001, "R_x");
  expectPrinted(r.plane.thermalResistance / r.R0, 0.99077, 0.00001, "R_x/r₀");
  expectPrinted(r.plane.depth, 0.42, 1e-9, "depth");
  // The note prints 19.41 and −4.18 where its own figures give 19.4046 and −4.1748
  // (20 − 24.4·0.11494/4.7107, 20 − 24.4·0.99077): one unit of its last digit is allowed there.
  expectPrinted(r.factors[0].innerTemperature, 19.41, 0.02, "inner surface");
  expectPrinted(r.factors[0].outerTemperature, 18.85, 0.01, "slab/wool");
  expectPrinted(r.coldPlaneTemperature, -4.18, 0.02, "plane at tн,отр");
  expectPrinted(r.planeTemperature[0], -6.39, 0.01, "plane, winter");
  expectPrinted(r.planeTemperature[1], -0.86, 0.01, "plane, spring-autumn");
  expectPrinted(r.planeTemperature[2], 12.85, 0.01, "plane, summer");
  expectPrinted(r.periodSaturation[0], 386.8, 0.1, "E₁");
  expectPrinted(r.periodSaturation[1], 580.4, 0.1, "E₂");
  expectPrinted(r.periodSaturation[2], 1483.2, 0.1, "E₃");
  expectPrinted(r.meanSaturation, 1059, 1, "E");
  expectPrinted(r.coldSaturation, 456, 1, "E₀");
  expectPrinted(r.layerVapourResistance[0], 7.333, 0.001, "slab R_vp");
  expectPrinted(r.layerVapourResistance[1], 0.625, 0.001, "wool R_vp");
  // The wetted layer on the joint: half the wool, the membrane's half neglected.
  expectPrinted(r.wettedThickness, 0.10, 1e-9, "δw");
  expectPrinted(r.wettedProduct, 30, 1e-9, "ρw·δw·Δw");
}

TEST(Moisture, WorkedExampleRequirementsAndVerdictsForEveryBarrierAndMembrane) {
  struct Case {
    double membrane;
    double eta, annual, seasonal;
    double fNone, fFelt, fFilm;  // f of the wool without a barrier, with felt, with PE film
    bool holdsNone, holdsFelt, holdsFilm;
  };
  const double inner[3] = {7.96, 9.06, 15.26};
  const double barrier[3] = {0, 1.1, 7.3};
  for (const Case& c : {
           Case{1, 20.25, 0.95, 5.98, 1987, 2231, 3606, true, true, true},
           Case{5, 4.05, 4.74, 8.83, 2874, 3118, 4494, false, true, true},
           Case{20, 1.01, 18.97, 9.69, 6202, 6446, 7821, false, false, false},
       }) {
    const double f[3] = {c.fNone, c.fFelt, c.fFilm};
    const bool holds[3] = {c.holdsNone, c.holdsFelt, c.holdsFilm};
    for (int b = 0; b < 3; ++b) {
      const std::string what =
          "membrane " + std::to_string(c.membrane) + ", barrier " + std::to_string(barrier[b]);
      const MoistureResult r = ComputeMoisture(example(barrier[b], c.membrane));
      expectPrinted(r.eta, c.eta, 0.01, what + ": η");
      expectPrinted(r.annual.value, c.annual, 0.01, what + ": R_vp1");
      // 8.83 of the note is 8.8246 by its own η = 4.05: one unit of the last digit there.
      expectPrinted(r.seasonal.value, c.seasonal, c.membrane == 5 ? 0.02 : 0.01, what + ": R_vp2");
      expectPrinted(r.innerResistance, inner[b], 0.01, what + ": R_vp inside");
      const size_t woolLayer = barrier[b] > 0 ? 2 : 1;
      expectPrinted(r.factors[woolLayer].factor, f[b], 1, what + ": f of the wool");
      // t_м.у of the wool below −25 °C: solved, from −37 to −52 °C; of the slab from +36 to +66.
      EXPECT_TRUE(r.factors[woolLayer].solved) << what;
      EXPECT_LT(r.factors[woolLayer].planeTemperature, -36.5) << what;
      EXPECT_GT(r.factors[woolLayer].planeTemperature, -52.5) << what;
      EXPECT_GT(r.factors[0].planeTemperature, 35.5) << what;
      EXPECT_LT(r.factors[0].planeTemperature, 66.5) << what;
      EXPECT_EQ(r.plane.rule, PlaneRule::Joint) << what;
      EXPECT_EQ(r.holds, holds[b]) << what;
    }
  }
}

TEST(Moisture, WorkedExampleReport) {
  const MoistureInput in = example(0, 5);
  const ReportLines lines = MoistureReportLines(in, ComputeMoisture(in), ",");
  EXPECT_TRUE(check::reportProblems(lines, ",").empty());
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Средние за эти месяцы: tн,отр = −4,4 °С, eн,отр = 400 Па")) << lines[20];
  EXPECT_TRUE(has("Rп2тр = 0,0024·z₀·(eв − E₀)/(ρw·δw·Δwср + η): 8,82 м²·ч·Па/мг"));
  EXPECT_TRUE(
      has("Сопротивление паропроницанию от внутренней поверхности до плоскости Rп,в = "
          "7,96 м²·ч·Па/мг"));
  EXPECT_TRUE(
      has("Rп,в < max(Rп1тр, Rп2тр) = 8,82: требование не выполнено; сопротивления "
          "паропроницанию внутри плоскости недостает 0,87 м²·ч·Па/мг."));

  // Under the point every number is written with it, the formulas' constants and the data's
  // figures included.
  const ReportLines point = MoistureReportLines(in, ComputeMoisture(in), ".");
  // "(8.10)" is the number of a formula of the code, not a figure.
  for (const std::string& problem : check::reportProblems(point, ".", {"8.10"}))
    ADD_FAILURE() << problem;
  for (const std::string& line : point)
    EXPECT_FALSE(std::regex_search(line, std::regex("[0-9],[0-9]"))) << line;
}

MoistureInput moscow(std::vector<MoistureLayer> layers, double humidity = 55) {
  MoistureInput in;
  in.insideTemperature = 20;
  in.insideHumidity = humidity;
  in.climate = *shippedClimate().find("Москва");
  in.planeFactors = shippedPlaneFactors();
  in.layers = std::move(layers);
  return in;
}

MoistureLayer aluminium() {
  return material("Алюминий", 0.001, 221, 0);
}

TEST(Moisture, ThePlaneAtEachKindOfLayer) {
  struct Case {
    std::string what;
    std::vector<MoistureLayer> layers;
    PlaneRule rule;
    size_t layer;
    double depth;
  };
  const MoistureLayer clayConcrete = material("Керамзитобетон", 0.40, 0.92, 0.09, 1800, 5);
  const MoistureLayer screed = material("Стяжка", 0.05, 0.93, 0.09, 1800, 2);
  for (const Case& c : {
           // f ≈ 107: t_м.у ≈ 1,8 °С, between the faces (15,3 and −2,6 °С).
           Case{"inside a layer", {clayConcrete}, PlaneRule::InsideLayer, 0, -1},
           Case{"a joint of two materials", {slab(), wool(), screed}, PlaneRule::Joint, 2, 0.42},
           Case{"a joint with a film",
                {slab(), wool(), film("Мембрана", 5)},
                PlaneRule::Joint,
                2,
                0.42},
           Case{"the outer surface", {slab(), wool()}, PlaneRule::OuterSurface, 2, 0.42},
           Case{"a vapour-tight layer outside",
                {slab(), wool(), aluminium()},
                PlaneRule::VapourTightLayer,
                2,
                0.42},
           Case{"a vapour-tight layer at the room",
                {aluminium(), wool(), film("Мембрана", 5)},
                PlaneRule::VapourTightLayer,
                0,
                0},
       }) {
    const MoistureResult r = ComputeMoisture(moscow(c.layers));
    EXPECT_EQ(r.plane.rule, c.rule) << c.what;
    EXPECT_EQ(r.plane.layer, c.layer) << c.what;
    if (c.depth >= 0) EXPECT_NEAR(r.plane.depth, c.depth, 1e-12) << c.what;
  }

  // Inside the only layer: where its temperature is t_м.у, and 2/3 of it is wetted.
  const MoistureResult r = ComputeMoisture(moscow({clayConcrete}));
  const LayerFactor& f = r.factors[0];
  EXPECT_FALSE(f.solved);
  EXPECT_NEAR(f.planeTemperature, 1.8, 0.1);
  EXPECT_NEAR(r.coldPlaneTemperature, f.planeTemperature, 1e-9);
  EXPECT_NEAR(r.plane.depth, 0.40 * r.plane.fraction, 1e-12);
  EXPECT_TRUE(r.singleLayer);
  EXPECT_NEAR(r.wettedThickness, 0.40 * 2 / 3, 1e-12);

  // Outside a vapour-tight layer nothing dries out: the moisture of every year stays.
  const MoistureResult sealed = ComputeMoisture(moscow({slab(), wool(), aluminium()}));
  EXPECT_TRUE(sealed.outerUnbounded);
  EXPECT_TRUE(sealed.annual.unbounded);
  EXPECT_FALSE(sealed.holds);
  // A sealed deck at the room lets no vapour in: nothing is required of anything.
  const MoistureResult deck = ComputeMoisture(moscow({aluminium(), wool(), film("Мембрана", 5)}));
  EXPECT_TRUE(deck.annual.none);
  EXPECT_TRUE(deck.seasonal.none);
  EXPECT_TRUE(deck.holds);
}

TEST(Moisture, VerdictFlipsWithTheVapourBarrier) {
  struct Case {
    std::string what;
    std::vector<MoistureLayer> layers;  // the barrier goes in before layer 1
    double barrier;
  };
  const MoistureLayer boards = material("Сосна поперек волокон", 0.03, 0.18, 0.06, 500, 5);
  for (const Case& c : {
           // The wetted layer is half the wool (on the joint with the membrane); taken whole it
           // would pass without a barrier.
           Case{"slab, wool, membrane 5, felt", {slab(), wool(), film("Мембрана", 5)}, 1.1},
           Case{"slab, wool, membrane 10, PE film", {slab(), wool(), film("Мембрана", 10)}, 7.3},
           Case{"boards, wool, membrane 2, PE film", {boards, wool(), film("Мембрана", 2)}, 7.3},
       }) {
    const MoistureResult without = ComputeMoisture(moscow(c.layers));
    std::vector<MoistureLayer> withBarrier = c.layers;
    withBarrier.insert(withBarrier.begin() + 1, film("Пароизоляция", c.barrier));
    const MoistureResult with = ComputeMoisture(moscow(withBarrier));
    EXPECT_FALSE(without.holds) << c.what << ": " << without.innerResistance;
    EXPECT_TRUE(with.holds) << c.what << ": " << with.innerResistance;
    // The barrier adds its resistance inside the plane and moves nothing else.
    EXPECT_NEAR(with.innerResistance - without.innerResistance, c.barrier, 1e-9) << c.what;
  }
}

TEST(Moisture, ZoneWhereTheVapourLineCrossesTheSaturationLine) {
  const MoistureResult r = ComputeMoisture(example(0, 5));
  ASSERT_EQ(r.zones.size(), 1u);
  EXPECT_NEAR(r.zones[0].to, 0.42, 1e-9);
  EXPECT_GT(r.zones[0].from, 0.22);
  ASSERT_FALSE(r.profile.empty());
  EXPECT_NEAR(r.profile.front().pressure, r.insidePressure, 1e-9);
  EXPECT_NEAR(r.profile.back().pressure, r.coldPeriodPressure, 1e-9);
  for (const ProfilePoint& p : r.profile) {
    EXPECT_NEAR(p.saturation, SaturationPressure(p.temperature), 1e-6 * p.saturation);
    const bool inZone = p.depth > r.zones[0].from + 1e-6 && p.depth < r.zones[0].to - 1e-6;
    const bool outside = p.depth < r.zones[0].from - 1e-6 || p.depth > r.zones[0].to + 1e-6;
    if (inZone) EXPECT_GT(p.pressure, p.saturation) << p.depth;
    if (outside) EXPECT_LE(p.pressure, p.saturation) << p.depth;
  }
  // A polyethylene barrier under the wool lowers the vapour line: the zone narrows to the
  // membrane, where the check allows a limited accumulation.
  const MoistureResult sealed = ComputeMoisture(example(7.3, 5));
  ASSERT_EQ(sealed.zones.size(), 1u);
  EXPECT_GT(sealed.zones[0].from, r.zones[0].from);
  EXPECT_NEAR(sealed.zones[0].to, 0.42, 1e-9);
}

TEST(Moisture, CitiesWithoutFrostOrWithSaturatedWinterAir) {
  MoistureInput sochi = example(0, 5);
  sochi.climate = *shippedClimate().find("Сочи");
  const MoistureResult warm = ComputeMoisture(sochi);
  EXPECT_TRUE(warm.negativeMonths.empty());
  EXPECT_EQ(warm.accumulationDays, 0);
  EXPECT_TRUE(warm.seasonal.none);
  EXPECT_EQ(warm.coldPeriodTemperature, static_cast<double>(sochi.climate.temperature[0]));

  MoistureInput anadyr = example(0, 5);
  anadyr.climate = *shippedClimate().find("Анадырь");
  const MoistureResult cold = ComputeMoisture(anadyr);
  EXPECT_EQ(cold.cappedMonths, (std::vector<int>{1, 2, 3, 11, 12}));
  // Each capped month counts with the saturation pressure of its mean temperature.
  long double capped = 0;
  for (int m : cold.negativeMonths)
    capped += std::min<long double>(100.0L * anadyr.climate.vapourPressure[m - 1],
                                    SaturationPressure(anadyr.climate.temperature[m - 1]));
  EXPECT_NEAR(cold.coldPeriodPressure, capped / cold.negativeMonths.size(), 1e-9);
  // The capped months lower the year's pressure by their excess over twelve months.
  EXPECT_LT(cold.yearPressure, 100 * anadyr.climate.yearVapourPressure);
  const ReportLines lines = MoistureReportLines(anadyr, cold, ",");
  EXPECT_TRUE(check::reportProblems(lines, ",").empty());
}

TEST(Moisture, BadInputIsRefusedInPlainRussian) {
  auto refusal = [](MoistureInput in) -> std::string {
    try {
      ComputeMoisture(in);
    } catch (const CalcError& e) {
      return e.what();
    }
    return "no refusal";
  };
  MoistureLayer unknown = wool();
  unknown.name = "Плита из базальта";
  unknown.permeability.reset();
  MoistureLayer typed = slab();
  typed.name = "Мой материал";
  typed.permeability.reset();
  EXPECT_EQ(refusal(moscow({typed, unknown, film("Мембрана", 5)})),
            "Не задана паропроницаемость μ: слой 1 «Мой материал», слой 2 «Плита из базальта». "
            "Укажите ее, мг/(м·ч·Па), по документации на материал; программа ее не подставляет.");
  EXPECT_EQ(refusal(moscow({})),
            "В конструкции нет слоев: проверка защиты от переувлажнения невозможна.");
  EXPECT_EQ(refusal(moscow({film("Пленка", 7.3)})),
            "В конструкции нет слоев с толщиной: одни пленки проверить нельзя.");
  EXPECT_EQ(refusal(moscow({slab(), film("Пароизоляция", -1), wool()})),
            "Сопротивление паропроницанию (слой 2 «Пароизоляция») не может быть отрицательным.");
  MoistureLayer negative = wool();
  negative.permeability = -0.3;
  EXPECT_EQ(refusal(moscow({slab(), negative})),
            "Паропроницаемость (слой 2 «Плита минераловатная») не может быть отрицательной.");
  MoistureLayer flat = wool();
  flat.thickness = 0;
  EXPECT_EQ(refusal(moscow({slab(), flat})),
            "Толщина и теплопроводность (слой 2 «Плита минераловатная») должны быть больше нуля.");
  for (double humidity : {0.0, 0.99, 100.01, -5.0})
    EXPECT_EQ(refusal(moscow({slab(), wool()}, humidity)),
              "Относительная влажность внутреннего воздуха должна быть от 1 до 100 %.")
        << humidity;
  MoistureInput sevastopol = example(0, 5);
  sevastopol.climate = *shippedClimate().find("Севастополь");
  EXPECT_EQ(refusal(sevastopol),
            "Для г. Севастополь нет среднемесячных парциальных давлений водяного пара "
            "(СП 131.13330.2020, таблица 7.1): проверку защиты от переувлажнения выполнить нельзя "
            "без данных территориального органа гидрометеослужбы.");
  // The wetted layer without its density and Δw: the plane is at its face, and (8.2) needs them.
  MoistureLayer bare = wool();
  bare.density.reset();
  EXPECT_EQ(refusal(moscow({slab(), bare, film("Мембрана", 5)})),
            "Плоскость максимального увлажнения проходит по границе слоя 2 «Плита "
            "минераловатная»: для формулы (8.2) нужны его плотность и предельное приращение "
            "влажности Δwср (таблица 10 СП 50.13330.2012 для этого материала его не дает). "
            "Укажите плотность.");
}

}  // namespace
}  // namespace roofcalc
