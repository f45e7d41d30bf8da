#pragma once
// The toolkit-free model of one calculation window: its controls (FormState), what happens
// when the window is created (defaults, data files), when the user picks in a list, and when
// "Расчет" is pressed. A Qt window binds its widgets to it; roofcalc-cli drives it directly.

#include <string>
#include <string_view>
#include <vector>

#include "frame/calc_error.h"
#include "frame/form_state.h"
#include "frame/messages.h"
#include "frame/report_lines.h"

namespace roofcalc {

// The report memo: every calculation window has one, under this name.
inline constexpr std::string_view kReportMemo = "Memo1";
struct DataFolders;

class CalcForm {
 public:
  explicit CalcForm(std::string separator) : separator_(std::move(separator)) {}
  virtual ~CalcForm() = default;
  CalcForm& operator=(const CalcForm&) = delete;

  // FormCreate: defaults, and the data files from the folders; what a window would show while
  // opening goes to messages.
  virtual void create(const DataFolders& folders, Messages& messages) = 0;
  // The change handler of a list or radio group, after the user picked an item.
  virtual void changed(std::string_view control) { (void)control; }
  // "Расчет": reads the inputs in the window's order and returns the report.
  // Throws CalcError; the form's state is never changed by a calculation. A list that lost its
  // saved pick (ControlState::missingItem) and has no other refuses first: computing with
  // whatever the list would stand for then is computing for an item nobody chose.
  ReportLines calculate() const {
    if (const ControlState* list = state_.missingPick())
      throw CalcError(refusalWithoutPick(list->name));
    return compute();
  }
  // What "Расчет" says while the list has no pick: the window's own words where it has them.
  virtual std::string refusalWithoutPick(std::string_view list) const {
    return "Выберите пункт в списке «" + std::string(list) + "».";
  }
  // The fields whose state a pick in the list decides (a layer row's name, conductivity and
  // thickness); a list that lost its saved pick keeps their saved texts for when it gets one.
  virtual std::vector<std::string_view> fieldsOfList(std::string_view list) const {
    (void)list;
    return {};
  }
  // The data file a list's items come from, "" for a list of the window's own items.
  virtual std::string_view listSource(std::string_view list) const {
    (void)list;
    return {};
  }

  FormState& state() { return state_; }
  const FormState& state() const { return state_; }
  const std::string& separator() const { return separator_; }

 protected:
  // Only whole forms are copied (Calculation::copy): a copy of a created form is the window as
  // it opens, without reading the data files again.
  CalcForm(const CalcForm&) = default;

  // "Расчет" once every list has its pick.
  virtual ReportLines compute() const = 0;

  // "1,2" written with the user's separator.
  std::string decimal(std::string_view wholePart, std::string_view fraction) const {
    return std::string(wholePart) + separator_ + std::string(fraction);
  }

  FormState state_;
  std::string separator_;
};

}  // namespace roofcalc
