/*
 * Keeps a form's controls in one vector, in the order they were added, and finds them by name with
 * a linear scan, so the first one added wins when two share a name. The add methods build a
 * ControlState of one kind and append it. at throws std::logic_error for a missing name, while
 * find returns nullptr. Selection queries and radio checking read and write the same vector.
 */
#include "frame/form_state.h"

#include <stdexcept>

namespace roofcalc {

ControlState& FormState::addEdit(std::string_view name, std::string text) {
  ControlState c;
  c.name = std::string(name);
  c.kind = ControlKind::Edit;
  c.text = std::move(text);
  // The returned reference points into the vector and lasts only until the next add, because
  // emplace_back may move every element.
  return controls_.emplace_back(std::move(c));
}

ControlState& FormState::addComboBox(std::string_view name, std::vector<std::string> items,
                                     int index) {
  ControlState c;
  c.name = std::string(name);
  c.kind = ControlKind::ComboBox;
  c.items = std::move(items);
  c.index = index;
  return controls_.emplace_back(std::move(c));
}

ControlState& FormState::addRadioGroup(std::string_view name, std::vector<std::string> items,
                                       int index) {
  // A radio group is built as a combo box and then retyped, so it holds its items and index the
  // same way a list does.
  ControlState& c = addComboBox(name, std::move(items), index);
  c.kind = ControlKind::RadioGroup;
  return c;
}

ControlState& FormState::addRadioButton(std::string_view name, std::string group, bool checked) {
  ControlState c;
  c.name = std::string(name);
  c.kind = ControlKind::RadioButton;
  c.group = std::move(group);
  c.checked = checked;
  return controls_.emplace_back(std::move(c));
}

ControlState& FormState::addMemo(std::string_view name, std::vector<std::string> lines) {
  ControlState c;
  c.name = std::string(name);
  c.kind = ControlKind::Memo;
  c.items = std::move(lines);
  return controls_.emplace_back(std::move(c));
}

ControlState* FormState::find(std::string_view name) {
  for (auto& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

const ControlState* FormState::find(std::string_view name) const {
  for (const auto& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

ControlState& FormState::at(std::string_view name) {
  if (ControlState* c = find(name)) return *c;
  throw std::logic_error("no control named " + std::string(name));
}

const ControlState& FormState::at(std::string_view name) const {
  if (const ControlState* c = find(name)) return *c;
  throw std::logic_error("no control named " + std::string(name));
}

std::string FormState::selectedItem(std::string_view name) const {
  const ControlState& c = at(name);
  // An index of -1, or one past the end (3 with three items), yields an empty string rather than
  // throwing.
  if (c.index < 0 || static_cast<size_t>(c.index) >= c.items.size()) return {};
  return c.items[static_cast<size_t>(c.index)];
}

int FormState::itemIndex(std::string_view name, std::string_view item) const {
  const std::vector<std::string>& items = at(name).items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  return -1;
}

void FormState::check(std::string_view radioButton) {
  ControlState& b = at(radioButton);
  // Every button of the group is cleared, the chosen one too, before that one alone is set.
  // Buttons with an empty group all count as one group.
  for (auto& c : controls_)
    if (c.kind == ControlKind::RadioButton && c.group == b.group) c.checked = false;
  b.checked = true;
}

const ControlState* FormState::missingPick() const {
  // The scan runs in add order, so the list reported is the first one added.
  for (const ControlState& c : controls_)
    if (c.missingPick()) return &c;
  return nullptr;
}

}  // namespace roofcalc
