#pragma once
// Binds the controls of a CalcForm's state to the widgets of the same objectName: push shows
// the state in the widgets, pull takes the user's edits and picks back into the state.
//
// Edit -> QLineEdit, ComboBox -> QComboBox, RadioGroup -> RadioGroupBox,
// RadioButton -> QRadioButton, Memo -> QPlainTextEdit (one block per line).

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/report_lines.h"

class QWidget;
class QPlainTextEdit;

namespace roofcalc {
class FormState;
}

namespace roofcalc::gui {

class FormBinding {
 public:
  // Finds the widget of every control of state under root; a missing widget or one of the
  // wrong kind is a fault of the window's layout (std::logic_error).
  void attach(FormState& state, QWidget* root);

  void push() const;
  void pull() const;

  // Calls onPick(name) when the user picks an item of a list, a radio group or a radio button
  // (never when the state is pushed).
  void onUserPick(const std::function<void(const std::string& name)>& onPick);

 private:
  struct Bound {
    std::string name;
    QWidget* widget;
    // A list's items as last pushed: a push that finds them unchanged leaves the widget alone
    // (the thermal window pushes its five lists of up to a thousand items after every pick).
    mutable std::optional<std::vector<std::string>> pushedItems;
  };
  FormState* state_ = nullptr;
  std::vector<Bound> bound_;
};

// Report lines as Qt text, line for line.
QStringList reportText(const ReportLines& lines);
QStringList memoLines(const QPlainTextEdit* memo);

}  // namespace roofcalc::gui
