/*
 * These tests drive runCli with an argument list, the folders of a data directory, a decimal
 * separator and a CliOutput that collects stdout and stderr text. They check the exit status (kOk,
 * kCalculationFailed or kUsageError) and the exact text each stream receives. Each test writes the
 * data files it needs before running, and the files stay for every later run in the same test. A
 * missing file shows up as messages on stderr rather than as a crash.
 */
#include "cli/cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/text_encoding.h"
#include "support/data_dir.h"

namespace roofcalc::cli {
namespace {

namespace fs = std::filesystem;

// Runs each test on a fresh data folder of its own: two runs of this program at once must not
// share or delete it.
class CliTest : public testing::Test {
 protected:
  // Writes into the fixture's own folder, so a file written once is read by each later run of the
  // same test until it is removed.
  void writeFile(const char* name, const std::string& bytes) { dir_.write(name, bytes); }
  // Clears out_ before each run, so every check sees only the latest run's streams; the separator
  // is always "," here, and the point-separator test calls runCli itself to pass ".".
  int run(std::vector<std::string> args) {
    out_ = {};
    return runCli(args, dir_.folders(), ",", out_);
  }
  // kEmpty starts the folder with no data files, so each test controls exactly which files exist.
  check::DataDir dir_{check::DataDir::kEmpty};
  CliOutput out_;
};

// With two wind records the report names III, the second one; the --state test shows the region
// list at index 1 for the same file.
TEST_F(CliTest, FastenerPrintsTheReportOfTheSecondRegion) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  EXPECT_EQ(run({"fastener"}), kOk);
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(out_.out.find("Регион:  III\n"), std::string::npos);
  EXPECT_NE(out_.out.find("Потребуется всего крепежа - 5671 шт.\n"), std::string::npos);
  // The whole report is exactly 36 lines, so an added or lost line fails here even when the
  // searched lines are intact.
  EXPECT_EQ(std::count(out_.out.begin(), out_.out.end(), '\n'), 36);
}

TEST_F(CliTest, ActionsApplyInOrderAsTheUserWould) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  // Actions apply left to right, each to the window as left by the ones before it.
  EXPECT_EQ(run({"fastener", "RadioGroup2=1", "Edit1=2,5", "RadioButton3=1"}), kOk);
  EXPECT_NE(out_.out.find("Прочность кровельной мембраны: 2,5 МПа\n"), std::string::npos);
  EXPECT_NE(out_.out.find("k - 0,475\n"), std::string::npos);
}

TEST_F(CliTest, CalculationFailureGoesToStderrWithStatusOne) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  // Emptying Edit3 makes the calculation throw: its message goes to stderr and nothing of the
  // report reaches stdout.
  EXPECT_EQ(run({"fastener", "Edit3="}), kCalculationFailed);
  EXPECT_EQ(out_.out, "");
  EXPECT_EQ(out_.err, "'' is not a valid floating point value.\n");
}

TEST_F(CliTest, MissingFileIsReportedAndTheCalculationRefuses) {
  // With no wind.txt, stderr gets two lines: the notice given while the window opens, then the
  // calculation's refusal.
  EXPECT_EQ(run({"fastener"}), kCalculationFailed);
  EXPECT_EQ(out_.err,
            "Не найден файл региональных параметров\n"
            "Нет данных о ветровых районах: файл wind.txt не найден или пуст.\n");
}

