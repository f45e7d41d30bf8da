// The registrations of the calculations and the fields of the object data, walked as the
// program walks them: a fact a registration states must hold for its own form, so a misspelt
// control, a role on a control of the wrong kind, a summary with a row too few or two entries
// under one name fail here rather than as a window that silently ignores the object data.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "calc/calculations.h"
#include "calc/form_checks.h"
#include "calc/object_data.h"
#include "support/data_dir.h"
#include "support/moisture_project.h"

namespace roofcalc {
namespace {

// The form as its window opens it, computed with its defaults; one of a project alone, as it
// opens in the tests' project.
std::unique_ptr<CalcForm> computedDefaults(const Calculation& c, const std::string& separator) {
  auto form = c.make(separator);
  Messages messages;
  form->create(check::shippedDataFolders(), messages);
  check::openInTestProject(*form);
  EXPECT_EQ(testing_support::failureOf(*form), "no failure") << c.name;
  return form;
}

TEST(Calculations, EachRegistrationHoldsForItsOwnForm) {
  std::set<std::string> names, entries, handlers;
  for (const Calculation& c : calculations()) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(names.insert(c.name).second) << "a second calculation of this name";
    EXPECT_EQ(findCalculation(c.name), &c);
    EXPECT_EQ(&calculations()[calculationRank(c)], &c);
    EXPECT_STRNE(c.help, "");
    EXPECT_STRNE(c.menu.caption, "");
    EXPECT_TRUE(entries.insert(c.menu.name).second) << "a second menu entry " << c.menu.name;
    // The menu "Вид расчета" opens through the main window's handlers; "Проект" has none.
    if (c.menu.place == MenuPlace::CalculationKinds) {
      ASSERT_NE(c.menu.handler, nullptr);
      EXPECT_TRUE(handlers.insert(c.menu.handler).second) << c.menu.handler;
    } else {
      EXPECT_EQ(c.menu.handler, nullptr);
    }

    const auto form = computedDefaults(c, ",");
    const FormState& state = form->state();
    std::vector<ObjectMember> roled;
    for (const ObjectRole& role : c.roles) {
      const ObjectField& field = objectField(role.field);
      SCOPED_TRACE(field.key);
      EXPECT_EQ(std::find(roled.begin(), roled.end(), role.field), roled.end())
          << "a field with two controls";
      roled.push_back(role.field);
      const ControlState* control = state.find(role.control);
      ASSERT_NE(control, nullptr) << "no control " << role.control;
      const ControlKind expected =
          field.kind == ObjectFieldKind::City ? ControlKind::ComboBox : ControlKind::Edit;
      EXPECT_EQ(control->kind, expected) << role.control;
      // A figure goes to a field that reads a number, so that localise() rewrites it with the
      // separator it is read with.
      if (field.kind == ObjectFieldKind::Number) {
        EXPECT_TRUE(control->numeric) << role.control;
      }
    }
    if (!c.insulationThickness.empty()) {
      const ControlState* thickness = state.find(c.insulationThickness);
      ASSERT_NE(thickness, nullptr);
      EXPECT_EQ(thickness->kind, ControlKind::Edit);
      EXPECT_TRUE(thickness->numeric);
    }

    // A calculation of the project alone may give the summary nothing: most projects lack it.
    if (c.menu.place == MenuPlace::CalculationKinds) {
      EXPECT_FALSE(c.summaryLabels.empty());
    }
    const std::vector<SummaryFigure> figures = c.summarize(*form);
    ASSERT_EQ(figures.size(), c.summaryLabels.size());
    for (const SummaryFigure& f : figures) EXPECT_FALSE(f.value.empty());

    // A copy is the same window: the same controls in the same state, and the same summary.
    const auto copy = c.copy(*form);
    ASSERT_EQ(copy->state().controls().size(), state.controls().size());
    for (size_t i = 0; i < state.controls().size(); ++i)
      EXPECT_EQ(copy->state().controls()[i].text, state.controls()[i].text);
    EXPECT_EQ(c.summarize(*copy), figures);
  }
}

// A summary figure is written with the separator of the form it comes from, as its report is.
TEST(Calculations, SummaryFiguresTakeTheFormsSeparator) {
  for (const Calculation& c : calculations()) {
    SCOPED_TRACE(c.name);
    const auto comma = c.summarize(*computedDefaults(c, ","));
    const auto point = c.summarize(*computedDefaults(c, "."));
    ASSERT_EQ(point.size(), comma.size());
    for (size_t i = 0; i < comma.size(); ++i) {
      EXPECT_EQ(point[i].value.find(','), std::string::npos) << point[i].value;
      std::string same = point[i].value;
      for (char& ch : same)
        if (ch == '.') ch = ',';
      EXPECT_EQ(same, comma[i].value);
      EXPECT_EQ(point[i].unit, comma[i].unit);
    }
  }
}

TEST(ObjectData, EveryFieldIsDeclaredOnceAndFound) {
  std::set<std::string> keys, labels;
  for (const ObjectField& f : objectFields()) {
    SCOPED_TRACE(f.key);
    EXPECT_EQ(&objectField(f.member), &f);
    EXPECT_TRUE(keys.insert(std::string(f.group->key) + "." + f.key).second);
    EXPECT_TRUE(labels.insert(f.label).second);
    bool known = false;
    for (const ObjectGroup& g : objectGroups()) known = known || &g == f.group;
    EXPECT_TRUE(known);
    // A group's key is not also a field's key beside it in the file.
    for (const ObjectGroup& g : objectGroups()) {
      if (*g.key && f.group == &objectGroups()[0]) {
        EXPECT_STRNE(f.key, g.key);
      }
    }
  }
  // Each field is its own member: writing one leaves the others as they were.
  ObjectData d;
  for (const ObjectField& f : objectFields()) d.*f.member = f.key;
  for (const ObjectField& f : objectFields()) EXPECT_EQ(d.*f.member, f.key);
  EXPECT_EQ(objectField(&ObjectData::length).labelWithUnit(), "Длина кровли, м");
  EXPECT_EQ(objectField(&ObjectData::city).labelWithUnit(), "Город");
}

}  // namespace
}  // namespace roofcalc
