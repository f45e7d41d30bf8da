// roofcalc-cli with projects: --save keeps what else the file holds, --project brings a
// calculation back, "report" prints them all, a list is picked by its item's text, and a file
// that is not a project is left byte for byte as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calc/calculations.h"
#include "calc/moisture_form.h"
#include "cli/cli_run.h"
#include "project/project.h"
#include "support/data_dir.h"

namespace roofcalc::cli {
namespace {

namespace fs = std::filesystem;

using check::bytesOf;

class CliProjectTest : public testing::Test {
 protected:
  int run(std::vector<std::string> args, const std::string& separator = ",") {
    out_ = {};
    return runCli(args, data_.folders(), separator, out_);
  }
  std::string report(std::vector<std::string> args) {
    EXPECT_EQ(run(std::move(args)), kOk) << out_.err;
    return out_.out;
  }
  check::DataDir data_{check::DataDir::kShippedData};
  check::DataDir files_{check::DataDir::kEmpty};
  std::string file_ = (files_.path() / "склад.roof").string();
  CliOutput out_;
};

TEST_F(CliProjectTest, SavedInputsComeBackAndTheProjectPrintsWhole) {
  const std::vector<std::string> thermal = {"thermal",     "RegionCombo=3", "OgrCombo=1",
                                            "PomCombo=1",  "MatCombo1=2",   "dEdit1=200",
                                            "MatCombo2=1", "lamEdit2=0,76", "dEdit2=50"};
  const std::string thermalReport = report(thermal);
  const std::string fastenerReport = report({"fastener", "RegionComboBox=3", "Edit6=20"});

  // Saved in the reverse of the menu's order, into a file that does not exist yet.
  auto saving = thermal;
  saving.push_back("--save");
  saving.push_back(file_);
  EXPECT_EQ(report(saving), thermalReport);
  EXPECT_EQ(out_.err, "");
  EXPECT_EQ(report({"fastener", "RegionComboBox=3", "--save=" + file_, "Edit6=20"}),
            fastenerReport);

  // Nothing typed: the saved inputs alone give the same report; an action still applies after.
  EXPECT_EQ(report({"thermal", "--project", file_}), thermalReport);
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(report({"thermal", "--project", file_, "dEdit2=60"}), thermalReport);

  EXPECT_EQ(report({"report", file_}),
            std::string(calculations()[0].caption) + "\n" + fastenerReport + "\n" +
                findCalculation("thermal")->caption + "\n" + thermalReport);
  EXPECT_EQ(out_.err, "");

  EXPECT_EQ(run({"membrane", "--project", file_}), kCalculationFailed);
  EXPECT_EQ(out_.err, "roofcalc-cli: в проекте «" + file_ + "» нет расчета «membrane».\n");
}

TEST_F(CliProjectTest, SavingOneCalculationKeepsTheRestOfTheFile) {
  project::Project before;
  before.object = {"Склад", "Адрес", "Заказчик", "Проектировщик", "12.12.2026", "72",
                   "36",    "1,5",   "12",       "Казань"};
  auto form = findCalculation("vapour")->make(",");
  before.put(project::capture(*findCalculation("vapour"), *form, {"старый отчет"},
                              project::WindowPlace{5, 6, 700, 500}));
  ASSERT_EQ(project::saveProject(file_, before), "");

  EXPECT_EQ(run({"vapour", "Edit2=12", "--save", file_}), kOk);
  EXPECT_EQ(run({"insulation", "--save", file_}), kOk);
  const project::ReadResult after = project::read(file_);
  ASSERT_TRUE(after.project) << after.error;
  EXPECT_EQ(after.project->object, before.object);
  ASSERT_EQ(after.project->calculations.size(), 2u);
  EXPECT_EQ(after.project->calculations[0].name, "insulation");  // the menu's order
  const project::SavedCalculation& vapour = after.project->calculations[1];
  EXPECT_EQ(vapour.place, before.calculations[0].place);  // the command line has no window
  std::string saved;
  for (const auto& line : vapour.report) saved += line + "\n";
  EXPECT_EQ(saved, report({"vapour", "Edit2=12"}));
  EXPECT_NE(vapour.report, before.calculations[0].report);

  EXPECT_EQ(report({"report", file_}),
            "Данные объекта\nОбъект: Склад\nАдрес: Адрес\nЗаказчик: Заказчик\n"
            "Проектировщик: Проектировщик\nДата: 12.12.2026\nДлина кровли: 72\n"
            "Ширина кровли: 36\nУклон кровли: 1,5\nВысота здания: 12\nГород: Казань\n\n" +
                std::string(findCalculation("insulation")->caption) + "\n" +
                report({"insulation"}) + "\n" + findCalculation("vapour")->caption + "\n" +
                report({"vapour", "Edit2=12"}));
}

// A city gone from the data is named with the file, and nothing is computed for the city that
// is left in its place: the list has no pick, as the window says then.
TEST_F(CliProjectTest, ACityGoneFromTheDataIsRefusedByName) {
  EXPECT_EQ(run({"thermal", "RegionCombo=Казань", "MatCombo1=2", "--save", file_}), kOk);
  EXPECT_EQ(run({"fastener", "--save", file_}), kOk);
  data_.write("klimat.txt", "Город  0 -25,3 205 -2,2\r\n");
  const std::string named = "В окне «" + std::string(findCalculation("thermal")->caption) +
                            "» не восстановлено: в списке «RegionCombo» нет пункта «Казань» (его "
                            "нет в файле klimat.txt), в списке ничего не выбрано.\n";
  EXPECT_EQ(run({"thermal", "--project", file_}), kCalculationFailed);
  EXPECT_EQ(out_.out, "");
  EXPECT_EQ(out_.err, named + "Выберите местонахождение.\n");
  // The report of the whole project prints the rest and fails.
  EXPECT_EQ(run({"report", file_}), kCalculationFailed);
  EXPECT_EQ(out_.err,
            named + findCalculation("thermal")->caption + ": Выберите местонахождение.\n");
  EXPECT_NE(out_.out.find(report({"fastener"})), std::string::npos);
  // A city the user picks after the project is computed for.
  EXPECT_EQ(run({"thermal", "--project", file_, "RegionCombo=Город"}), kOk);
}

// The five reports of the shipped example, with the numbers written with either separator.
TEST_F(CliProjectTest, TheExampleMeansTheSameUnderEitherSeparator) {
  const std::string example = ROOFCALC_SHARE_DIR "/examples/warehouse-kazan.roof";
  auto separatorsAside = [](std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
  };
  ASSERT_EQ(run({"report", example}, ","), kOk) << out_.err;
  const std::string comma = out_.out;
  EXPECT_EQ(run({"report", example}, "."), kOk) << out_.err;
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(out_.out, comma);  // "Уклон кровли: 1.5", "k - 0.69", ...
  EXPECT_EQ(separatorsAside(out_.out), separatorsAside(comma));
  // The moisture check is not saved in the example: it checks the example's thermal
  // construction with what the data lack typed (the humidity of its industrial building, the
  // added boards' μ, ρ and Δw) and a membrane's Sd.
  auto typed = [](const Calculation& calc, const std::string& sep) {
    std::vector<std::string> args{calc.name, "--project",
                                  ROOFCALC_SHARE_DIR "/examples/warehouse-kazan.roof"};
    if (calc.menu.place == MenuPlace::ProjectOnly)
      args.insert(args.end(), {"HumidityEdit=60", "MuEdit6=0" + sep + "3", "RhoEdit6=150",
                               "DwEdit6=3", "MembraneCombo=" + std::string(MoistureForm::kTypedSd),
                               "MembraneEdit=12" + sep + "5"});
    return args;
  };
  for (const Calculation& calc : calculations()) {
    SCOPED_TRACE(calc.name);
    ASSERT_EQ(run(typed(calc, "."), "."), kOk) << out_.err;
    const std::string point = out_.out;
    ASSERT_EQ(run(typed(calc, ","), ","), kOk) << out_.err;
    EXPECT_EQ(separatorsAside(point), separatorsAside(out_.out));
  }
}

// The moisture check of the shipped example's roof: the construction is the project's thermal
// calculation as it is saved now, the check's own inputs are saved beside the others without
// touching a byte of them, and the project's report ends with it.
TEST_F(CliProjectTest, TheMoistureCheckTakesTheProjectsThermalConstruction) {
  // The example as it was before its check was made: the check's entry cut from its end.
  const std::string shipped = bytesOf(ROOFCALC_SHARE_DIR "/examples/warehouse-kazan.roof");
  const size_t entry = shipped.find(",\n        \"moisture\": {");
  ASSERT_NE(entry, std::string::npos);
  const std::string example = shipped.substr(0, entry) + "\n    }\n}\n";
  std::ofstream(file_, std::ios::binary) << example;
  const std::string before = report({"report", file_});
  const std::vector<std::string> inputs = {"moisture",
                                           "--project",
                                           file_,
                                           "HumidityEdit=60",
                                           "MuEdit6=0,3",
                                           "RhoEdit6=150",
                                           "DwEdit6=3",
                                           "MembraneCombo=" + std::string(MoistureForm::kTypedSd),
                                           "MembraneEdit=15",
                                           "--save",
                                           file_};
  // Nothing typed for the humidity: the check takes the object's (50 % for its industrial
  // building), as the window opened in the project does; typed, the typed value holds.
  std::vector<std::string> untyped = inputs;
  std::erase(untyped, "HumidityEdit=60");
  untyped.resize(untyped.size() - 2);  // no --save
  const std::string fromObject = report(untyped);
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(fromObject.find("\nВнутренний воздух: tв = 16 °С, φв = 50 %"), std::string::npos)
      << fromObject;
  const std::string checked = report(inputs);
  EXPECT_EQ(out_.err, "");
  std::vector<std::string> lines;
  for (size_t at = 0; at < checked.size();) {
    const size_t end = checked.find('\n', at);
    lines.push_back(checked.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[0], "ПРОВЕРКА ЗАЩИТЫ ОТ ПЕРЕУВЛАЖНЕНИЯ");
  EXPECT_EQ(lines[4], "Район строительства: г. Казань");
  EXPECT_TRUE(lines[5].starts_with("Внутренний воздух: tв = 16 °С, φв = 60 %")) << lines[5];
  EXPECT_TRUE(lines[7].starts_with("1. Железобетон (2500): δ = 220 мм")) << lines[7];
  EXPECT_TRUE(lines[9].starts_with("2. Раствор цементно-песчаный (1800): δ = 40 мм")) << lines[9];
  EXPECT_TRUE(
      lines[11].starts_with("3. утеплитель (тип Н2 или Н1): δ = 80 мм, λ = 0,032 "
                            "Вт/(м·°С), μ = 0,3 мг/(м·ч·Па)"))
      << lines[11];
  EXPECT_TRUE(lines[12].starts_with("4. Кровельная мембрана: Rп = 20,833")) << lines[12];

  // Saved: the example's bytes stay as they were, the check follows them.
  const std::string saved = bytesOf(file_);
  const std::string closing = "\n    }\n}\n";
  ASSERT_TRUE(example.ends_with(closing));
  EXPECT_TRUE(saved.starts_with(example.substr(0, example.size() - closing.size()) +
                                ",\n        \"moisture\": {"));
  EXPECT_EQ(report({"moisture", "--project", file_}), checked);
  EXPECT_EQ(report({"report", file_}), before + "\nВлагозащита покрытия\n" + checked);

  // A thicker screed saved in the thermal calculation is what the next check checks.
  report({"thermal", "--project", file_, "dEdit2=60", "--save", file_});
  EXPECT_NE(report({"moisture", "--project", file_})
                .find("2. Раствор цементно-песчаный (1800): "
                      "δ = 60 мм"),
            std::string::npos);

  // A project without a thermal calculation has no construction to check.
  const std::string other = (files_.path() / "кровля.roof").string();
  report({"fastener", "--save", other});
  EXPECT_EQ(run({"moisture", "--project", other}), kCalculationFailed);
  EXPECT_EQ(out_.err,
            "В проекте нет теплотехнического расчета: откройте окно «Теплотехнический расчет "
            "толщины плит ТАЛВИРОН», задайте город и слои покрытия.\n");
  EXPECT_EQ(out_.out, "");
}

// A save under the point into a file written with the comma: one separator for the whole
// file, stated in it, so that the calculation already there still reads.
TEST_F(CliProjectTest, ASaveUnderAnotherSeparatorRewritesTheWholeFile) {
  ASSERT_EQ(run({"fastener", "Edit5=2,5", "--save", file_}, ","), kOk) << out_.err;
  const std::string fastener = out_.out;
  ASSERT_EQ(run({"membrane", "Edit11=1.25", "--save", file_}, "."), kOk) << out_.err;
  const project::ReadResult read = project::read(file_);
  ASSERT_TRUE(read.project) << read.error;
  EXPECT_EQ(read.project->decimalSeparator, ".");
  auto edit = [&](const char* calc, const char* name) {
    for (const auto& [control, text] : read.project->find(calc)->edits)
      if (control == name) return text;
    return std::string("?");
  };
  EXPECT_EQ(edit("fastener", "Edit5"), "2.5");
  EXPECT_EQ(edit("membrane", "Edit11"), "1.25");
  EXPECT_EQ(run({"fastener", "--project", file_}, ","), kOk) << out_.err;
  EXPECT_EQ(out_.out, fastener);
}

TEST_F(CliProjectTest, AFileThatIsNotAProjectIsRefusedAndLeftAsItWas) {
  const std::string damaged = "{\"format\": \"roofcalc-project\", \"version\": 1, \"calc";
  std::ofstream(file_, std::ios::binary) << damaged;
  const std::string reason = "Не удалось открыть проект «" + file_ +
                             "»: файл поврежден или обрезан (ошибка JSON у байта 51).";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"insulation", "--save", file_}, "roofcalc-cli: " + reason + " Файл не изменен.\n"},
      {{"insulation", "--project", file_}, "roofcalc-cli: " + reason + "\n"},
      {{"report", file_}, "roofcalc-cli: " + reason + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(run(c.args), kCalculationFailed);
    EXPECT_EQ(out_.out, "");
    EXPECT_EQ(out_.err, c.err);
    EXPECT_EQ(bytesOf(file_), damaged);
  }
  // A folder in place of the file is refused the same way.
  EXPECT_EQ(run({"insulation", "--save", files_.path().string()}), kCalculationFailed);
  EXPECT_NE(out_.err.find("это папка, а не файл"), std::string::npos) << out_.err;
}

TEST_F(CliProjectTest, ProjectOptionsMisusedAreUsageErrors) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"thermal", "--project"},
                                             {"thermal", "--save="},
                                             {"report"},
                                             {"report", file_, "x"},
                                             {"report", file_, "--state"},
                                             {"thermal", "--state", "--save", file_}}) {
    SCOPED_TRACE(args.back());
    EXPECT_EQ(run(args), kUsageError);
    EXPECT_FALSE(fs::exists(file_));
  }
}

