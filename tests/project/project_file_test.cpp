// The project file: every window's inputs come back as they were saved, a file that is not a
// project is refused with a message that says which and why, and a save that fails at any
// step leaves the previous file as it was.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calc/calculations.h"
#include "calc/moisture_form.h"
#include "files/file_writer.h"
#include "frame/calc_error.h"
#include "frame/user_action.h"
#include "project/object_defaults.h"
#include "project/project.h"
#include "support/data_dir.h"
#include "support/moisture_project.h"

namespace roofcalc::project {
namespace {

namespace fs = std::filesystem;

using check::bytesOf;
using files::fileNameFor;
using files::FileWriter;
using files::SaveLock;

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> folderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Each window with inputs away from its defaults, touching every kind of control it has.
struct Filled {
  const char* calc;
  std::vector<UserAction> actions;
};
const std::vector<Filled>& filledWindows() {
  static const std::vector<Filled> windows = {
      {"fastener",
       {{"RegionComboBox", "3"},
        {"Edit6", "20"},
        {"RadioButton3", "1"},
        {"RadioGroup2", "1"},
        {"Edit1", "2,5"},
        {"Membrana1ComboBox", "0"}}},
      {"membrane", {{"Edit2", "40"}, {"Edit4", "120"}, {"Edit9", "0"}, {"Membrana2ComboBox", "1"}}},
      {"thermal",
       {{"RegionCombo", "3"},
        {"OgrCombo", "1"},
        {"PomCombo", "1"},
        {"MatCombo1", "2"},
        {"dEdit1", "200"},
        {"MatCombo2", "1"},
        {"NameEdit2", "Стяжка"},
        {"lamEdit2", "0,76"},
        {"dEdit2", "50"}}},
      {"insulation", {{"Edit6", "100"}, {"Edit3", "3"}}},
      {"vapour", {{"Edit2", "12"}, {"Edit4", "60"}}},
      {"moisture",
       {{"BarrierCombo", "Полиэтиленовая пленка"},
        {"MuEdit6", "0,45"},
        {"MembraneEdit", "3,6"},
        {"MembraneNameEdit", "ПВХ 1,5 мм"}}},
  };
  return windows;
}

std::unique_ptr<CalcForm> openWindow(const Calculation& calc, const DataFolders& folders) {
  auto form = calc.make(",");
  Messages messages;
  form->create(folders, messages);
  check::openInTestProject(*form);
  return form;
}

void expectSameControls(const FormState& restored, const FormState& saved) {
  for (const ControlState& was : saved.controls()) {
    SCOPED_TRACE(was.name);
    const ControlState& now = restored.at(was.name);
    EXPECT_EQ(now.text, was.text);
    EXPECT_EQ(now.index, was.index);
    EXPECT_EQ(now.checked, was.checked);
    EXPECT_EQ(now.items, was.items);
    EXPECT_EQ(now.enabled, was.enabled);
    EXPECT_EQ(now.visible, was.visible);
  }
}

TEST(ProjectFile, EveryWindowComesBackAsItWasSaved) {
  const DataFolders data = check::shippedDataFolders();
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "склад.roof";

  Project saved;
  saved.object = {"Склад",
                  "Казань, ул. Луковского, 1",
                  "ООО «Заказчик»",
                  "Иванов",
                  "12.12.2026",
                  "72",
                  "36",
                  "1,5",
                  "12",
                  "Казань"};
  std::vector<std::unique_ptr<CalcForm>> windows;
  int offset = 0;
  // Saved in the reverse of the menu's order: the file keeps the menu's.
  for (auto it = filledWindows().rbegin(); it != filledWindows().rend(); ++it) {
    const Calculation& calc = *findCalculation(it->calc);
    auto form = openWindow(calc, data);
    for (const UserAction& a : it->actions) ASSERT_EQ(applyUserAction(*form, a), "") << a.control;
    const ReportLines report = form->calculate();
    form->state().at(kReportMemo).items = report;  // what the window shows after "Расчет"
    offset += 30;
    saved.put(capture(calc, *form, report, WindowPlace{offset, offset + 5, 640, 480}));
    windows.push_back(std::move(form));
  }
  ASSERT_EQ(saveProject(file, saved), "");

  const ReadResult read = project::read(file);
  ASSERT_TRUE(read.project) << read.error;
  EXPECT_EQ(read.project->object, saved.object);
  ASSERT_EQ(read.project->calculations.size(), calculations().size());
  for (size_t i = 0; i < calculations().size(); ++i) {
    const Calculation& calc = calculations()[i];
    SCOPED_TRACE(calc.name);
    const SavedCalculation& back = read.project->calculations[i];
    EXPECT_EQ(back, *saved.find(calc.name));
    auto fresh = openWindow(calc, data);
    EXPECT_EQ(restore(*fresh, calc, back), "");
    const CalcForm& original = *windows[calculations().size() - 1 - i];
    expectSameControls(fresh->state(), original.state());
    EXPECT_EQ(fresh->calculate(), back.report);
  }
  // Written for people too: what it is first, indented, one field a line, the texts as they
  // are, the windows in the order of the menu.
  const std::string text = bytesOf(file);
  EXPECT_TRUE(text.starts_with(
      "{\n    \"format\": \"roofcalc-project\",\n    \"version\": 1,\n"
      "    \"decimalSeparator\": \",\",\n    \"object\": {\n        \"address\": "));
  EXPECT_LT(text.find("\"membrane\": {"), text.find("\"insulation\": {"));
  EXPECT_NE(text.find("\"RegionCombo\": {\n"), std::string::npos);
  EXPECT_NE(text.find("\"NameEdit2\": \"Стяжка\""), std::string::npos);
}

// A city that klimat.txt no longer lists is named in one message, with the file, and leaves the
// list with no pick, so that "Расчет" asks for one instead of computing for another city; the
// project saved again still holds it. A city that only moved is found at its new place; the
// other inputs come back either way.
TEST(ProjectFile, APickWhoseItemIsGoneIsNamedAndTheRestRestored) {
  const DataFolders data = check::shippedDataFolders();
  const Calculation& thermal = *findCalculation("thermal");
  auto form = openWindow(thermal, data);
  const std::vector<UserAction> actions = {
      {"RegionCombo", "3"}, {"OgrCombo", "1"}, {"MatCombo2", "1"}, {"lamEdit2", "0,76"}};
  for (const UserAction& a : actions) ASSERT_EQ(applyUserAction(*form, a), "");
  const SavedCalculation saved = capture(thermal, *form, {});
  const std::string city = form->state().selectedItem("RegionCombo");

  // klimat.txt: the first city moved to the end; the saved city removed.
  const std::string klimat = bytesOf(data.inOrder.front() / "klimat.txt");
  std::vector<std::string> lines;
  for (size_t at = 0; at < klimat.size();) {
    size_t end = klimat.find('\n', at);
    end = end == std::string::npos ? klimat.size() : end + 1;
    lines.push_back(klimat.substr(at, end - at));
    at = end;
  }
  check::DataDir moved(check::DataDir::kShippedData);
  std::string movedKlimat;
  for (size_t i = 1; i < lines.size(); ++i) movedKlimat += lines[i];
  moved.write("klimat.txt", movedKlimat + lines[0]);
  auto again = openWindow(thermal, moved.folders());
  EXPECT_EQ(restore(*again, thermal, saved), "");
  EXPECT_EQ(again->state().index("RegionCombo"), 2);
  EXPECT_EQ(again->state().selectedItem("RegionCombo"), city);

  check::DataDir gone(check::DataDir::kShippedData);
  std::string goneKlimat;
  for (size_t i = 0; i < lines.size(); ++i)
    if (i != 3) goneKlimat += lines[i];
  gone.write("klimat.txt", goneKlimat);
  auto without = openWindow(thermal, gone.folders());
  ASSERT_GE(without->state().index("RegionCombo"), 0);  // a city is picked when it opens
  EXPECT_EQ(restore(*without, thermal, saved),
            "В окне «" + std::string(thermal.caption) +
                "» не восстановлено: в списке «RegionCombo» нет пункта «" + city +
                "» (его нет в файле klimat.txt), в списке ничего не выбрано.");
  EXPECT_EQ(without->state().index("RegionCombo"), -1);
  EXPECT_EQ(without->state().index("OgrCombo"), 1);
  EXPECT_EQ(without->state().text("lamEdit2"), "0,76");
  try {
    without->calculate();
    ADD_FAILURE() << "computed without a city";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Выберите местонахождение.");
  }
  EXPECT_EQ(capture(thermal, *without, {}).picks.front(),
            (std::pair<std::string, SavedPick>{"RegionCombo", {-1, city}}));
  // With the city back in the data, the project saved meanwhile has it again.
  auto back = openWindow(thermal, data);
  EXPECT_EQ(restore(*back, thermal, capture(thermal, *without, {})), "");
  EXPECT_EQ(back->state().selectedItem("RegionCombo"), city);

  // A material gone from materials.txt: its row would count as a layer of the field texts
  // that the list leaves behind, a construction nobody chose.
  auto layered = openWindow(thermal, data);
  ASSERT_EQ(applyUserAction(*layered, {"MatCombo1", "2"}), "");
  const std::string material = layered->state().selectedItem("MatCombo1");
  auto noMaterial = openWindow(thermal, data);
  SavedCalculation renamed = capture(thermal, *layered, {});
  for (auto& [name, pick] : renamed.picks)
    if (name == "MatCombo1") pick.item = material + " (снят с производства)";
  EXPECT_NE(restore(*noMaterial, thermal, renamed).find("materials.txt"), std::string::npos);
  EXPECT_EQ(noMaterial->state().index("MatCombo1"), -1);
  EXPECT_THROW(noMaterial->calculate(), CalcError);
  // A pick of the user's own clears the refusal.
  ASSERT_EQ(applyUserAction(*noMaterial, {"MatCombo1", "2"}), "");
  EXPECT_NO_THROW(noMaterial->calculate());
}

// A saved pick that names no item (made by hand: the program saves a pick with its item's text)
// leaves the window's own pick, at whatever place it points; "Расчет" computes with it instead of
// stopping the program.
TEST(ProjectFile, APickThatNamesNoItemLeavesTheWindowsOwn) {
  const DataFolders data = check::shippedDataFolders();
  const Calculation& membrane = *findCalculation("membrane");
  const auto fresh = openWindow(membrane, data);
  for (const int index : {3, 1, -1}) {
    SCOPED_TRACE(index);
    SavedCalculation saved;
    saved.name = "membrane";
    saved.picks = {{"Membrana2ComboBox", {index, ""}}};
    auto form = openWindow(membrane, data);
    EXPECT_EQ(restore(*form, membrane, saved), "");
    EXPECT_EQ(form->state().index("Membrana2ComboBox"), fresh->state().index("Membrana2ComboBox"));
    EXPECT_EQ(form->calculate(), fresh->calculate());
  }
}

// What was typed in the row of a material gone from the data is not lost on the way: a save in
// between keeps the saved thickness, and a pick brings it back into the field.
TEST(ProjectFile, ARowWhoseMaterialIsGoneKeepsItsTypedThickness) {
  const DataFolders data = check::shippedDataFolders();
  const Calculation& thermal = *findCalculation("thermal");
  auto typed = openWindow(thermal, data);
  ASSERT_EQ(applyUserAction(*typed, {"MatCombo2", "3"}), "");
  ASSERT_EQ(applyUserAction(*typed, {"dEdit2", "137"}), "");
  SavedCalculation saved = capture(thermal, *typed, {});
  for (auto& [name, pick] : saved.picks)
    if (name == "MatCombo2") pick.item += " (снят с производства)";

  auto reopened = openWindow(thermal, data);
  EXPECT_NE(restore(*reopened, thermal, saved), "");
  ASSERT_EQ(reopened->state().index("MatCombo2"), -1);
  const SavedCalculation savedAgain = capture(thermal, *reopened, {});
  const auto thickness = std::find_if(savedAgain.edits.begin(), savedAgain.edits.end(),
                                      [](const auto& edit) { return edit.first == "dEdit2"; });
  ASSERT_NE(thickness, savedAgain.edits.end());
  EXPECT_EQ(thickness->second, "137");
  ASSERT_EQ(applyUserAction(*reopened, {"MatCombo2", "3"}), "");
  EXPECT_EQ(reopened->state().at("dEdit2").text, "137");
  EXPECT_TRUE(reopened->state().at("dEdit2").enabled);
}

// A project written under one numeric locale means the same numbers under another: the fields
// that take numbers and the roof's figures change separator, names, picks and reports do not.
TEST(ProjectFile, NumericTextsFollowTheRunningSeparator) {
  Project p;
  p.object = {"Склад 1,5", "ул. 8 Марта, 1.2", "", "", "12.12.2026", "72,5", "36", "1,5", "",
              "Казань"};
  SavedCalculation thermal;
  thermal.name = "thermal";
  thermal.edits = {
      {"NameEdit2", "Стяжка 0,5"}, {"lamEdit2", "0,76"}, {"dEdit2", "1.5"}, {"dEdit3", "1,5E3"}};
  thermal.picks = {{"RegionCombo", {3, "Казань"}}};
  thermal.report = {"Толщина: 0,76 м"};
  p.put(thermal);
  ASSERT_EQ(p.decimalSeparator, ",");

  Project point = p;
  localise(point, ".");
  EXPECT_EQ(point.decimalSeparator, ".");
  EXPECT_EQ(point.object.length, "72.5");
  EXPECT_EQ(point.object.slope, "1.5");
  EXPECT_EQ(point.object.name, "Склад 1,5");
  EXPECT_EQ(point.object.address, "ул. 8 Марта, 1.2");
  EXPECT_EQ(point.object.date, "12.12.2026");
  const SavedCalculation& t = point.calculations.front();
  EXPECT_EQ(t.edits, (std::vector<std::pair<std::string, std::string>>{
                         {"NameEdit2", "Стяжка 0,5"},
                         {"lamEdit2", "0.76"},
                         // Not a number with the comma, and not one with the point either.
                         {"dEdit2", "1,5"},
                         {"dEdit3", "1.5E3"}}));
  EXPECT_EQ(t.picks, thermal.picks);
  EXPECT_EQ(t.report, thermal.report);

  // Saved under the point, the file says so and reads back the same; under the comma again,
  // every text is as it was.
  const ParseResult parsed = parse(toJson(point));
  ASSERT_TRUE(parsed.project) << parsed.problem;
  EXPECT_EQ(parsed.project->decimalSeparator, ".");
  EXPECT_EQ(parsed.project->calculations, point.calculations);
  Project comma = *parsed.project;
  localise(comma, ",");
  EXPECT_EQ(comma.object, p.object);
  EXPECT_EQ(comma.calculations, p.calculations);

  // A file of before the separator was written down is a comma file.
  std::string old = toJson(p);
  const std::string line = "    \"decimalSeparator\": \",\",\n";
  ASSERT_NE(old.find(line), std::string::npos);
  old.erase(old.find(line), line.size());
  const ParseResult before = parse(old);
  ASSERT_TRUE(before.project) << before.problem;
  EXPECT_EQ(before.project->decimalSeparator, ",");
  EXPECT_EQ(before.project->calculations, p.calculations);
}

// A valid project, for the bad cases to start from.
std::string validProject() {
  Project p;
  p.object.name = "Склад";
  const Calculation& calc = *findCalculation("insulation");
  auto form = calc.make(",");
  p.put(capture(calc, *form, {"отчет"}, WindowPlace{1, 2, 3, 4}));
  return toJson(p);
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

TEST(ProjectFile, WhatIsNotAProjectIsRefusedWithItsReason) {
  const std::string valid = validProject();
  const std::string head = R"({"format": "roofcalc-project", "version": 1, )";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  // An empty reason: damaged JSON, whose message ends with the byte where the JSON reader
  // stopped, which is the reader's to decide.
  const Case cases[] = {
      {"0 bytes", "", "файл пуст"},
      {"truncated", valid.substr(0, valid.size() / 2), ""},
      {"damaged", replaced(valid, "\"object\"", "\"object"), ""},
      {"another program's JSON", R"({"name": "x"})", "это не файл проекта roofcalc"},
      {"another format", R"({"format": "roof", "version": 1})", "это не файл проекта roofcalc"},
      {"a JSON array", "[1, 2]", "это не файл проекта roofcalc"},
      {"a newer version", R"({"format": "roofcalc-project", "version": 2})",
       "файл записан более новой версией программы (версия формата 2, эта программа читает "
       "версию 1)"},
      {"a version as text", R"({"format": "roofcalc-project", "version": "1"})",
       "неверный номер версии формата"},
      {"a fractional version", R"({"format": "roofcalc-project", "version": 1.5})",
       "неверный номер версии формата"},
      {"an unknown field", head + R"("extra": 1})", "поле «extra»: такого поля нет"},
      {"calculations as a list", head + R"("calculations": []})",
       "поле «calculations»: ожидается объект"},
      {"an unknown calculation", head + R"("calculations": {"roofing": {}}})",
       "неизвестный расчет «roofing»"},
      {"a number for a text", replaced(valid, R"("Edit3": "5")", R"("Edit3": 5)"),
       "поле «calculations.insulation.edits.Edit3»: ожидается строка"},
      {"a control the window lacks", replaced(valid, R"("Edit3": "5")", R"("Edit99": "5")"),
       "поле «calculations.insulation.edits.Edit99»: в окне нет такого элемента"},
      {"a field name that does not exist", replaced(valid, "\"report\"", "\"reports\""),
       "поле «calculations.insulation.reports»: такого поля нет"},
      {"a misspelt roof field", replaced(valid, "\"slope\"", "\"slop\""),
       "поле «object.roof.slop»: такого поля нет"},
      {"a huge string",
       replaced(valid, R"("Edit3": "5")",
                R"("Edit3": ")" + std::string(128 * 1024 + 1, '7') + "\""),
       "поле «calculations.insulation.edits.Edit3»: строка длиннее 131072 байт"},
      {"an absurd number of report lines",
       replaced(valid, R"("отчет")",
                [] {
                  std::string many = "\"\"";
                  for (int i = 0; i < 10000; ++i) many += ", \"\"";
                  return many;
                }()),
       "поле «calculations.insulation.report»: строк больше 10000"},
      {"a report line of another type", replaced(valid, R"("отчет")", "null"),
       "поле «calculations.insulation.report[0]»: ожидается строка"},
      {"an absurd window", replaced(valid, "\"width\": 3", "\"width\": 1e300"),
       "поле «calculations.insulation.window.width»: ожидается целое число от 0 до 100000"},
      {"a window of text", replaced(valid, "\"x\": 1", "\"x\": \"1\""),
       "поле «calculations.insulation.window.x»: ожидается целое число"},
      // Trading places with the separator would change what the numbers say.
      {"a digit for a separator",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "1")"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"an empty separator",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "")"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"a separator of words",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "abc")"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"a separator as a number",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": 44)"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"a digit of another script",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "٣")"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"a digit past U+FFFF",
       replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "𝟎")"),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      {"a no-break space",
       replaced(valid, R"("decimalSeparator": ",")", "\"decimalSeparator\": \"\u00a0\""),
       "поле «decimalSeparator»: ожидается десятичный разделитель, например \",\" или \".\""},
      // What JSON forbids or leaves open, which a lenient reader would take one way or another.
      {"a field twice", replaced(valid, R"("Edit3": "5")", R"("Edit3": "5", "Edit3": "6")"),
       "поле «calculations.insulation.edits.Edit3»: встречается в файле дважды"},
      {"a field twice, once escaped",
       replaced(valid, R"("name": "Склад")", R"("name": "Склад", "n\u0061me": "Цех")"),
       "поле «object.name»: встречается в файле дважды"},
      {"a calculation twice",
       head + R"("calculations": {"vapour": {}, "insulation": {}, "vapour": {}}})",
       "поле «calculations.vapour»: встречается в файле дважды"},
      {"a raw tab in a text", replaced(valid, R"("отчет")", "\"от\tчет\""),
       "поле «calculations.insulation.report[0]»: в строке управляющий символ без экранирования"},
      {"a raw line feed in a text", replaced(valid, R"("name": "Склад")", "\"name\": \"Ск\nлад\""),
       "поле «object.name»: в строке управляющий символ без экранирования"},
      {"a lone high surrogate", replaced(valid, R"("Edit3": "5")", R"("Edit3": "5\ud800")"),
       "поле «calculations.insulation.edits.Edit3»: в строке \\ud800 — половина суррогатной "
       "пары, такого символа нет"},
      {"a high surrogate before a letter",
       replaced(valid, R"("Edit3": "5")", R"("Edit3": "\uD83D\u0041")"),
       "поле «calculations.insulation.edits.Edit3»: в строке \\uD83D — половина суррогатной "
       "пары, такого символа нет"},
      {"a lone low surrogate", replaced(valid, R"("name": "Склад")", R"("name": "\udc00")"),
       "поле «object.name»: в строке \\udc00 — половина суррогатной пары, такого символа нет"},
  };
  check::DataDir dir(check::DataDir::kEmpty);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.path() / "bad.roof";
    writeBytes(file, c.bytes);
    const ReadResult r = read(file);
    EXPECT_FALSE(r.project);
    const std::string prefix = "Не удалось открыть проект «" + file.string() + "»: ";
    if (c.reason.empty())
      EXPECT_TRUE(r.error.starts_with(prefix + "файл поврежден или обрезан")) << r.error;
    else
      EXPECT_EQ(r.error, prefix + c.reason + ".");
    EXPECT_EQ(bytesOf(file), c.bytes);
  }
  writeBytes(dir.path() / "good.roof", valid);
  EXPECT_TRUE(read(dir.path() / "good.roof").project);
  // A whole pair and escaped control characters are text like any other.
  writeBytes(dir.path() / "good.roof",
             replaced(valid, R"("name": "Склад")", R"("name": "Склад \ud83c\udfed\t\u0001")"));
  const ReadResult pair = read(dir.path() / "good.roof");
  ASSERT_TRUE(pair.project) << pair.error;
  EXPECT_EQ(pair.project->object.name, "Склад \xF0\x9F\x8F\xAD\t\x01");
  // The separator of any locale: the Arabic decimal point.
  const ParseResult arabic =
      parse(replaced(valid, R"("decimalSeparator": ",")", R"("decimalSeparator": "٫")"));
  ASSERT_TRUE(arabic.project) << arabic.problem;
  EXPECT_EQ(arabic.project->decimalSeparator, "٫");
}

