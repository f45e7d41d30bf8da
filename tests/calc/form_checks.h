#pragma once
// Checks shared by the tests of the calculation window models.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_file.h"
#include "frame/calc_error.h"
#include "frame/calc_form.h"
#include "frame/numbers.h"
#include "frame/user_action.h"

namespace roofcalc::testing_support {

// The text of the error box a press of "Расчет" shows, or "no failure".
inline std::string failureOf(const CalcForm& form) {
  try {
    form.calculate();
  } catch (const CalcError& e) {
    return e.what();
  }
  return "no failure";
}

// Makes every field unreadable, each with a text of its own, then mends them one by one in
// the given order: each press must name the first field still broken, so a field read out of
// order, read twice or not read at all shows up.
inline void expectReadingOrder(CalcForm& form, const std::vector<std::string_view>& order) {
  std::vector<std::string> defaults;
  for (std::string_view name : order) {
    defaults.push_back(form.state().text(name));
    form.state().at(name).text = "x" + std::string(name);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(failureOf(form),
              "'x" + std::string(order[i]) + "' is not a valid floating point value.")
        << "after mending " << i << " fields";
    form.state().at(order[i]).text = defaults[i];
  }
  EXPECT_EQ(failureOf(form), "no failure");
}

// Compares a report line for line, so that a failure names the line.
// A field that calculate() converts: enabled, shown and holding a number (not a name).
inline bool isNumericField(const ControlState& c) {
  if (c.kind != ControlKind::Edit || !c.enabled || !c.visible) return false;
  try {
    StrToFloat(c.text, ",");
    return true;
  } catch (const CalcError&) {
    return false;
  }
}

inline void expectReport(const ReportLines& actual, const ReportLines& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

// A user's action that the test means to succeed: a refusal is a fault of the test's inputs.
inline void act(CalcForm& form, std::string_view control, std::string value) {
  const std::string problem = applyUserAction(form, {control, std::move(value)});
  EXPECT_EQ(problem, "") << control;
}

using Inputs = std::vector<UserAction>;

// A freshly opened window with some controls changed as a user would: edit fields take the
// text, lists the item index written as text. It has no data folders: for the windows that
// read no data file.
template <typename Form>
struct OpenedWindow {
  Form form;
  explicit OpenedWindow(const Inputs& inputs = {}, std::string separator = ",")
      : form(std::move(separator)) {
    Messages m;
    form.create(DataFolders{}, m);
    EXPECT_TRUE(m.empty());
    for (const UserAction& input : inputs) act(form, input.control, input.value);
  }
};

// Inputs typed over the defaults and the report lines they must give, by line number from 1.
struct ReportCase {
  const char* name;
  Inputs inputs;
  std::vector<std::pair<int, std::string>> lines;
};

// Opens the window afresh for each case, presses "Расчет" and checks the line count and lines.
template <typename Form>
void expectReportCases(const std::vector<ReportCase>& cases, size_t lineCount) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportLines lines = OpenedWindow<Form>(c.inputs).form.calculate();
    ASSERT_EQ(lines.size(), lineCount);
    for (const auto& [number, text] : c.lines) EXPECT_EQ(lines[number - 1], text);
  }
}

}  // namespace roofcalc::testing_support