// What the desktop program saved of a window, which the command line has no say in: its place
// and whether it was open. A closed window stays closed when its calculation is saved again,
// and an open one open.
TEST_F(CliProjectTest, SavingKeepsWhetherTheWindowWasOpen) {
  project::Project before;
  for (const char* name : {"insulation", "vapour"}) {
    auto form = findCalculation(name)->make(",");
    project::SavedCalculation saved =
        project::capture(*findCalculation(name), *form, {}, project::WindowPlace{7, 8, 600, 400});
    saved.open = std::string(name) == "vapour";
    before.put(std::move(saved));
  }
  ASSERT_EQ(project::saveProject(file_, before), "");
  EXPECT_EQ(run({"insulation", "Edit3=4", "--save", file_}), kOk) << out_.err;
  EXPECT_EQ(run({"vapour", "Edit2=14", "--save", file_}), kOk) << out_.err;
  const project::ReadResult after = project::read(file_);
  ASSERT_TRUE(after.project) << after.error;
  EXPECT_FALSE(after.project->find("insulation")->open);
  EXPECT_TRUE(after.project->find("vapour")->open);
  EXPECT_EQ(after.project->find("insulation")->place, (project::WindowPlace{7, 8, 600, 400}));
}

// A link that leads to a file not made yet is a new project, made where the link points.
TEST_F(CliProjectTest, ASaveThroughALinkToNoFileYetMakesTheFile) {
  fs::create_directory(files_.path() / "проекты");
  fs::create_symlink("проекты/новый.roof", file_);
  EXPECT_EQ(run({"vapour", "Edit2=14", "--save", file_}), kOk) << out_.err;
  EXPECT_EQ(out_.err, "");
  EXPECT_TRUE(fs::is_symlink(file_));
  const project::ReadResult saved = project::read(files_.path() / "проекты" / "новый.roof");
  ASSERT_TRUE(saved.project) << saved.error;
  EXPECT_TRUE(saved.project->find("vapour"));
}

TEST_F(CliProjectTest, AListIsPickedByItsItemText) {
  EXPECT_EQ(report({"fastener", "RegionComboBox=III"}), report({"fastener", "RegionComboBox=3"}));
  auto thermal = findCalculation("thermal")->make(",");
  Messages messages;
  thermal->create(data_.folders(), messages);
  const auto& cities = thermal->state().at("RegionCombo").items;
  const auto kazan = std::find(cities.begin(), cities.end(), "Казань");
  ASSERT_NE(kazan, cities.end());
  EXPECT_EQ(report({"thermal", "RegionCombo=Казань", "MatCombo1=Пользовательский", "lamEdit1=0,5"}),
            report({"thermal", "RegionCombo=" + std::to_string(kazan - cities.begin()),
                    "MatCombo1=1", "lamEdit1=0,5"}));
  EXPECT_EQ(run({"fastener", "RegionComboBox=Марс"}), kUsageError);
}

}  // namespace
}  // namespace roofcalc::cli