// The file's bytes stay those every version has written, so a project opened and saved unchanged
// is unchanged on disk and a diff of two saves shows only what changed: the shipped example
// (empty groups on two lines, Cyrillic as it is, the keys in order) reads and writes back byte for
// byte.
TEST(ProjectFile, TheShippedExampleWritesBackByteForByte) {
  const std::string example = bytesOf(ROOFCALC_EXAMPLE_PROJECT);
  ASSERT_FALSE(example.empty());
  const ParseResult read = parse(example);
  ASSERT_TRUE(read.project) << read.problem;
  EXPECT_EQ(toJson(*read.project), example);
}

// Whatever a text holds stands in the file as it always has (the short escapes where JSON has
// them, \u00xx for the other control characters, U+FFFD for each byte that is not UTF-8, every
// other character as it is), and reads back as that.
TEST(ProjectFile, TextsAreWrittenAsBefore) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string text, written, readBack;
  };
  const Case cases[] = {
      {"short escapes", "\b\f\n\r\t", R"(\b\f\n\r\t)", "\b\f\n\r\t"},
      {"other control characters", std::string("\0\x01\x1f", 3), R"(\u0000\u0001\u001f)",
       std::string("\0\x01\x1f", 3)},
      {"quote, backslash, slash and DEL", "\"\\/\x7f", "\\\"\\\\/\x7f", "\"\\/\x7f"},
      {"Cyrillic, a sign, a four-byte character, a line separator", "Ж°𝄞\u2028", "Ж°𝄞\u2028",
       "Ж°𝄞\u2028"},
      {"bytes that are not UTF-8", "a\xff\xd0 \xe2\x82", "a" + fffd + fffd + " " + fffd + fffd,
       "a" + fffd + fffd + " " + fffd + fffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    SavedCalculation fastener;
    fastener.name = "fastener";
    fastener.edits = {{"Edit1", c.text}};
    fastener.report = {c.text};
    fastener.place = WindowPlace{-1, 2, 3, 4};
    fastener.open = false;
    p.put(fastener);
    const std::string json = toJson(p);
    const std::string w = "\"" + c.written + "\"";
    EXPECT_EQ(json.substr(json.find("    \"calculations\"")),
              "    \"calculations\": {\n"
              "        \"fastener\": {\n"
              "            \"edits\": {\n"
              "                \"Edit1\": " +
                  w +
                  "\n"
                  "            },\n"
                  "            \"lists\": {\n"
                  "            },\n"
                  "            \"open\": false,\n"
                  "            \"radioButtons\": {\n"
                  "            },\n"
                  "            \"report\": [\n"
                  "                " +
                  w +
                  "\n"
                  "            ],\n"
                  "            \"window\": {\n"
                  "                \"height\": 4,\n"
                  "                \"width\": 3,\n"
                  "                \"x\": -1,\n"
                  "                \"y\": 2\n"
                  "            }\n"
                  "        }\n"
                  "    }\n"
                  "}\n");
    const ParseResult back = parse(json);
    ASSERT_TRUE(back.project) << back.problem;
    const SavedCalculation& read = back.project->calculations.at(0);
    EXPECT_EQ(read.edits.at(0).second, c.readBack);
    EXPECT_EQ(read.report.at(0), c.readBack);
    EXPECT_FALSE(read.open);
  }
}

