// A user's action on a form model: what it changes, when the form's change handler runs, and
// that a refused action changes nothing (a saved project is restored through the same action,
// so a refusal must not leave half a change behind).

#include "frame/user_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/calc_form.h"

namespace roofcalc {
namespace {

class ProbeForm : public CalcForm {
 public:
  ProbeForm() : CalcForm(",") {
    state_.addEdit("Edit1", "1");
    state_.addEdit("Off", "2").enabled = false;
    state_.addEdit("Hidden", "3").visible = false;
    state_.addComboBox("List", {"a", "b", "c"}, 0);
    state_.addComboBox("Empty", {}, -1);
    state_.addRadioGroup("Units", {"kg", "MPa"}, 0);
    state_.addRadioButton("Left", "side", true);
    state_.addRadioButton("Right", "side", false);
    state_.addMemo("Memo1", {"report"});
  }
  void create(const DataFolders&, Messages&) override {}
  void changed(std::string_view control) override { handled.emplace_back(control); }
  ReportLines compute() const override { return {}; }

  std::vector<std::string> handled;
};

struct ActionCase {
  const char* what;
  UserAction action;
  std::string problem;               // empty: done
  std::vector<std::string> handled;  // change handlers run, in order
};

TEST(UserAction, ChangesWhatAUserCanAndRunsTheHandlerOfAPick) {
  const ActionCase cases[] = {
      {"typed text, unfiltered", {"Edit1", " 1,2,3 x"}, "", {}},
      {"an empty text", {"Edit1", ""}, "", {}},
      {"a list item", {"List", "2"}, "", {"List"}},
      {"the item already picked", {"List", "0"}, "", {"List"}},
      {"a radio group item", {"Units", "1"}, "", {"Units"}},
      {"a radio button", {"Right", "1"}, "", {"Right"}},
      {"no such control", {"Nope", "1"}, "в окне нет элемента «Nope»", {}},
      {"a memo", {"Memo1", "x"}, "в окне нет элемента «Memo1»", {}},
      {"a hidden field", {"Hidden", "x"}, "элемент «Hidden» скрыт", {}},
      {"a disabled field", {"Off", "x"}, "элемент «Off» недоступен", {}},
      {"past the last item", {"List", "3"}, "в списке «List» нет пункта «3»: номера от 0 до 2", {}},
      {"a negative item", {"List", "-1"}, "в списке «List» нет пункта «-1»: номера от 0 до 2", {}},
      {"a signed item", {"List", "+1"}, "в списке «List» нет пункта «+1»: номера от 0 до 2", {}},
      {"a blank before", {"Units", " 1"}, "в списке «Units» нет пункта « 1»: номера от 0 до 1", {}},
      {"no item", {"List", ""}, "в списке «List» нет пункта «»: номера от 0 до 2", {}},
      {"beyond an int",
       {"List", "99999999999"},
       "в списке «List» нет пункта «99999999999»: номера от 0 до 2",
       {}},
      {"an empty list", {"Empty", "0"}, "список «Empty» пуст, выбрать «0» нельзя", {}},
      {"a radio button unselected",
       {"Left", "0"},
       "переключатель «Left» выбирается значением 1",
       {}},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProbeForm form;
    const FormState before = form.state();
    EXPECT_EQ(applyUserAction(form, c.action), c.problem);
    EXPECT_EQ(form.handled, c.handled);
    // Only the named control changes (with a radio button, its group), and only when the
    // action is done.
    for (const ControlState& now : form.state().controls()) {
      const ControlState& was = before.at(now.name);
      const bool changes = c.problem.empty() &&
                           (now.name == c.action.control ||
                            (now.kind == ControlKind::RadioButton && c.action.control == "Right"));
      if (changes) continue;
      EXPECT_EQ(now.text, was.text) << now.name;
      EXPECT_EQ(now.index, was.index) << now.name;
      EXPECT_EQ(now.checked, was.checked) << now.name;
    }
  }
}

// An item can be named by its text; a value that reads as a number stays an index, so command
// lines written before keep their meaning even where an item's text is itself a number.
TEST(UserAction, PicksAnItemByItsExactText) {
  struct Case {
    const char* control;
    const char* value;
    int index;  // after the action; -2: refused, the pick left as it was
  };
  const Case cases[] = {
      {"List", "c", 2},  {"Units", "MPa", 1}, {"List", "C", -2},    {"List", " c", -2},
      {"Temps", "2", 2}, {"Temps", "10", -2}, {"Temps", "010", -2}, {"Temps", "x", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + "=" + c.value);
    ProbeForm form;
    form.state().addComboBox("Temps", {"10", "11", "2"}, 0);
    const int before = form.state().index(c.control);
    const std::string problem = applyUserAction(form, {c.control, c.value});
    if (c.index == -2) {
      EXPECT_NE(problem, "");
      EXPECT_EQ(form.state().index(c.control), before);
      EXPECT_TRUE(form.handled.empty());
    } else {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(form.state().index(c.control), c.index);
      EXPECT_EQ(form.handled, std::vector<std::string>{c.control});
    }
  }
}

TEST(UserAction, SetsWhatTheUserChose) {
  ProbeForm form;
  EXPECT_EQ(applyUserAction(form, {"Edit1", "12,5"}), "");
  EXPECT_EQ(form.state().text("Edit1"), "12,5");
  EXPECT_EQ(applyUserAction(form, {"List", "02"}), "");  // leading zeros read as the number
  EXPECT_EQ(form.state().index("List"), 2);
  EXPECT_EQ(applyUserAction(form, {"Units", "1"}), "");
  EXPECT_EQ(form.state().index("Units"), 1);
  // A radio button clears the others of its group.
  EXPECT_EQ(applyUserAction(form, {"Right", "1"}), "");
  EXPECT_TRUE(form.state().at("Right").checked);
  EXPECT_FALSE(form.state().at("Left").checked);
}

}  // namespace
}  // namespace roofcalc
