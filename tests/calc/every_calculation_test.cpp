// What every calculation window shares, as tables over the five calculations: sizes too large for a
// double stop the press with the overflow message, and the defaults and reports follow the user's
// decimal separator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculations.h"
#include "calc/form_checks.h"
#include "support/data_dir.h"

namespace roofcalc {
namespace {

using testing_support::failureOf;
using testing_support::Inputs;

// A freshly opened window of the calculation with its data files from the folders, then the
// inputs as a user's actions: a list or radio group takes the item index (and runs its change
// handler), a field the text.
std::unique_ptr<CalcForm> openWindow(const DataFolders& folders, const char* calculation,
                                     const Inputs& inputs, const std::string& separator = ",") {
  const Calculation* c = findCalculation(calculation);
  if (!c) {
    ADD_FAILURE() << "no calculation " << calculation;
    return nullptr;
  }
  auto form = c->make(separator);
  Messages messages;
  form->create(folders, messages);
  EXPECT_TRUE(messages.empty()) << messages.front().text;
  for (const auto& [name, value] : inputs) testing_support::act(*form, name, value);
  return form;
}

struct OverflowCase {
  const char* calculation;
  const char* what;
  Inputs inputs;
};

// Each press must stop with "Floating point overflow." and show no line of a report.
TEST(EveryCalculation, AbsurdSizesOverflowBeforeAnyLineIsWritten) {
  const OverflowCase cases[] = {
      // A roof area that no longer fits a double, and a number no double holds.
      {"fastener", "area", {{"Edit2", "1E300"}, {"Edit4", "1E300"}}},
      {"fastener", "typed 1E400", {{"Edit2", "1E300"}, {"Edit4", "1E400"}}},
      {"membrane", "area", {{"Edit2", "1E300"}, {"Edit4", "1E300"}}},
      {"membrane", "typed 1E400", {{"Edit2", "1E400"}}},
      {"insulation", "area", {{"Edit2", "1E300"}, {"Edit4", "1E300"}}},
      {"vapour", "area", {{"Edit2", "1E300"}, {"Edit4", "1E300"}}},
      // A layer of 1E308 mm, 1E305 m, over 1E-10 W/(m*°C): a resistance beyond a double.
      {"thermal", "resistance", {{"MatCombo1", "1"}, {"lamEdit1", "1E-10"}, {"dEdit1", "1E308"}}},
      {"thermal", "typed 1E400", {{"MatCombo1", "1"}, {"lamEdit1", "1"}, {"dEdit1", "1E400"}}},
      // Results that fit, but whose report text does not: the area in hundredths.
      {"fastener", "area in hundredths", {{"Edit2", "1E306"}, {"Edit4", "10"}}},
      {"membrane", "area in hundredths", {{"Edit2", "1E200"}, {"Edit4", "1E107"}}},
      {"insulation", "area in hundredths", {{"Edit2", "1E200"}, {"Edit4", "1E107"}}},
      {"vapour", "area in hundredths", {{"Edit2", "1E200"}, {"Edit4", "1E107"}}},
      // R0 of 1E307 m2*°C/W fits; in hundredths it does not.
      {"thermal",
       "resistance in hundredths",
       {{"MatCombo1", "1"}, {"lamEdit1", "0,01"}, {"dEdit1", "1E308"}}},
      // The roll count of a roll almost without length, after 39 lines that would fit.
      {"membrane",
       "roll count",
       {{"Edit2", "1E150"}, {"Edit4", "1E150"}, {"Edit6", "1E-10"}, {"Edit15", "0"}}},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(std::string(c.calculation) + ": " + c.what);
    const auto form = openWindow(check::shippedDataFolders(), c.calculation, c.inputs);
    ASSERT_TRUE(form);
    EXPECT_EQ(failureOf(*form), "Floating point overflow.");
  }
}

struct SeparatorCase {
  const char* calculation;
  Inputs inputs;
  std::vector<std::pair<std::string, std::string>> texts;  // a field's text, a list's item
  std::vector<std::pair<int, std::string>> lines;          // by line number from 1
  std::vector<std::pair<std::string, std::vector<std::string>>> lists = {};  // all items
};

// Under a locale whose separator is the point, the default fields read "1.2", not "1,2", and
// convert; the report writes its numbers with the point. (The data here holds whole numbers,
// which read the same under any separator.)
TEST(EveryCalculation, DefaultsAndReportFollowTheUsersSeparator) {
  const SeparatorCase cases[] = {
      {"fastener", {}, {{"Edit7", "1.2"}}, {{9, "Толщина мембраны: 1.2 мм"}, {19, "k - 1.125"}}},
      {"membrane",
       {},
       {{"Edit7", "0.3"},
        {"Edit11", "1.5"},
        {"Edit15", "0.13"},
        // The width lists are written with a point under any separator.
        {"Membrana1ComboBox", "2.0 м"},
        {"Membrana2ComboBox", "1.0 м"}},
       {{8, "Высота парапета: 0.3 м"}, {26, "Площадь кровли (с учетом наклона) - 2007.64 м2"}},
       {{"Membrana1ComboBox", {"1.0 м", "1.5 м", "2.0 м"}}}},
      {"insulation",
       {},
       {{"Edit7", "0.2"}, {"Edit14", "0.3"}},
       {{9, "Высота парапета: 0.2 м"}, {23, "без запаса - 312.11 м3"}}},
      {"vapour", {}, {}, {{15, "Sk - 5012.21 м2"}, {18, "Z - 0.04 "}}},
      // Город: zone А, heating period of 205 days at a mean of -2 °C; an outer wall of a
      // dwelling at 20 °C. Rтр = 0,7 * (20 + 2) * 205 * 0,0005 + 1,4 = 2,9785; one layer of
      // 100 mm at 0,5: R0 = 1/23 + 1/8,7 + 0,1/0,5 = 0,3584. The conductivity shows as typed.
      {"thermal",
       {{"MatCombo1", "1"}, {"lamEdit1", "0.5"}, {"dEdit1", "100"}},
       {{"dEdit2", "20"}, {"lamEdit2", "100"}},
       {{16, "теплопроводность:  0.5 Вт/м*°С"},
        {21, "Требуемое термическое сопротивление Rтр = 2.98 м2*°С/Вт"},
        {22, "Термическое сопротивление конструкции R0 = 0.36 м2*°С/Вт"}}},
  };
  check::DataDir dir(check::DataDir::kEmpty);
  dir.write("wind.txt", "Ia  0 1\nI  0 1\n");
  dir.write("klimat.txt", "Город  0 -25 205 -2\n");
  dir.write("materials.txt", "Бетон\n1 2 2400\n");
  for (const SeparatorCase& c : cases) {
    SCOPED_TRACE(c.calculation);
    const auto form = openWindow(dir.folders(), c.calculation, c.inputs, ".");
    ASSERT_TRUE(form);
    for (const auto& control : form->state().controls()) {
      if (control.kind != ControlKind::Edit) continue;
      EXPECT_EQ(control.text.find(','), std::string::npos) << control.name << ": " << control.text;
    }
    for (const auto& [name, text] : c.texts) {
      const ControlState& control = form->state().at(name);
      EXPECT_EQ(
          control.kind == ControlKind::ComboBox ? form->state().selectedItem(name) : control.text,
          text)
          << name;
    }
    for (const auto& [name, items] : c.lists) EXPECT_EQ(form->state().at(name).items, items);
    ReportLines lines;
    ASSERT_NO_THROW(lines = form->calculate());
    for (const auto& [number, text] : c.lines) {
      ASSERT_LE(static_cast<size_t>(number), lines.size());
      EXPECT_EQ(lines[number - 1], text);
    }
  }
}

}  // namespace
}  // namespace roofcalc