// A text that begins with U+FEFF (a zero-width no-break space, what a file's byte order mark
// becomes when its text is pasted) is a text like any other: it is saved and opened again
// with it, and a number typed after it stays what the window refused to compute.
TEST(ProjectFile, ALeadingZeroWidthSpaceIsKept) {
  const std::string text =
      "\xEF\xBB\xBF"
      "12";
  Project p;
  p.object.name = text;
  SavedCalculation vapour;
  vapour.name = "vapour";
  vapour.edits = {{"Edit2", text}};
  vapour.report = {text};
  p.put(vapour);
  const ParseResult back = parse(toJson(p));
  ASSERT_TRUE(back.project) << back.problem;
  EXPECT_EQ(back.project->object.name, text);
  EXPECT_EQ(back.project->calculations.at(0).edits.at(0).second, text);
  EXPECT_EQ(back.project->calculations.at(0).report.at(0), text);
}

// Where a damaged file stops being JSON, counted as the messages have always counted: a file cut
// short at its size, one more when it is cut inside a text; bytes that are not UTF-8 where their
// sequence starts; what follows the project where it starts (a zero byte too); nesting deeper
// than 1024 levels at the bracket too many.
TEST(ProjectFile, DamagedJsonIsNamedByTheByteWhereItStops) {
  const std::string valid = validProject();
  const size_t name = valid.find("\"Склад\"");
  const size_t version = valid.find("\"version\": 1") + std::strlen("\"version\": 1");
  auto nested = [](size_t levels) {
    return "{\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
  };
  struct Case {
    const char* what;
    std::string bytes;
    size_t byte;
  };
  const Case cases[] = {
      {"cut after a number", valid.substr(0, version), version},
      {"cut after a member", valid.substr(0, version + 1), version + 1},
      {"cut inside a text", valid.substr(0, name + 3), name + 4},
      {"cut inside a letter", valid.substr(0, name + 2), name + 1},
      {"a byte that is not UTF-8", replaced(valid, "Склад", "Ск\xffлад"), name + 5},
      {"a second value after the project", valid + "{}", valid.size()},
      {"a zero byte after the project", valid + std::string(1, '\0'), valid.size()},
      {"1025 levels", nested(1024), 1030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parse(c.bytes).problem,
              "файл поврежден или обрезан (ошибка JSON у байта " + std::to_string(c.byte) + ")");
  }
  // As deep as JSON may nest here: read, and refused for what it is.
  EXPECT_EQ(parse(nested(1023)).problem, "это не файл проекта roofcalc");
}