// A mistyped command line is answered in the program's language, with the line to retype it
// when the mistake is in its shape rather than in a control's value.
TEST_F(CliTest, UsageErrorsSayExactlyWhatIsWrong) {
  // All three data files exist, so no window prints a missing-file notice and each expected stderr
  // can be compared exactly.
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  writeFile("klimat.txt", "Город  0 -25,3 205 -2,2\r\n");
  writeFile("materials.txt", "Бетон\r\n0,7 0,8 2400\r\n");
  const std::string usage =
      "Использование: roofcalc-cli CALC [NAME=VALUE ...] [--state] [--encoding=utf-8|cp1251]\n"
      "CALC — один из расчетов: fastener membrane thermal insulation vapour\n"
      "Подробнее: roofcalc-cli --help\n";
  // Pairs each argument list with its exact stderr; errors in the shape of the command line end
  // with the usage text, errors in a control's value do not.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{}, "roofcalc-cli: не указан расчет\n" + usage},
      {{"--state"}, "roofcalc-cli: не указан расчет\n" + usage},
      {{"roof"}, "roofcalc-cli: неизвестный расчет «roof»\n" + usage},
      {{"Fastener"}, "roofcalc-cli: неизвестный расчет «Fastener»\n" + usage},
      {{"batch", "fastener"},
       "roofcalc-cli: batch читает расчеты из stdin и не принимает других аргументов\n" + usage},
      {{"fastener", "--verbose"}, "roofcalc-cli: неизвестный параметр «--verbose»\n" + usage},
      {{"--encoding=koi8-r", "fastener"},
       "roofcalc-cli: неизвестный параметр «--encoding=koi8-r»\n" + usage},
      {{"fastener", "Edit1"}, "roofcalc-cli: ожидается NAME=VALUE, а не «Edit1»\n" + usage},
      {{"fastener", "=5"}, "roofcalc-cli: ожидается NAME=VALUE, а не «=5»\n" + usage},
      // A calculation of the project alone has nothing to check without one.
      {{"moisture"},
       "roofcalc-cli: расчет «moisture» выполняется только в проекте: укажите --project FILE\n" +
           usage},
      {{"moisture", "HumidityEdit=60", "--state"},
       "roofcalc-cli: расчет «moisture» выполняется только в проекте: укажите --project FILE\n" +
           usage},
      {{"fastener", "Nope=1"}, "roofcalc-cli: в окне нет элемента «Nope»\n"},
      {{"fastener", "Memo1=x"}, "roofcalc-cli: в окне нет элемента «Memo1»\n"},
      {{"fastener", "RegionComboBox=2"},
       "roofcalc-cli: в списке «RegionComboBox» нет пункта «2»: номера от 0 до 1\n"},
      {{"fastener", "RegionComboBox=-1"},
       "roofcalc-cli: в списке «RegionComboBox» нет пункта «-1»: номера от 0 до 1\n"},
      {{"fastener", "RegionComboBox=x"},
       "roofcalc-cli: в списке «RegionComboBox» нет пункта «x»: номера от 0 до 1\n"},
      {{"fastener", "RadioGroup2=1 "},
       "roofcalc-cli: в списке «RadioGroup2» нет пункта «1 »: номера от 0 до 1\n"},
      {{"fastener", "RadioButton2=0"},
       "roofcalc-cli: переключатель «RadioButton2» выбирается значением 1\n"},
      {{"thermal", "lamEdit3=0,5"}, "roofcalc-cli: элемент «lamEdit3» недоступен\n"},
      {{"thermal", "NameEdit1=x"}, "roofcalc-cli: элемент «NameEdit1» скрыт\n"},
      // The first mistake is the one reported.
      {{"fastener", "Nope=1", "RegionComboBox=9"}, "roofcalc-cli: в окне нет элемента «Nope»\n"},
  };
  // Every case must exit with kUsageError and leave stdout empty.
  for (const auto& c : cases) {
    std::string line;
    // Rebuilds the command line so that a failing case names itself in the output.
    for (const auto& a : c.args) line += " " + a;
    EXPECT_EQ(run(c.args), kUsageError) << line;
    EXPECT_EQ(out_.err, c.err) << line;
    EXPECT_EQ(out_.out, "") << line;
  }

  // A list that the missing data file left empty has no item to pick.
  fs::remove(dir_.path() / "wind.txt");
  // ends_with is used because the missing-file notice for wind.txt comes first on stderr.
  EXPECT_EQ(run({"fastener", "RegionComboBox=0"}), kUsageError);
  EXPECT_TRUE(
      out_.err.ends_with("roofcalc-cli: список «RegionComboBox» пуст, выбрать «0» нельзя\n"))
      << out_.err;

  // A console in code page 1251 reads the message too, wherever the option stands.
  EXPECT_EQ(run({"roof", "--encoding=cp1251"}), kUsageError);
  // The option stands after the unknown calculation, yet the error is still converted to code page
  // 1251.
  EXPECT_EQ(out_.err, utf8ToCp1251("roofcalc-cli: неизвестный расчет «roof»\n" + usage));
}

