// The moisture window's model: the construction it is handed from a thermal window, what it
// asks for and in which order, what it refuses and in which words, and that its report is the
// check of the very record those inputs make.

#include "calc/moisture_form.h"

#include <gtest/gtest.h>

#include "calc/form_checks.h"
#include "support/data_dir.h"
#include "support/moisture_project.h"

namespace roofcalc {
namespace {

using namespace moisture_controls;
using testing_support::act;
using testing_support::failureOf;

// The moisture window as it opens in the tests' project (check::openInTestProject): the
// thermal window holds Железобетон 200 mm (from the data), "Плита ПИР" 20 mm (typed) and the
// boards its calculation adds; every field that takes a value has one.
std::unique_ptr<MoistureForm> opened(const std::string& separator = ",") {
  auto form = std::make_unique<MoistureForm>(separator);
  Messages messages;
  form->create(check::shippedDataFolders(), messages);
  EXPECT_TRUE(messages.empty());
  check::openInTestProject(*form);
  return form;
}

// The thermal window of the tests' project after the given user's actions.
std::unique_ptr<ThermalForm> thermal(const std::vector<UserAction>& actions = {}) {
  auto form = check::testProjectThermalWindow(",");
  for (const UserAction& a : actions) act(*form, a.control, a.value);
  return form;
}

TEST(MoistureForm, RowsShowWhatTheDataGiveAndTakeTypedValuesOnlyWhereTheyGiveNone) {
  const auto form = opened();
  const FormState& s = form->state();
  EXPECT_EQ(form->rowCaption(0), "Железобетон (2500), 200 мм");
  EXPECT_EQ(form->rowCaption(1), "Плита ПИР, 20 мм");
  EXPECT_EQ(form->rowCaption(2), "");
  EXPECT_EQ(form->rowCaption(kBoardRow), "утеплитель (тип Н2 или Н1), 50 мм");
  // The catalogue slab: every value from the data, shown beside an empty field that takes none.
  for (std::string_view field :
       {layerRows[0].permeability, layerRows[0].density, layerRows[0].increment}) {
    EXPECT_FALSE(s.at(field).enabled) << field;
    EXPECT_EQ(s.text(field), "") << field;
  }
  EXPECT_EQ(form->dataValue(layerRows[0].permeability), "0,03");
  EXPECT_EQ(form->dataValue(layerRows[0].density), "2500");
  EXPECT_EQ(form->dataValue(layerRows[0].increment), "2");
  // The typed board and the added boards take each value; the rows the construction lacks are
  // not shown.
  for (size_t row : {size_t{1}, kBoardRow}) {
    EXPECT_TRUE(s.at(layerRows[row].permeability).enabled);
    EXPECT_EQ(form->dataValue(layerRows[row].permeability), "");
  }
  for (size_t row : {2, 3, 4}) EXPECT_FALSE(s.at(layerRows[row].permeability).visible) << row;
  // An industrial building's φв is typed; a residential one's is the code's.
  EXPECT_TRUE(s.at(HumidityEdit).enabled);
  auto residential = opened();
  residential->takeConstruction(*thermal({{"PomCombo", "0"}}), ConstructionOrigin::OpenWindow);
  EXPECT_FALSE(residential->state().at(HumidityEdit).enabled);
  EXPECT_EQ(residential->state().text(HumidityEdit), "");
  EXPECT_EQ(residential->dataValue(HumidityEdit), "55");
  EXPECT_EQ(residential->state().at(ConstructionMemo).items.front(),
            "Конструкция — из открытого окна теплотехнического расчета, как оно заполнено "
            "сейчас.");
}

// Each typed value goes to its own layer: the report is the check of the record built by hand
// from the same values (μ 0,05 of the typed board and 0,3 of the added boards, a barrier's Rп
// and a membrane's Sd, each of its own size, so that two swapped change the figures).
TEST(MoistureForm, TheReportIsTheCheckOfTheRecordItsInputsMake) {
  const auto form = opened();
  MoistureConstructionInput in;
  in.thermal = thermal()->readInput();
  in.result = ComputeThermal(in.thermal);
  in.rows[1] = {0.05, 35, 25};
  in.board = {0.3, 150, 3};
  in.industrialHumidity = 60;
  in.vapourBarrier = {ThinLayerChoice::Source::Resistance, 0, 7.3, ""};
  in.membrane = {ThinLayerChoice::Source::Sd, 0, 15, ""};
  Messages messages;
  const MoistureData data = loadMoistureData(check::shippedDataFolders(), messages);
  const MoistureInput record = BuildMoistureInput(in, data);
  testing_support::expectReport(form->calculate(),
                                MoistureReportLines(record, ComputeMoisture(record), ","));

  // A table row of the thin layers, by its item: its row number, not its place in the file.
  act(*form, Barrier.list, "Полиэтиленовая пленка");
  EXPECT_FALSE(form->state().at(Barrier.value).enabled);
  in.vapourBarrier = {ThinLayerChoice::Source::Table, 14, 0, ""};
  const MoistureInput film = BuildMoistureInput(in, data);
  testing_support::expectReport(form->calculate(),
                                MoistureReportLines(film, ComputeMoisture(film), ","));
}

// Made unreadable each with a text of its own, then mended in the window's order: each press
// names the first field still broken, in the window's words.
TEST(MoistureForm, ReadsItsFieldsInTheWindowsOrder) {
  const std::vector<std::pair<std::string_view, std::string>> order = {
      {layerRows[1].permeability, "μ слоя 2 «Плита ПИР»"},
      {layerRows[1].density, "ρ слоя 2 «Плита ПИР»"},
      {layerRows[1].increment, "Δwср слоя 2 «Плита ПИР»"},
      {layerRows[kBoardRow].permeability, "μ слоя «утеплитель (тип Н2 или Н1)»"},
      {layerRows[kBoardRow].density, "ρ слоя «утеплитель (тип Н2 или Н1)»"},
      {layerRows[kBoardRow].increment, "Δwср слоя «утеплитель (тип Н2 или Н1)»"},
      {HumidityEdit, "Влажность внутреннего воздуха φв"},
      {Barrier.value, "Rп пароизоляции"},
      {Membrane.value, "Sd кровельной мембраны"},
  };
  auto form = opened();
  std::vector<std::string> typed;
  for (const auto& [field, label] : order) {
    typed.push_back(form->state().text(field));
    act(*form, field, "x" + std::string(field));
  }
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(failureOf(*form),
              order[i].second + ": «x" + std::string(order[i].first) + "» — не число.")
        << "after mending " << i << " fields";
    act(*form, order[i].first, typed[i]);
  }
  EXPECT_EQ(failureOf(*form), "no failure");
}

TEST(MoistureForm, RefusesInWordsThatNameWhatIsWrong) {
  const std::string unchecked = "Конструкцию теплотехнического расчета проверить нельзя: ";
  const struct {
    const char* what;
    std::vector<UserAction> thermal;  // on the tests' project's thermal window
    std::vector<UserAction> moisture;
    std::string refusal;
  } cases[] = {
      {"a city without vapour pressures",
       {{"RegionCombo", "Севастополь"}},
       {},
       "Для г. Севастополь нет среднемесячных парциальных давлений водяного пара "
       "(СП 131.13330.2020, таблица 7.1): проверку защиты от переувлажнения выполнить нельзя без "
       "данных территориального органа гидрометеослужбы."},
      {"no layer in the thermal window",
       {{"MatCombo1", "0"}, {"MatCombo2", "0"}},
       {},
       unchecked + "в окне теплотехнического расчета не выбран ни один слой покрытия."},
      {"a thermal window that does not read",
       {{"dEdit2", "3O"}},
       {},
       unchecked + "'3O' is not a valid floating point value."},
      {"an industrial building's humidity left out",
       {},
       {{"HumidityEdit", ""}},
       "Для производственного здания укажите расчетную относительную влажность внутреннего "
       "воздуха: СП 50.13330.2012 ее не устанавливает."},
      {"humidity over 100 %",
       {},
       {{"HumidityEdit", "100,5"}},
       "Относительная влажность внутреннего воздуха должна быть от 1 до 100 %."},
      {"humidity below 1 %",
       {},
       {{"HumidityEdit", "0,5"}},
       "Относительная влажность внутреннего воздуха должна быть от 1 до 100 %."},
      {"a typed layer without μ",
       {},
       {{"MuEdit2", " "}},
       "Не задана паропроницаемость μ: слой 2 «Плита ПИР». Укажите ее, мг/(м·ч·Па), по "
       "документации на материал; программа ее не подставляет."},
      // The barrier lies under the layer of the greatest resistance: the added boards.
      {"a negative barrier",
       {},
       {{"BarrierEdit", "-0,1"}},
       "Сопротивление паропроницанию (слой 3 «Пароизоляция») не может быть отрицательным."},
      {"a negative Sd",
       {},
       {{"MembraneEdit", "-1"}},
       "Кровельная мембрана: эквивалентная толщина воздуха Sd не может быть отрицательной."},
      {"a typed resistance left out",
       {},
       {{"BarrierEdit", ""}},
       "Укажите Rп пароизоляции, м²·ч·Па/мг."},
      {"a density of nothing",
       {},
       {{"RhoEdit6", "0"}},
       "Значение ρ слоя «утеплитель (тип Н2 или Н1)» должно быть больше нуля."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = opened();
    if (!c.thermal.empty())
      form->takeConstruction(*thermal(c.thermal), ConstructionOrigin::OpenWindow);
    for (const UserAction& a : c.moisture) act(*form, a.control, a.value);
    EXPECT_EQ(failureOf(*form), c.refusal);
  }
  MoistureForm none(",");
  Messages messages;
  none.create(check::shippedDataFolders(), messages);
  EXPECT_EQ(failureOf(none),
            "Нет конструкции для проверки: влагозащита проверяется для конструкции "
            "теплотехнического расчета того же проекта.");
}

// A value typed for one material is never lent to another: a row that now holds another
// material, or none, asks again; a thicker board of the same material keeps it.
TEST(MoistureForm, ATypedValueStaysWithItsMaterial) {
  auto form = opened();
  form->takeConstruction(*thermal({{"dEdit2", "40"}}), ConstructionOrigin::OpenWindow);
  EXPECT_EQ(form->state().text(layerRows[1].permeability), "0,05");
  form->takeConstruction(*thermal({{"NameEdit2", "Плита XPS"}}), ConstructionOrigin::OpenWindow);
  EXPECT_EQ(form->state().text(layerRows[1].permeability), "");
  EXPECT_EQ(form->state().text(layerRows[1].density), "");
  EXPECT_EQ(failureOf(*form),
            "Не задана паропроницаемость μ: слой 2 «Плита XPS». Укажите ее, мг/(м·ч·Па), по "
            "документации на материал; программа ее не подставляет.");
  // Taken away and back: the row asks again too.
  act(*form, layerRows[1].permeability, "0,01");
  form->takeConstruction(*thermal({{"MatCombo2", "0"}, {"dEdit1", "400"}}),
                         ConstructionOrigin::OpenWindow);
  form->takeConstruction(*thermal({{"NameEdit2", "Плита XPS"}}), ConstructionOrigin::OpenWindow);
  EXPECT_EQ(form->state().text(layerRows[1].permeability), "");
}

// What a construction that does not read leaves: the rows as they were, so that a value typed
// meanwhile waits for the construction to read again.
TEST(MoistureForm, AConstructionThatDoesNotReadKeepsTheRows) {
  auto form = opened();
  form->takeConstruction(*thermal({{"dEdit2", "x"}}), ConstructionOrigin::SavedInProject);
  EXPECT_EQ(form->state().at(ConstructionMemo).items,
            (std::vector<std::string>{
                "Конструкция — из теплотехнического расчета, сохраненного в проекте (его окно "
                "закрыто).",
                "Конструкцию теплотехнического расчета проверить нельзя: 'x' is not a valid "
                "floating point value."}));
  EXPECT_EQ(form->state().text(layerRows[1].permeability), "0,05");
  EXPECT_TRUE(form->state().at(layerRows[1].permeability).visible);
  form->takeConstruction(*thermal(), ConstructionOrigin::SavedInProject);
  EXPECT_EQ(failureOf(*form), "no failure");
}

}  // namespace
}  // namespace roofcalc
