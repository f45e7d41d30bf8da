/*
 * Writes the controls of a form's state as one JSON object keyed by control name, in the order
 * state.controls() gives them. Each entry holds the kind's label from kindName, then what that
 * kind carries, then the enabled and visible flags. Every string goes through appendJsonString.
 */
#include "cli/state_json.h"

#include "frame/form_state.h"
#include "frame/json_string.h"

namespace roofcalc::cli {

namespace {

const char* kindName(ControlKind k) {
  switch (k) {
    case ControlKind::Edit:
      return "edit";
    case ControlKind::ComboBox:
      return "combobox";
    case ControlKind::RadioGroup:
      return "radiogroup";
    case ControlKind::RadioButton:
      return "radiobutton";
    case ControlKind::Memo:
      return "memo";
  }
  // Reached only by a value that none of the cases names; such a control is labelled "edit".
  return "edit";
}

}  // namespace

std::string stateJson(const FormState& state) {
  std::string out = "{\n";
  bool first = true;
  for (const auto& c : state.controls()) {
    // The comma comes before every entry but the first. With no controls the result is "{\n\n}\n".
    if (!first) out += ",\n";
    first = false;
    out += "  ";
    appendJsonString(out, c.name);
    out += ": {\"kind\": ";
    appendJsonString(out, kindName(c.kind));
    switch (c.kind) {
      case ControlKind::Edit:
        out += ", \"text\": ";
        appendJsonString(out, c.text);
        break;
      case ControlKind::RadioButton:
        out += c.checked ? ", \"checked\": true" : ", \"checked\": false";
        break;
      case ControlKind::ComboBox:
      case ControlKind::RadioGroup:
      case ControlKind::Memo:
        // A memo gives its items as "lines" with no index. A combobox or radio group gives
        // "items", then its index and selected text.
        out += c.kind == ControlKind::Memo ? ", \"lines\": [" : ", \"items\": [";
        for (size_t i = 0; i < c.items.size(); ++i) {
          if (i) out += ", ";
          appendJsonString(out, c.items[i]);
        }
        out += "]";
        if (c.kind != ControlKind::Memo) {
          out += ", \"index\": " + std::to_string(c.index);
          out += ", \"text\": ";
          // The selected text is looked up in the state by the control's name, not read from
          // c.text.
          appendJsonString(out, state.selectedItem(c.name));
        }
        break;
    }
    out += c.enabled ? ", \"enabled\": true" : ", \"enabled\": false";
    out += c.visible ? ", \"visible\": true}" : ", \"visible\": false}";
  }
  out += "\n}\n";
  return out;
}

}  // namespace roofcalc::cli