// Help and version exit with kOk and write only to stdout.
TEST_F(CliTest, HelpAndVersionGoToStdout) {
  EXPECT_EQ(run({"--help"}), kOk);
  EXPECT_EQ(out_.err, "");
  EXPECT_TRUE(out_.out.starts_with(
      "Использование: roofcalc-cli CALC [NAME=VALUE ...] [--state] [--encoding=utf-8|cp1251]\n"));
  for (const char* name : {"fastener", "membrane", "thermal", "insulation", "vapour", "--state",
                           "--encoding=", "--version"})
    EXPECT_NE(out_.out.find(std::string("\n  ") + name), std::string::npos) << name;
  const std::string help = out_.out;
  // -h also prints the help, and help is answered before the unknown control Nope is checked.
  EXPECT_EQ(run({"fastener", "Nope=1", "-h"}), kOk);  // help wins over what it would refuse
  EXPECT_EQ(out_.out, help);

  EXPECT_EQ(run({"--version"}), kOk);
  EXPECT_EQ(out_.out, "roofcalc-cli " ROOFCALC_PROJECT_VERSION "\n");
  EXPECT_EQ(out_.err, "");
  // --version is answered even with an unknown option after it.
  EXPECT_EQ(run({"thermal", "--version", "--bogus"}), kOk);
  EXPECT_EQ(out_.out, "roofcalc-cli " ROOFCALC_PROJECT_VERSION "\n");
}

TEST_F(CliTest, StateShowsControlsAfterTheActions) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  // --state prints each control as JSON after the actions have run; Edit7 shows a value that was
  // never typed.
  EXPECT_EQ(run({"fastener", "Edit2=42", "--state"}), kOk);
  EXPECT_NE(out_.out.find("\"Edit2\": {\"kind\": \"edit\", \"text\": \"42\", \"enabled\": true"),
            std::string::npos);
  EXPECT_NE(out_.out.find("\"RegionComboBox\": {\"kind\": \"combobox\", \"items\": [\"Ia\", "
                          "\"III\"], \"index\": 1, \"text\": \"III\""),
            std::string::npos);
  EXPECT_NE(out_.out.find("\"Edit7\": {\"kind\": \"edit\", \"text\": \"1,2\""), std::string::npos);
}

TEST_F(CliTest, Cp1251Output) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  EXPECT_EQ(run({"fastener", "--encoding=cp1251"}), kOk);
  // rfind with position 0 tests for a prefix: the report begins with these bytes in code page
  // 1251.
  EXPECT_EQ(out_.out.rfind("\xD0\xC0\xD1\xD7\xC5\xD2 ", 0), 0u);  // "РАСЧЕТ "
}

TEST_F(CliTest, MembranePicksRollWidthsAndPrintsTheWholeReport) {
  // The membrane calculation reads no data file, so the empty folder leaves stderr empty.
  EXPECT_EQ(run({"membrane", "Membrana1ComboBox=1", "Edit9=2,5"}), kOk);
  EXPECT_EQ(out_.err, "");  // no data file to look for
  EXPECT_EQ(std::count(out_.out.begin(), out_.out.end(), '\n'), 43);
  EXPECT_NE(out_.out.find("\nШирина : 1,5 м\n"), std::string::npos);
  EXPECT_NE(out_.out.find("\nSf - 3,75 м2\n"), std::string::npos);
  // The width list holds three entries and starts at index 0.
  EXPECT_EQ(run({"membrane", "--state"}), kOk);
  EXPECT_NE(out_.out.find("\"Membrana2ComboBox\": {\"kind\": \"combobox\", \"items\": "
                          "[\"1.0 м\", \"1.5 м\", \"2.0 м\"], \"index\": 0"),
            std::string::npos);
}

TEST_F(CliTest, InsulationPrintsTheDefaultReport) {
  // Edit3=0 still gives a full report of 26 lines.
  EXPECT_EQ(run({"insulation", "Edit3=0"}), kOk);
  EXPECT_EQ(std::count(out_.out.begin(), out_.out.end(), '\n'), 26);
  EXPECT_TRUE(out_.out.ends_with("\nНеобходимый объем плит ТАЛВИРОН - 313 м3\n"));
}