// What JSON forbids or leaves open is refused only in a project of this version: another
// program's file that holds a raw tab is not a project, a newer version's file is a newer
// version's, wherever the tab stands. Within a project the first of them is named, and what
// follows it is read on: half a surrogate pair before a whole one leaves the whole one a pair.
TEST(ProjectFile, WhatJsonLeavesOpenIsNamedOnlyInAProject) {
  const std::string valid = validProject();
  struct Case {
    const char* what;
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"another program's file", "{\"name\": \"a\tb\", \"format\": \"other\"}",
       "это не файл проекта roofcalc"},
      {"a newer version", "{\"x\": \"\\ud800\", \"format\": \"roofcalc-project\", \"version\": 2}",
       "файл записан более новой версией программы (версия формата 2, эта программа читает "
       "версию 1)"},
      {"a tab before the format",
       "{\"name\": \"a\tb\", \"format\": \"roofcalc-project\", "
       "\"version\": 1}",
       "поле «name»: в строке управляющий символ без экранирования"},
      {"a tab in a key", replaced(valid, "\"slope\"", "\"sl\tope\""),
       "поле «object.roof»: в строке управляющий символ без экранирования"},
      {"half a pair before a pair", replaced(valid, "\"Склад\"", R"("\ud800\ud83c\udfed")"),
       "поле «object.name»: в строке \\ud800 — половина суррогатной пары, такого символа нет"},
      {"the first of two",
       replaced(replaced(valid, "\"Склад\"", "\"Ск\tлад\""), R"("Edit3": "5")",
                R"("Edit3": "5", "Edit3": "6")"),
       "поле «object.name»: в строке управляющий символ без экранирования"},
      // A byte order mark, which some editors put first, changes nothing.
      {"a key twice after a byte order mark",
       "\xEF\xBB\xBF" + replaced(valid, R"("Edit3": "5")", R"("Edit3": "5", "Edit3": "6")"),
       "поле «calculations.insulation.edits.Edit3»: встречается в файле дважды"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parse(c.bytes).problem, c.problem);
  }
  EXPECT_TRUE(parse("\xEF\xBB\xBF" + valid).project);
}

