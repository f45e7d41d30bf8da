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
      if (field.kind == ObjectFieldKind::Radio) {
        // One button of one group for each of the field's items.
        ASSERT_EQ(role.buttons.size(), field.items.size());
        std::set<std::string> groups;
        for (std::string_view button : role.buttons) {
          const ControlState* b = state.find(button);
          ASSERT_NE(b, nullptr) << "no button " << button;
          EXPECT_EQ(b->kind, ControlKind::RadioButton) << button;
          groups.insert(b->group);
        }
        EXPECT_EQ(groups.size(), 1u);
        continue;
      }
      EXPECT_TRUE(role.buttons.empty());
      const ControlState* control = state.find(role.control);
      ASSERT_NE(control, nullptr) << "no control " << role.control;
      const ControlKind expected = field.isPick() ? ControlKind::ComboBox : ControlKind::Edit;
      EXPECT_EQ(control->kind, expected) << role.control;
      // A field with items of its own names the list's items as they are, so a pick finds them.
      for (std::string_view item : field.items)
        EXPECT_GE(state.itemIndex(role.control, item), 0) << item;
      // A figure goes to a field that reads a number, so that localise() rewrites it with the
      // separator it is read with.
      if (field.kind == ObjectFieldKind::Number) {
        EXPECT_TRUE(control->numeric) << role.control;
      }
    }
    for (const ProjectPick& pick : c.projectPicks) {
      EXPECT_GE(state.itemIndex(pick.control, pick.item), 0) << pick.control;
      EXPECT_FALSE(pick.label.empty());
    }
    // The labels a failure is named with: typed numeric fields, each once.
    std::set<std::string_view> labelled;
    for (const FieldLabel& field : c.fieldLabels) {
      const ControlState* edit = state.find(field.control);
      ASSERT_NE(edit, nullptr) << "no field " << field.control;
      EXPECT_EQ(edit->kind, ControlKind::Edit) << field.control;
      EXPECT_TRUE(edit->numeric) << field.control;
      EXPECT_TRUE(labelled.insert(field.control).second) << field.control;
    }
    for (const ControlState& control : state.controls())
      if (control.kind == ControlKind::Edit && control.numeric)
        EXPECT_TRUE(labelled.count(control.name)) << "a field without its label: " << control.name;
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

// What the dialog refuses before anything is filled: each case names the field's label and the
// text typed; the limits themselves pass.
TEST(ObjectData, AFieldOutOfItsRangeIsNamedWithWhatWasTyped) {
  struct Case {
    ObjectMember field;
    const char* text;
    const char* said;  // "" for accepted
  };
  const Case cases[] = {
      {&ObjectData::length, "-72", "«Длина кровли, м»: «-72» — значение должно быть больше 0"},
      {&ObjectData::width, "0", "«Ширина кровли, м»: «0» — значение должно быть больше 0"},
      {&ObjectData::width, "0,5", ""},
      {&ObjectData::slope, "91",
       "«Уклон кровли, °»: «91» — значение должно быть не меньше 0 и "
       "меньше 90"},
      {&ObjectData::slope, "90", "«Уклон кровли, °»: «90»"},
      {&ObjectData::slope, "0", ""},
      {&ObjectData::skylights, "1000000",
       "«Зенитные фонари, шт.»: «1000000» — значение должно "
       "быть целое число от 0 до 1000"},
      {&ObjectData::skylights, "2,5", "«Зенитные фонари, шт.»: «2,5»"},
      {&ObjectData::skylights, "0", ""},
      {&ObjectData::height, "9,6", ""},
      {&ObjectData::height, "9.6", "«Высота здания, м»: «9.6» — это не число"},
      {&ObjectData::height, "1E400", "«Высота здания, м»: «1E400» — число слишком велико"},
      {&ObjectData::insideHumidity, "101", "«Влажность внутреннего воздуха, %»: «101»"},
      {&ObjectData::parapetHeight, "0", ""},
      {&ObjectData::centralRollWidth, "1,5 м",
       "«Ширина мембраны в центральной зоне»: «1,5 м» — "
       "такого значения нет; допустимы «1.0 м», «1.5 м», "
       "«2.0 м»"},
      {&ObjectData::terrain, "А", "«Тип местности»: «А» — такого значения нет"},  // Cyrillic
      {&ObjectData::terrain, "B", ""},
      {&ObjectData::insideTemperature, "26", "«Расчетная внутренняя температура, °С»: «26»"},
      {&ObjectData::name, "-1", ""},  // a text field takes anything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(objectField(c.field).key) + " = " + c.text);
    ObjectData d;
    d.length = "72";
    d.*c.field = c.text;
    const std::string problem = objectDataProblem(d, ",");
    if (!*c.said) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
      EXPECT_EQ(problem.rfind("Поле ", 0), 0u) << problem;
    }
  }
  // The separator is the user's.
  ObjectData point;
  point.height = "9.6";
  EXPECT_EQ(objectDataProblem(point, "."), "");
}

}  // namespace
}  // namespace roofcalc