TEST_F(CliTest, VapourBarrierFaultGoesToStderr) {
  EXPECT_EQ(run({"vapour"}), kOk);
  EXPECT_TRUE(out_.out.ends_with("\nИтого пароизоляции - 5306 м2\n"));
  // Edit11=0 makes the vapour calculation divide by zero, so it fails with status
  // kCalculationFailed and stdout stays empty.
  EXPECT_EQ(run({"vapour", "Edit11=0"}), kCalculationFailed);
  EXPECT_EQ(out_.out, "");
  EXPECT_EQ(out_.err, "Floating point division by zero.\n");
}

TEST_F(CliTest, ThermalComputesWithTheRowsAUserSets) {
  // Two cities, the second in zone 1, so that RegionCombo=1 below picks a zone-1 city.
  writeFile("klimat.txt", "Город  0 -25,3 205 -2,2\r\nСевер  1 -40 250 -8\r\n");
  writeFile("materials.txt", "Бетон\r\n0,7 0,8 2400\r\n");
  // Picking index 1 of row 3's list is what makes lamEdit3 accept a value; without that pick the
  // run below refuses the same action.
  EXPECT_EQ(run({"thermal", "MatCombo3=1", "lamEdit3=0,7", "dEdit3=250"}), kOk);
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(out_.out.find("\nГСОП = 4552\n"), std::string::npos);
  EXPECT_NE(out_.out.find("\nТребуется: 80 мм\n"), std::string::npos);

  // The city's zone picks the catalogue conductivity.
  EXPECT_EQ(run({"thermal", "MatCombo1=2", "RegionCombo=1", "--state"}), kOk);
  EXPECT_NE(
      out_.out.find("\"lamEdit1\": {\"kind\": \"edit\", \"text\": \"0,8\", \"enabled\": false"),
      std::string::npos);

  // The conductivity field is typed into only after "Пользовательский" is picked.
  EXPECT_EQ(run({"thermal", "lamEdit3=0,5"}), kUsageError);
  EXPECT_EQ(run({"thermal", "NameEdit1=x"}), kUsageError);
  // The list holds the two fixed entries and one material, so index 3 does not exist.
  EXPECT_EQ(run({"thermal", "MatCombo3=3"}), kUsageError);

  // Row 2 picked at index 1 with no conductivity typed into lamEdit2 makes the calculation divide
  // by zero.
  EXPECT_EQ(run({"thermal", "MatCombo2=1"}), kCalculationFailed);
  EXPECT_EQ(out_.err, "Floating point division by zero.\n");
}

TEST_F(CliTest, ThermalWithoutDataFilesRefuses) {
  // Without klimat.txt both the opening notice and the refusal reach stderr.
  EXPECT_EQ(run({"thermal"}), kCalculationFailed);
  EXPECT_EQ(out_.err,
            "Не найден файл климатических параметров\n"
            "Нет данных о городах: файл klimat.txt не найден или пуст.\n");
  // Once klimat.txt exists, the missing materials file only prints its notice and the report is
  // still produced.
  writeFile("klimat.txt", "Город  0 -25,3 205 -2,2\r\n");
  EXPECT_EQ(run({"thermal"}), kOk);
  EXPECT_EQ(out_.err, "Не найден файл материалов\n");
  EXPECT_NE(out_.out.find("\nТребуется: "), std::string::npos);
}

// JSON is UTF-8 by definition: the encoding option is for the report alone.
TEST_F(CliTest, StateIsUtf8WhateverTheEncoding) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  // Records the UTF-8 output once, so the runs below can compare against it byte for byte.
  EXPECT_EQ(run({"fastener", "--state"}), kOk);
  const std::string utf8 = out_.out;
  EXPECT_NE(utf8.find("\"Memo1\": {\"kind\": \"memo\", \"lines\": [\"нет ничего\"]"),
            std::string::npos)
      << utf8;
  // The option is matched whatever its letter case, and it may stand before or after --state.
  for (const char* encoding : {"--encoding=cp1251", "--encoding=CP1251", "--encoding=utf-8"}) {
    EXPECT_EQ(run({"fastener", encoding, "--state"}), kOk);
    EXPECT_EQ(out_.out, utf8) << encoding;
    EXPECT_EQ(run({"fastener", "--state", encoding}), kOk);
    EXPECT_EQ(out_.out, utf8) << encoding;
  }
}

