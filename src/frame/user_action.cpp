#include "frame/user_action.h"

#include <charconv>

#include "frame/calc_form.h"

namespace roofcalc {

namespace {

// A whole decimal number and nothing else: "01" reads as 1, "+1", " 1" and "1x" do not read.
bool parseIndex(const std::string& text, int& index) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string applyUserAction(CalcForm& form, const UserAction& action) {
  const std::string& name = action.control;
  const std::string& value = action.value;
  ControlState* c = form.state().find(name);
  if (!c || c->kind == ControlKind::Memo) return "в окне нет элемента «" + name + "»";
  if (!c->visible) return "элемент «" + name + "» скрыт";
  if (!c->enabled) return "элемент «" + name + "» недоступен";
  switch (c->kind) {
    case ControlKind::Edit:
      c->text = value;
      return {};
    case ControlKind::ComboBox:
    case ControlKind::RadioGroup: {
      int index = -1;
      // A number is always an index, so that every command line written before items could
      // be named keeps its meaning; only what is not a number is looked up as an item's text.
      if (!parseIndex(value, index)) index = form.state().itemIndex(name, value);
      if (index < 0 || static_cast<size_t>(index) >= c->items.size())
        return c->items.empty() ? "список «" + name + "» пуст, выбрать «" + value + "» нельзя"
                                : "в списке «" + name + "» нет пункта «" + value +
                                      "»: номера от 0 до " + std::to_string(c->items.size() - 1);
      c->index = index;
      form.changed(name);
      return {};
    }
    case ControlKind::RadioButton:
      if (value != "1") return "переключатель «" + name + "» выбирается значением 1";
      form.state().check(name);
      form.changed(name);
      return {};
    case ControlKind::Memo:
      break;
  }
  return "в окне нет элемента «" + name + "»";
}

}  // namespace roofcalc