// JSON that only a lenient reader takes is damage: an escape JSON does not have would lose its
// backslash ("C:\Users" opened as "C:Users"), a number without digits after its point would be
// guessed at.
TEST(ProjectFile, WhatOnlyALenientReaderTakesIsDamage) {
  const std::string valid = validProject();
  const std::pair<const char*, std::string> cases[] = {
      {"an escape JSON lacks", replaced(valid, "\"Склад\"", R"("C:\Users")")},
      {"a point without digits", replaced(valid, "\"x\": 1", "\"x\": 1.")},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(
        parse(bytes).problem.starts_with("файл поврежден или обрезан (ошибка JSON у байта "))
        << parse(bytes).problem;
  }
}

TEST(ProjectFile, WhatIsNotAFileIsRefusedWithItsReason) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path big = dir.path() / "big.roof";
  writeBytes(big, std::string(16 * 1024 * 1024 + 1, ' '));
  const fs::path locked = dir.path() / "locked.roof";
  writeBytes(locked, validProject());
  ::chmod(locked.c_str(), 0);
  const fs::path pipe = dir.path() / "pipe.roof";  // would block a plain open for ever
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    fs::path file;
    std::string reason;
  };
  std::vector<Case> cases = {
      {pipe, "это не обычный файл"},
      {dir.path(), "это папка, а не файл"},
      {dir.path() / "missing.roof", "файл не найден"},
      {big, "файл больше 16 МБ, это не проект"},
      {"/dev/null", "это не обычный файл"},
  };
  // Root reads a file whatever its permissions say, so there the case cannot arise.
  if (::geteuid() != 0) cases.push_back({locked, "нет прав на чтение файла"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ReadResult r = read(c.file);
    EXPECT_FALSE(r.project);
    EXPECT_EQ(r.error, "Не удалось открыть проект «" + c.file.string() + "»: " + c.reason + ".");
  }
}

// Fails one step of the save, after doing the ones before it for real.
class FailingWriter : public FileWriter {
 public:
  FailingWriter(int failAt, int error) : failAt_(failAt), error_(error) {}
  int create(const fs::path& t) override { return step() ? error_ : FileWriter::create(t); }
  int write(std::string_view b) override { return step() ? error_ : FileWriter::write(b); }
  int sync() override { return step() ? error_ : FileWriter::sync(); }
  int close() override {
    const int e = FileWriter::close();
    return step() ? error_ : e;
  }
  int rename(const fs::path& t, const fs::path& to) override {
    return step() ? error_ : FileWriter::rename(t, to);
  }

 private:
  bool step() { return steps_++ == failAt_; }
  int failAt_;
  int error_;
  int steps_ = 0;
};

TEST(ProjectSave, AFailureAtAnyStepLeavesThePreviousFileWhole) {
  Project next;
  next.object.name = "Новое имя";
  for (const bool hadFile : {true, false}) {
    for (int failAt = 0; failAt < 5; ++failAt) {
      SCOPED_TRACE(std::to_string(failAt) + (hadFile ? " over a file" : " a new file"));
      check::DataDir dir(check::DataDir::kEmpty);
      const fs::path file = dir.path() / "проект.roof";
      if (hadFile) writeBytes(file, validProject());
      const auto listing = folderListing(dir.path());
      FailingWriter writer(failAt, EIO);
      const std::string message = saveProject(file, next, writer);
      EXPECT_TRUE(message.starts_with("Не удалось сохранить проект «" + file.string() + "»: "))
          << message;
      EXPECT_EQ(folderListing(dir.path()), listing);  // and no new file left beside it
      if (hadFile) {
        EXPECT_EQ(bytesOf(file), validProject());
      }
    }
  }
  check::DataDir dir(check::DataDir::kEmpty);
  FailingWriter never(-1, EIO);
  EXPECT_EQ(saveProject(dir.path() / "p.roof", next, never), "");
  EXPECT_EQ(bytesOf(dir.path() / "p.roof"), toJson(next));
  EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"p.roof"});
}

// The process dies at one step of the save: the steps before it were done for real, that one
// only in part (half the bytes written), and nothing cleans up after it.
struct Killed {};
class DyingWriter : public FileWriter {
 public:
  explicit DyingWriter(int dieAt) : dieAt_(dieAt) {}
  int create(const fs::path& t) override {
    const int e = FileWriter::create(t);
    return dies() ? throw Killed{} : e;
  }
  int write(std::string_view b) override {
    // Whatever the half write answers, the process is gone before it could act on it.
    if (steps_ == dieAt_) static_cast<void>(FileWriter::write(b.substr(0, b.size() / 2)));
    return dies() ? throw Killed{} : FileWriter::write(b);
  }
  int sync() override { return dies() ? throw Killed{} : FileWriter::sync(); }
  int close() override { return dies() ? throw Killed{} : FileWriter::close(); }
  int rename(const fs::path& t, const fs::path& to) override {
    const int e = FileWriter::rename(t, to);
    return dies() ? throw Killed{} : e;
  }
  ~DyingWriter() override {
    if (fd_ >= 0) ::close(fd_);  // the kernel's part of a process's death
  }

 private:
  bool dies() { return steps_++ == dieAt_; }
  int dieAt_;
  int steps_ = 0;
};

TEST(ProjectSave, AKillAtAnyStepLeavesTheOldFileOrTheNewOneAndTheNextSaveWorks) {
  Project next;
  next.object.name = "Новое имя";
  const std::string newBytes = toJson(next);
  for (int dieAt = 0; dieAt < 5; ++dieAt) {
    SCOPED_TRACE("killed at step " + std::to_string(dieAt));
    check::DataDir dir(check::DataDir::kEmpty);
    const fs::path file = dir.path() / "проект.roof";
    writeBytes(file, validProject());
    {
      DyingWriter writer(dieAt);
      EXPECT_THROW(saveProject(file, next, writer), Killed);
    }
    const std::string left = bytesOf(file);
    EXPECT_TRUE(left == validProject() || left == newBytes) << left;
    EXPECT_EQ(left == newBytes, dieAt == 4);  // only once the rename is done
    // The next save comes from a process with the same id (this one), as after a restart
    // that was given the killed one's number: the leftover of the killed save is no obstacle.
    Project later;
    later.object.name = "Позже";
    EXPECT_EQ(saveProject(file, later), "");
    EXPECT_EQ(bytesOf(file), toJson(later));
    EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"проект.roof"});
  }
}