// A field holds whatever was pasted or carried by a project file. --state stays UTF-8 and strict
// JSON: each control character comes back as itself, each byte that is not UTF-8 as U+FFFD.
TEST_F(CliTest, StateIsStrictJsonWhateverAFieldHolds) {
  // U+FFFD, the replacement character, written in UTF-8.
  const std::string kFffd = "\xEF\xBF\xBD";
  std::vector<std::pair<std::string, std::string>> typedAndRead = {
      {"\xff\xfe", kFffd + kFffd}, {"\xd0", kFffd}, {"36\xd0", "36" + kFffd}};
  // Every control character from 0 to 0x1F, NUL included, has to come back unchanged after JSON
  // escaping.
  for (int c = 0; c < 0x20; ++c)
    typedAndRead.emplace_back("3" + std::string(1, static_cast<char>(c)) + "6",
                              "3" + std::string(1, static_cast<char>(c)) + "6");
  for (const auto& [typed, read] : typedAndRead) {
    // ASSERT stops the loop at the first failing value and prints stderr with it.
    ASSERT_EQ(run({"fastener", "Edit2=" + typed, "--state"}), kOk) << out_.err;
    EXPECT_TRUE(isValidUtf8(out_.out)) << out_.out;
    nlohmann::json state;
    // Parsing with nlohmann::json proves the output is strict JSON, which a text search alone
    // would not.
    ASSERT_NO_THROW(state = nlohmann::json::parse(out_.out)) << out_.out;
    EXPECT_EQ(state.at("Edit2").at("text"), read);
    EXPECT_EQ(state.at("Edit7").at("text"), "1,2");  // the fields around it are whole
  }
}

// A record the reading passed over is told on stderr, once, and changes neither the report nor
// the exit status.
TEST_F(CliTest, SkippedRecordsAreToldOnStderr) {
  const std::string clean = "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n";
  writeFile("wind.txt", clean);
  ASSERT_EQ(run({"fastener"}), kOk);
  const std::string report = out_.out;
  EXPECT_EQ(out_.err, "");

  // A fourth record with two of its three fields is incomplete at the end of the file.
  writeFile("wind.txt", clean + "IV  0,48\r\n");
  EXPECT_EQ(run({"fastener"}), kOk);
  // The report is the same as with the clean file, and only stderr differs.
  EXPECT_EQ(out_.out, report);
  EXPECT_EQ(out_.err,
            "Не прочитаны и пропущены записи файлов данных:\n"
            "wind.txt, запись 3 (строка 3): неполная запись в конце файла (полей: 2 из 3).\n");
  // The skip notice comes first, then the calculation's own error.
  EXPECT_EQ(run({"fastener", "Edit3="}), kCalculationFailed);
  EXPECT_TRUE(out_.err.ends_with("(полей: 2 из 3).\n'' is not a valid floating point value.\n"));
}

// Under a point locale the comma-written data files read, and typed numbers take the point.
TEST_F(CliTest, CommaDataUnderAPointSeparator) {
  writeFile("wind.txt", "Ia  0,17 0,017\r\nIII  0,38 0,038\r\n");
  writeFile("klimat.txt", "Город  0 -25,3 205 -2,2\r\n");
  writeFile("materials.txt", "Бетон\r\n0,7 0,8 2400\r\n");
  out_ = {};
  // Under "." the typed 2.5 is read, and the report shows it with a point.
  EXPECT_EQ(runCli({"fastener", "RadioGroup2=1", "Edit1=2.5"}, dir_.folders(), ".", out_), kOk);
  EXPECT_EQ(out_.err, "");
  EXPECT_NE(out_.out.find("Прочность кровельной мембраны: 2.5 МПа\n"), std::string::npos);
  EXPECT_NE(out_.out.find("Потребуется всего крепежа - "), std::string::npos);
  out_ = {};
  EXPECT_EQ(runCli({"thermal", "MatCombo1=2", "dEdit1=250"}, dir_.folders(), ".", out_), kOk);
  EXPECT_EQ(out_.err, "");
  // The conductivity is printed as written in materials.txt, comma included, even under a point
  // separator.
  EXPECT_NE(out_.out.find("\nтеплопроводность:  0,7 Вт/м*°С\n"), std::string::npos);
  EXPECT_NE(out_.out.find("\nТребуется: "), std::string::npos);
}

}  // namespace
}  // namespace roofcalc::cli
