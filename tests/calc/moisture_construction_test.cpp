// The moisture check's input record built from a thermal window's construction and the shipped
// data: catalogue layers take μ, ρ and Δw from the files with the words that say where each
// comes from; what the files lack is asked for, never filled in.

#include "calc/moisture_construction.h"

#include <gtest/gtest.h>

#include "frame/calc_error.h"
#include "support/data_dir.h"
#include "support/report_check.h"

namespace roofcalc {
namespace {

// The static's initialiser loads the data once per test program, so the check that loading wrote
// no messages runs only in the first test that asks for the data.
const MoistureData& shippedData() {
  static const MoistureData data = [] {
    Messages messages;
    MoistureData d = loadMoistureData(check::shippedDataFolders(), messages);
    EXPECT_TRUE(messages.empty());
    return d;
  }();
  return data;
}

// Only choice, name, λ and thickness are set; every other field keeps its default.
ThermalLayer catalogue(std::string item, double lambda, double thickness) {
  ThermalLayer l;
  l.choice = LayerChoice::Catalogue;
  l.nameText = std::move(item);
  l.conductivity = lambda;
  l.thickness = thickness;
  return l;
}

// A residential roof in Москва: slab, aerated concrete, roofing felt, and the boards to add.
MoistureConstructionInput roof() {
  // Slot 2 of the thermal layers stays empty, and the slag test fills it. The board is {μ 0,005, ρ
  // 35, Δw 25}, and the barrier is row 14 of the thin-layer table.
  MoistureConstructionInput in;
  ThermalInput& t = in.thermal;
  t.insideTemperature = 20;
  t.constructionType = 1;
  t.roomType = 0;
  t.climate = {1, -25.0f, 205.0f, -2.2f};
  t.cityText = "Москва";
  t.boardText = "тип Н2 или Н1";
  t.layers[0] = catalogue("Железобетон (2500)", 2.04, 0.22);
  t.layers[1] = catalogue("Газо- и пенобетон, газо- и пеносиликат (1000)", 0.47, 0.10);
  t.layers[3] = catalogue("Рубероид (600)", 0.17, 0.0015);
  // The thermal result belongs to this exact input, so a test that changes a layer must recompute
  // it, as the slag case does.
  in.result = ComputeThermal(t);
  in.board = {0.005, 35, 25};
  in.vapourBarrier = {ThinLayerChoice::Source::Table, 14, 0, ""};
  in.membrane = {ThinLayerChoice::Source::Sd, 0, 3.6, "ПВХ 1,5 мм"};
  return in;
}

// Only a CalcError becomes text; any other exception escapes and fails the test. A build and check
// that both pass return "no refusal".
std::string refusal(const MoistureConstructionInput& in) {
  try {
    ComputeMoisture(BuildMoistureInput(in, shippedData()));
  } catch (const CalcError& e) {
    return e.what();
  }
  return "no refusal";
}

TEST(MoistureConstruction, LayersFromTheThermalWindowAndTheData) {
  const MoistureConstructionInput in = roof();
  // Stops the test if the thermal calculation changed, since the layer expectations below depend
  // on its result.
  ASSERT_EQ(in.result.n, 130);
  const MoistureInput m = BuildMoistureInput(in, shippedData());
  // The empty slot 2 is dropped, so the felt from slot 3 is the third layer. The barrier, the
  // added boards and the membrane follow, six layers in all.
  ASSERT_EQ(m.layers.size(), 6u);
  EXPECT_EQ(m.climate.city, "Москва");
  // Room type 0 gets 55 % without being asked, while the industrial type 2 below has no value
  // until one is typed.
  EXPECT_EQ(m.insideHumidity, 55);
  EXPECT_EQ(m.planeFactors.rows.size(), 44u);

  const MoistureLayer& slab = m.layers[0];
  // Exact equality with 0.03f widened, not with 0.03, pins μ to the float value it is read as.
  EXPECT_EQ(*slab.permeability, static_cast<double>(0.03f));
  EXPECT_EQ(*slab.density, 2500);
  EXPECT_EQ(*slab.moistureIncrement, 2);
  EXPECT_EQ(slab.source, "Δwср = 2 % — таблица 10, строка 11");

  const MoistureLayer& aerated = m.layers[1];
  EXPECT_EQ(*aerated.permeability, static_cast<double>(0.11f));
  EXPECT_EQ(aerated.source,
            "μ = 0,11 принята по СНиП II-3-79*, приложение 3: в таблице Т.1 СП 50 этого материала "
            "нет (оценка C); Δwср = 6 % — таблица 10, строка 4");

  // Roofing felt: the thin-layer table's 1,1 per 1,5 mm, as μ of the layer.
  const MoistureLayer& felt = m.layers[2];
  // The thin layer's resistance becomes μ as thickness over resistance, 0,0015 m / 1,1 ≈ 0,00136,
  // and such a layer has no Δw.
  EXPECT_NEAR(*felt.permeability, 0.0015 / 1.1, 1e-9);
  EXPECT_FALSE(felt.moistureIncrement);

  // The vapour barrier under the added boards (the layer of the greatest resistance), the
  // membrane outermost.
  EXPECT_EQ(m.layers[3].name, "Пароизоляция: Полиэтиленовая пленка");
  EXPECT_EQ(m.layers[3].vapourResistance, static_cast<double>(7.3f));
  // The boards are named after the thermal window's board text and take their μ from in.board.
  EXPECT_EQ(m.layers[4].name, "утеплитель (тип Н2 или Н1)");
  EXPECT_NEAR(m.layers[4].thickness, 0.13, 1e-15);
  EXPECT_EQ(*m.layers[4].permeability, 0.005);
  EXPECT_EQ(m.layers[5].name, "Кровельная мембрана: ПВХ 1,5 мм");
  EXPECT_NEAR(m.layers[5].vapourResistance, 5, 1e-12);

  const MoistureResult r = ComputeMoisture(m);
  // The whole check runs, and its report, with "," as the decimal separator, must show no problem.
  EXPECT_TRUE(check::reportProblems(MoistureReportLines(m, r, ","), ",").empty());
}

TEST(MoistureConstruction, WhatTheDataLackIsAskedFor) {
  MoistureConstructionInput slag = roof();
  // The slag has no μ in the data. The message numbers layers from 1, so slot 2 reads as "слой 3".
  slag.thermal.layers[2] = catalogue("Щебень из доменного шлака (1000)", 0.31, 0.05);
  slag.result = ComputeThermal(slag.thermal);
  EXPECT_EQ(refusal(slag),
            "Не задана паропроницаемость μ: слой 3 «Щебень из доменного шлака (1000)». Укажите "
            "ее, мг/(м·ч·Па), по документации на материал; программа ее не подставляет.");
  slag.rows[2].permeability = 0.2;
  EXPECT_EQ(refusal(slag), "no refusal");

  MoistureConstructionInput board = roof();
  board.board = {};
  // The board row counts as layer 5, after the slab, the aerated concrete, the felt and the
  // barrier.
  EXPECT_EQ(refusal(board),
            "Не задана паропроницаемость μ: слой 5 «утеплитель (тип Н2 или Н1)». Укажите ее, "
            "мг/(м·ч·Па), по документации на материал; программа ее не подставляет.");

  MoistureConstructionInput industrial = roof();
  industrial.thermal.roomType = 2;
  EXPECT_EQ(refusal(industrial),
            "Для производственного здания укажите расчетную относительную влажность внутреннего "
            "воздуха: СП 50.13330.2012 ее не устанавливает.");
  industrial.industrialHumidity = 101;
  EXPECT_EQ(refusal(industrial),
            "Относительная влажность внутреннего воздуха должна быть от 1 до 100 %.");

  MoistureConstructionInput elsewhere = roof();
  elsewhere.thermal.cityText = "Атлантида";
  EXPECT_EQ(refusal(elsewhere),
            "Для г. Атлантида нет среднемесячных данных в файле "
            "climate_monthly.txt.");
  MoistureConstructionInput row = roof();
  row.vapourBarrier.tableRow = 99;
  EXPECT_EQ(refusal(row), "В файле thin_layers.txt нет строки 99.");
  MoistureConstructionInput sd = roof();
  sd.membrane.value = -1;
  EXPECT_EQ(refusal(sd),
            "Кровельная мембрана: эквивалентная толщина воздуха Sd не может быть отрицательной.");
  MoistureConstructionInput typed = roof();
  typed.membrane = {ThinLayerChoice::Source::Resistance, 0, -2, ""};
  EXPECT_EQ(refusal(typed),
            "Сопротивление паропроницанию (слой 6 «Кровельная мембрана») не "
            "может быть отрицательным.");
}

}  // namespace
}  // namespace roofcalc
