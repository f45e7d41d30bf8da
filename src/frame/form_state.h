#pragma once
// A toolkit-free picture of a calculation window's controls: what each named control shows,
// which item it has selected, whether it is enabled and visible. The windows bind their
// widgets to it, the CLI drives it directly, and the calculations read their inputs from it,
// so all three run the same code.

#include <string>
#include <string_view>
#include <vector>

namespace roofcalc {

enum class ControlKind { Edit, ComboBox, RadioGroup, RadioButton, Memo };

struct ControlState {
  std::string name;
  ControlKind kind = ControlKind::Edit;
  std::string text;                // Edit
  std::vector<std::string> items;  // ComboBox, RadioGroup items; Memo lines
  int index = -1;                  // ComboBox, RadioGroup
  bool checked = false;            // RadioButton
  std::string group;               // RadioButton: buttons of one group exclude each other
  bool enabled = true;
  bool visible = true;
  // Edit: whether the field takes a number, whose decimal separator is the user's; a name
  // field takes any text.
  bool numeric = true;
  // ComboBox, RadioGroup: the item a saved project picked that the list no longer holds (a
  // city gone from today's data). While nothing is picked instead, the window refuses to
  // compute rather than compute for another item.
  std::string missingItem;

  bool missingPick() const { return index < 0 && !missingItem.empty(); }
};

class FormState {
 public:
  ControlState& addEdit(std::string_view name, std::string text);
  ControlState& addComboBox(std::string_view name, std::vector<std::string> items, int index);
  ControlState& addRadioGroup(std::string_view name, std::vector<std::string> items, int index);
  ControlState& addRadioButton(std::string_view name, std::string group, bool checked);
  ControlState& addMemo(std::string_view name, std::vector<std::string> lines);

  ControlState* find(std::string_view name);
  const ControlState* find(std::string_view name) const;
  // For names the form itself defines; a missing one is a programming error (std::logic_error).
  ControlState& at(std::string_view name);
  const ControlState& at(std::string_view name) const;

  const std::string& text(std::string_view name) const { return at(name).text; }
  int index(std::string_view name) const { return at(name).index; }
  // The text of the selected item, empty when none is selected.
  std::string selectedItem(std::string_view name) const;
  // The first item of a list with this text, or -1.
  int itemIndex(std::string_view name, std::string_view item) const;
  void check(std::string_view radioButton);  // unchecks the rest of its group
  // The first list whose saved pick is missing (ControlState::missingItem), or nullptr.
  const ControlState* missingPick() const;

  const std::vector<ControlState>& controls() const { return controls_; }
  std::vector<ControlState>& controls() { return controls_; }

 private:
  std::vector<ControlState> controls_;
};

}  // namespace roofcalc