// A project kept elsewhere and reached through a link: the link stays, the file it leads to
// (in another folder, through a relative link and an absolute one) gets the new project with the
// permissions it had, and nothing is left beside either.
TEST(ProjectSave, ALinkStaysALinkAndTheReplacedFileKeepsItsPermissions) {
  check::DataDir dir(check::DataDir::kEmpty);
  fs::create_directory(dir.path() / "store");
  const fs::path real = dir.path() / "store" / "склад.roof";
  writeBytes(real, validProject());
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("store/склад.roof", dir.path() / "relative.roof");
  fs::create_symlink(dir.path() / "relative.roof", dir.path() / "chain.roof");
  for (const char* link : {"relative.roof", "chain.roof"}) {
    SCOPED_TRACE(link);
    Project next;
    next.object.name = link;
    ASSERT_EQ(saveProject(dir.path() / link, next), "");
    EXPECT_TRUE(fs::is_symlink(dir.path() / link));
    EXPECT_EQ(bytesOf(real), toJson(next));
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(folderListing(dir.path() / "store"), std::vector<std::string>{"склад.roof"});
  // A link to a file not made yet: the save makes it where the link points.
  fs::create_symlink("store/новый.roof", dir.path() / "ahead.roof");
  ASSERT_EQ(saveProject(dir.path() / "ahead.roof", Project{}), "");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "ahead.roof"));
  EXPECT_EQ(bytesOf(dir.path() / "store" / "новый.roof"), toJson(Project{}));
}

// Saves killed long ago left their new files hidden beside the project; the next save clears
// them away. A new file of a save that may still be running (fresh), the leftovers of another
// project and files that only look alike stay.
TEST(ProjectSave, TheLeftoversOfSavesKilledLongAgoAreCleared) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "склад.roof";
  writeBytes(file, validProject());
  const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  // Named as this version names them, and as earlier ones did (".NAME.PID.tmp").
  for (const char* name :
       {".roofcalc-4242.tmp", ".roofcalc-77.tmp", ".roofcalc-x1.tmp", ".roofcalc-.tmp",
        ".roofcalc-0123456789abcdef.lock", ".склад.roof.4242.tmp", ".склад.roof.77.tmp",
        ".склад.roof.1.tmp", ".склад.roof.x1.tmp", ".склад.roof..tmp", ".другой.roof.4242.tmp",
        "склад.roof.4242.tmp"}) {
    writeBytes(dir.path() / name, "{");
    fs::last_write_time(dir.path() / name, hoursAgo);
  }
  writeBytes(dir.path() / ".roofcalc-5150.tmp", "{");  // a save of another program, now
  writeBytes(dir.path() / ".склад.roof.5151.tmp", "{");
  ASSERT_EQ(saveProject(file, Project{}), "");
  EXPECT_EQ(
      folderListing(dir.path()),
      (std::vector<std::string>{".roofcalc-.tmp", ".roofcalc-0123456789abcdef.lock",
                                ".roofcalc-5150.tmp", ".roofcalc-x1.tmp", ".другой.roof.4242.tmp",
                                ".склад.roof..tmp", ".склад.roof.5151.tmp", ".склад.roof.x1.tmp",
                                "склад.roof", "склад.roof.4242.tmp"}));
}

// What reading would refuse is not written: the file must open again.
TEST(ProjectSave, AProjectThatCouldNotBeOpenedAgainIsNotWritten) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "p.roof";
  writeBytes(file, validProject());
  Project next;
  next.object.name = std::string(128 * 1024 + 1, 'x');
  EXPECT_EQ(saveProject(file, next),
            "Не удалось сохранить проект «" + file.string() +
                "»: поле «object.name»: строка длиннее 131072 байт; прежнее содержимое файла не "
                "изменено.");
  EXPECT_EQ(bytesOf(file), validProject());
}

// The longest text a field takes (32767 characters, here of two bytes each in UTF-8, pasted into
// a window) saves and opens again.
TEST(ProjectSave, TheLongestTextOfAFieldSavesAndOpensAgain) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "p.roof";
  Project p;
  std::string text;
  for (int i = 0; i < 32767; ++i) text += "ж";
  p.object.address = text;
  ASSERT_EQ(saveProject(file, p), "");
  const ReadResult back = read(file);
  ASSERT_TRUE(back.project) << back.error;
  EXPECT_EQ(back.project->object.address, text);
}

// The bytes go to /dev/full in place of the new file: the disk is full for real.
class FullDiskWriter : public FileWriter {
 public:
  int create(const fs::path&) override {
    fd_ = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    return fd_ < 0 ? errno : 0;
  }
};

TEST(ProjectSave, AFullDiskIsNamed) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "p.roof";
  writeBytes(file, validProject());
  Project next;
  next.object.name = "Другое";
  FullDiskWriter full;
  EXPECT_EQ(saveProject(file, next, full),
            "Не удалось сохранить проект «" + file.string() +
                "»: нет места на диске; прежнее содержимое файла не изменено.");
  EXPECT_EQ(bytesOf(file), validProject());
}

TEST(ProjectSave, AReadOnlyFolderIsNamed) {
  // Root writes into a read-only folder all the same, so there the case cannot arise.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "p.roof";
  writeBytes(file, validProject());
  Project next;
  next.object.name = "Другое";
  ::chmod(dir.path().c_str(), 0555);
  const std::string message = saveProject(file, next);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(message, "Не удалось сохранить проект «" + file.string() +
                         "»: нет прав на запись в папку; прежнее содержимое файла не изменено.");
  EXPECT_EQ(bytesOf(file), validProject());
}

// A save never replaces what is not a plain file: the pipe, socket, device or folder (or a link
// to one) stays what it was, and the message names it as the user typed it.
TEST(ProjectSave, WhatIsNotAPlainFileIsRefusedAndLeftAsItWas) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path pipe = dir.path() / "канал.roof";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("канал.roof", dir.path() / "к каналу.roof");
  const fs::path folder = dir.path() / "папка.roof";
  fs::create_directory(folder);
  const fs::path socketFile = dir.path() / "сокет.roof";
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketFile.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketFile.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    fs::path target;
    const char* kind;
    fs::file_type type;
  };
  std::vector<Case> cases = {{pipe, "канал", fs::file_type::fifo},
                             {dir.path() / "к каналу.roof", "канал", fs::file_type::fifo},
                             {folder, "папка", fs::file_type::directory},
                             {socketFile, "сокет", fs::file_type::socket}};
  // A device node of its own (the null device's numbers), where this user may make one.
  const fs::path device = dir.path() / "устройство.roof";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    cases.push_back({device, "устройство", fs::file_type::character});
  const auto listing = folderListing(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Project next;
    next.object.name = "Новое";
    EXPECT_EQ(saveProject(c.target, next), "Не удалось сохранить проект «" + c.target.string() +
                                               "»: это " + c.kind +
                                               ", а не обычный файл; он оставлен как есть.");
    EXPECT_EQ(fs::status(c.target).type(), c.type);
  }
  EXPECT_EQ(folderListing(dir.path()), listing);
  ::close(s);
}

