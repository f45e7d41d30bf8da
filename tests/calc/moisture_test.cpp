// The moisture check on the data note's worked example (Москва, a flat roof: a concrete slab,
// a vapour barrier, mineral wool, a membrane), to the digits it prints, and on constructions
// chosen so that each rule of the method decides something.

#include "calc/moisture.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace roofcalc