// The longest name a folder takes (255 bytes: 125 Cyrillic letters and ".roof") saves; the new
// file written beside it first must not need a longer one.
TEST(ProjectSave, ANameOfTheLongestLengthSaves) {
  check::DataDir dir(check::DataDir::kEmpty);
  std::string name;
  for (int i = 0; i < 125; ++i) name += "ж";
  name += ".roof";
  ASSERT_EQ(name.size(), 255u);
  const fs::path file = dir.path() / name;
  Project first, second;
  first.object.name = "Первый";
  second.object.name = "Второй";
  ASSERT_EQ(saveProject(file, first), "");
  ASSERT_EQ(saveProject(file, second), "");
  EXPECT_EQ(bytesOf(file), toJson(second));
  EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{name});
}

// Root saving a user's project (an administrator's script, sudo) leaves it the user's. A second
// name of the same file (a hard link) is not the file saved: it keeps the previous project.
TEST(ProjectSave, TheOwnerAndGroupAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "чужой.roof";
  writeBytes(file, validProject());
  ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  fs::create_hard_link(file, dir.path() / "второе имя.roof");
  Project next;
  next.object.name = "Новое";
  ASSERT_EQ(saveProject(file, next), "");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 4321u);
  EXPECT_EQ(after.st_gid, 8765u);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(bytesOf(file), toJson(next));
  EXPECT_EQ(bytesOf(dir.path() / "второе имя.roof"), validProject());
}

// Reports can grow a project past the size reading accepts; such a file is not written.
TEST(ProjectSave, AProjectTooLargeToOpenAgainIsNotWritten) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "p.roof";
  writeBytes(file, validProject());
  Project big;
  for (const char* name : {"fastener", "membrane"}) {
    SavedCalculation c;
    c.name = name;
    c.report.assign(75, std::string(120000, 'x'));  // 9 MB each: each passes, together not
    big.put(std::move(c));
  }
  EXPECT_EQ(saveProject(file, big),
            "Не удалось сохранить проект «" + file.string() +
                "»: проект больше 16 МБ, программа не сможет открыть его снова; прежнее "
                "содержимое файла не изменено.");
  EXPECT_EQ(bytesOf(file), validProject());
}

// What a failed save says: a problem of the system in words (no bare code), and "the previous
// contents are unchanged" only where there were any. A link that leads nowhere yet is saved
// through (the file it names is made); links that lead round in a circle are named as such.
TEST(ProjectSave, AFailureIsSaidInWordsAndOnlyWhatHappened) {
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "проект.roof";
  for (const int error : {EIO, ENAMETOOLONG, EMFILE, ELOOP, EFBIG, EOVERFLOW}) {
    SCOPED_TRACE(error);
    for (const bool hadFile : {true, false}) {
      if (hadFile)
        writeBytes(file, validProject());
      else
        fs::remove(file);
      FailingWriter writer(1, error);  // the bytes cannot be written
      const std::string message = saveProject(file, Project{}, writer);
      const std::string prefix = "Не удалось сохранить проект «" + file.string() + "»: ";
      ASSERT_TRUE(message.starts_with(prefix)) << message;
      const std::string reason = message.substr(prefix.size());
      EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << reason;
      EXPECT_EQ(reason.find("код"), std::string::npos) << reason;
      EXPECT_EQ(reason.ends_with("; прежнее содержимое файла не изменено."), hadFile) << reason;
    }
  }
  EXPECT_EQ(saveProject(dir.path() / "нет папки" / "p.roof", Project{}),
            "Не удалось сохранить проект «" + (dir.path() / "нет папки" / "p.roof").string() +
                "»: папка не найдена.");

  fs::create_symlink("впереди.roof", dir.path() / "ссылка.roof");
  ASSERT_EQ(saveProject(dir.path() / "ссылка.roof", Project{}), "");
  EXPECT_EQ(bytesOf(dir.path() / "впереди.roof"), toJson(Project{}));

  fs::create_symlink("круг2.roof", dir.path() / "круг1.roof");
  fs::create_symlink("круг1.roof", dir.path() / "круг2.roof");
  const fs::path loop = dir.path() / "круг1.roof";
  EXPECT_EQ(saveProject(loop, Project{}),
            "Не удалось сохранить проект «" + loop.string() +
                "»: символические ссылки ведут по кругу или их слишком много.");
  EXPECT_TRUE(fs::is_symlink(loop));
  EXPECT_EQ(read(loop).error, "Не удалось открыть проект «" + loop.string() +
                                  "»: символические ссылки ведут по кругу или их слишком много.");
}

// An object's name as the name of its file: what a file name cannot hold is replaced, and a
// name too long is cut between characters to what a folder takes.
TEST(FileName, AnyTextMakesAFileName) {
  std::string longName;
  for (int i = 0; i < 200; ++i) longName += "ж";    // 400 bytes
  const std::string cut = longName.substr(0, 250);  // 125 letters and ".roof": 255 bytes
  const std::pair<std::string, std::string> cases[] = {
      {"Корпус 1/2", "Корпус 1_2.roof"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.roof"},
      {"Цех\t№\x01 3", "Цех_№_ 3.roof"},
      {".скрытый", "_скрытый.roof"},
      {"  Склад  ", "Склад.roof"},
      {"   ", "Проект.roof"},
      {"a" + longName, "a" + longName.substr(0, 248) + ".roof"},  // not within a letter
      {longName, cut + ".roof"},
  };
  for (const auto& [text, name] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fileNameFor(text, ".roof"), name);
    EXPECT_LE(fileNameFor(text, ".roof").size(), 255u);
  }
}

// Saves that read before they write take turns over a project (through any link to it); one
// that cannot have its turn in time says so; a killed holder leaves no lock, a finished one no
// file.
TEST(SaveLock, SavesOfOneProjectTakeTurns) {
  using namespace std::chrono_literals;
  check::DataDir dir(check::DataDir::kEmpty);
  const fs::path file = dir.path() / "общий.roof";
  fs::create_symlink("общий.roof", dir.path() / "ссылка.roof");
  std::string problem;
  std::optional<SaveLock> first = SaveLock::acquire(file, 1s, problem);
  ASSERT_TRUE(first) << problem;
  EXPECT_EQ(first->file().parent_path(), dir.path());
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(SaveLock::acquire(dir.path() / "ссылка.roof", 200ms, problem));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
  EXPECT_EQ(problem, "Не удалось сохранить проект «" + (dir.path() / "ссылка.roof").string() +
                         "»: его все еще сохраняет другая программа; файл не изменен, повторите "
                         "позже.");
  // Another project in the same folder is no obstacle.
  EXPECT_TRUE(SaveLock::acquire(dir.path() / "другой.roof", 0ms, problem)) << problem;

  // Released while the next one waits: it gets its turn.
  std::thread holder([&first] {
    std::this_thread::sleep_for(100ms);
    first.reset();
  });
  std::optional<SaveLock> second = SaveLock::acquire(file, 5s, problem);
  holder.join();
  ASSERT_TRUE(second) << problem;
  const fs::path lockFile = second->file();
  second.reset();
  EXPECT_FALSE(fs::exists(lockFile));
  EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"ссылка.roof"});

  // A holder killed with its lock.
  const pid_t child = ::fork();
  if (child == 0) {
    std::string ignored;
    auto held = SaveLock::acquire(file, 1s, ignored);
    ::raise(held ? SIGKILL : SIGTERM);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_TRUE(fs::exists(lockFile));  // left, but no longer locked
  EXPECT_TRUE(SaveLock::acquire(file, 0ms, problem)) << problem;

  // A folder where no file can be made: said at once, as the save itself would say it.
  EXPECT_FALSE(SaveLock::acquire(dir.path() / "нет папки" / "p.roof", 5s, problem));
  EXPECT_EQ(problem, "Не удалось сохранить проект «" +
                         (dir.path() / "нет папки" / "p.roof").string() + "»: папка не найдена.");
}

// The whole roof typed once: every window that stands for a value takes it from the object data,
// and the thermal window describes the roof. Each value differs from every window's default and
// from the other values, so a role on the wrong control shows.
ObjectData wholeRoof() {
  ObjectData o;
  o.length = "72";
  o.width = "36";
  o.slope = "1,5";
  o.height = "9,6";
  o.city = "Екатеринбург";
  o.windRegion = "III";
  o.terrain = "B";
  o.skylights = "7";
  o.skylightLength = "3,1";
  o.skylightWidth = "1,9";
  o.skylightUpstandHeight = "0,45";
  o.skylightUpstandWidth = "0,35";
  o.parapetHeight = "0,6";
  o.parapetWidth = "0,25";
  o.centralRollWidth = "1.0 м";
  o.edgeRollWidth = "2.0 м";
  o.roomType = "общественное";
  o.insideTemperature = "18";
  o.insideHumidity = "65";
  return o;
}

TEST(ObjectDefaults, EveryWindowTakesEveryValueItStandsFor) {
  const ObjectData roof = wholeRoof();
  ASSERT_EQ(objectDataProblem(roof, ","), "");
  std::set<const ObjectField*> taken;
  for (const Calculation& calc : calculations()) {
    SCOPED_TRACE(calc.name);
    auto form = openWindow(calc, check::shippedDataFolders());
    for (const ObjectRole& role : calc.roles)
      EXPECT_NE(heldValue(*form, role), roof.*role.field)
          << objectField(role.field).key << ": the default shows no fault";
    EXPECT_EQ(applyObjectData(*form, calc, roof), "");
    for (const ObjectRole& role : calc.roles) {
      EXPECT_EQ(heldValue(*form, role), roof.*role.field) << objectField(role.field).key;
      taken.insert(&objectField(role.field));
    }
    for (const ProjectPick& pick : calc.projectPicks)
      EXPECT_EQ(form->state().selectedItem(pick.control), pick.item);
  }
  EXPECT_EQ(heldValue(*openWindow(*findCalculation("fastener"), check::shippedDataFolders()),
                      ObjectRole{&ObjectData::terrain, {}, {}}),
            "");  // no buttons named: nothing held
  // Every value of the roof the object data holds is taken by some window (the boards are the
  // document's).
  for (const ObjectField& f : objectFields())
    if (!(roof.*f.member).empty()) EXPECT_TRUE(taken.count(&f)) << f.key;

  // The terrain's radio buttons: the one of the value checked, the others not.
  auto fastener = openWindow(*findCalculation("fastener"), check::shippedDataFolders());
  ASSERT_EQ(applyObjectData(*fastener, *findCalculation("fastener"), roof), "");
  EXPECT_FALSE(fastener->state().at("RadioButton1").checked);
  EXPECT_TRUE(fastener->state().at("RadioButton2").checked);
  EXPECT_FALSE(fastener->state().at("RadioButton3").checked);
}

// A region that today's wind.txt lacks leaves the list with no pick, named with the file, as a
// saved pick does; the rest is still taken.

// The humidity of a residential or public room is the norm's: the moisture window fills it and
// keeps its field shut, so the object's typed humidity neither fails there nor counts as a
// difference in the document; an industrial room's is taken.
TEST(ObjectDefaults, AHumidityTheNormGivesIsLeftToTheWindow) {
  const Calculation& calc = kMoistureCalculation;
  ObjectData roof;
  roof.insideHumidity = "65";
  for (const auto& [room, taken] : {std::pair{"0", false}, {"1", false}, {"2", true}}) {
    SCOPED_TRACE(room);
    auto thermal = check::testProjectThermalWindow(",");
    ASSERT_EQ(applyUserAction(*thermal, {thermal_controls::PomCombo, room}), "");
    auto form = openWindow(calc, check::shippedDataFolders());
    dynamic_cast<MoistureForm&>(*form).takeConstruction(*thermal,
                                                        ConstructionOrigin::SavedInProject);
    EXPECT_EQ(applyObjectData(*form, calc, roof), "");
    EXPECT_EQ(takesObjectData(*form, calc.roles[0]), taken);
    EXPECT_EQ(form->state().text(moisture_controls::HumidityEdit), taken ? "65" : "");
  }
}
TEST(ObjectDefaults, AValueTheDataLacksIsNamedAndTheRestTaken) {
  ObjectData roof = wholeRoof();
  roof.windRegion = "XII";
  const Calculation& calc = *findCalculation("fastener");
  auto form = openWindow(calc, check::shippedDataFolders());
  const std::string problem = applyObjectData(*form, calc, roof);
  EXPECT_NE(problem.find("«XII»"), std::string::npos) << problem;
  EXPECT_NE(problem.find("wind.txt"), std::string::npos) << problem;
  EXPECT_EQ(form->state().index("RegionComboBox"), -1);
  EXPECT_EQ(form->state().text("Edit6"), "9,6");
}

// A project written before the roof had more than five figures opens with the new fields empty
// and its windows as they were; written again, the new fields come back as typed.
TEST(ProjectFile, AnEarlierProjectOpensWithTheNewFieldsEmpty) {
  const std::string earlier = R"({
    "format": "roofcalc-project",
    "version": 1,
    "object": {"name": "Склад", "roof": {"length": "72", "width": "36", "city": "Казань"}},
    "calculations": {"membrane": {"edits": {"Edit9": "5", "Edit7": "0,3"}}}
})";
  const ParseResult parsed = parse(earlier);
  ASSERT_TRUE(parsed.project) << parsed.problem;
  ObjectData expected;
  expected.name = "Склад";
  expected.length = "72";
  expected.width = "36";
  expected.city = "Казань";
  EXPECT_EQ(parsed.project->object, expected);
  const SavedCalculation* membrane = parsed.project->find("membrane");
  ASSERT_NE(membrane, nullptr);
  auto edits = membrane->edits;
  std::sort(edits.begin(), edits.end());
  EXPECT_EQ(edits,
            (std::vector<std::pair<std::string, std::string>>{{"Edit7", "0,3"}, {"Edit9", "5"}}));

  Project whole;
  whole.object = wholeRoof();
  whole.object.documentNumber = "РК-28";
  whole.object.checkedBy = "Петров";
  whole.object.boardsPerPack = "8";
  const ParseResult again = parse(toJson(whole));
  ASSERT_TRUE(again.project) << again.problem;
  EXPECT_EQ(again.project->object, whole.object);
  // A figure of the new fields is rewritten with another locale's separator, as the roof's are.
  Project point = whole;
  localise(point, ".");
  EXPECT_EQ(point.object.skylightLength, "3.1");
  EXPECT_EQ(point.object.edgeRollWidth, "2.0 м");  // a pick, never rewritten
}

}  // namespace
}  // namespace roofcalc::project
