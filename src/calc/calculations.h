#pragma once
// The calculations. Each is declared once, beside its form (calc/<name>_form.cpp), by one
// Calculation: its CLI name and help line, its window's caption, where the menu offers it, which
// of its controls take the object's data, and the figures it gives the client's summary. The
// CLI, the project file, the main window's menus, the object data and the document take all of
// that from here and name no calculation themselves.
//
// A new calculation: its Calculation beside its form and one row in the list (calculations.cpp);
// its window in the windows' table (windows/calculation_windows.cpp); and what follows its report
// in the client's document (document/calculation_drawings.cpp), a drawing or none. The last two
// live where the toolkit is; both tables are keyed by the Calculation, and a test walks this list
// and fails for a calculation either table lacks.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/object_data.h"
#include "frame/calc_form.h"

namespace roofcalc {

// Where the desktop program offers a calculation's window.
enum class MenuPlace {
  CalculationKinds,  // the menu "Вид расчета", through a handler of the main window
  ProjectOnly,       // the menu "Проект", while a project is open
};

struct MenuEntry {
  MenuPlace place;
  const char* name;     // the entry's objectName
  const char* caption;  // its text
  // The main window's slot that the entry triggers (menu "Вид расчета"), nullptr for none.
  const char* handler;
};

// A field of the object data and the control of the window that takes it: an edit, a list, or
// for a radio choice the window's radio buttons, one for each of the field's items in order.
struct ObjectRole {
  ObjectMember field;
  std::string_view control;
  std::span<const std::string_view> buttons = {};
};

// A list's item that a window picks whenever it starts in a project, whatever the object data:
// a project is one roof, so the thermal window's construction is the roof.
struct ProjectPick {
  std::string_view control;
  std::string_view item;
  std::string_view label;  // what the list chooses, as the document names it
};

// A field as the client's document names it, when a text typed there stops the calculation.
struct FieldLabel {
  std::string_view control;
  std::string_view label;
};

// One figure of the client's summary, rounded as the report rounds it.
struct SummaryFigure {
  std::string value, unit;
  bool operator==(const SummaryFigure&) const = default;
};

// One row of the client's bill of materials: what to buy, how much, and how it was counted.
struct MaterialLine {
  std::string material, quantity, unit;
  std::string note = {};  // how the quantity follows from the report, "" for as it prints it
  bool operator==(const MaterialLine&) const = default;
};

struct Calculation {
  const char* name;     // roofcalc-cli's CALC, and the key of its entry in a project file
  const char* caption;  // the window's caption
  const char* help;     // what it calculates, for roofcalc-cli --help
  MenuEntry menu;
  // Which control takes which field of the object data; a window starts from them in a project.
  std::span<const ObjectRole> roles;
  // The field that takes the insulation the thermal calculation asks for; empty for none.
  std::string_view insulationThickness;
  // The insulation, mm, that a form of it computed asks to add; nothing when it asks for none
  // or is no calculation of insulation. The document checks the fields above against it.
  std::optional<int> (*insulationRequired)(const CalcForm& form) = nullptr;
  // What it picks in a project whatever the object data (see ProjectPick).
  std::span<const ProjectPick> projectPicks = {};
  // Its fields that take numbers, labelled as the window labels them, in the order "Расчет"
  // reads them: the first whose text is no number is the one that stopped it.
  std::span<const FieldLabel> fieldLabels = {};
  // The labels of its rows in the client's summary; the values come from summarize.
  std::span<const char* const> summaryLabels;

  // A fresh model, as the window holds it before FormCreate.
  std::unique_ptr<CalcForm> (*make)(std::string separator);
  // A form of this calculation in the same state as the given one, which must be of it.
  std::unique_ptr<CalcForm> (*copy)(const CalcForm& form);
  // The summary's figures, one per label, of a form of this calculation whose calculate() has
  // just succeeded.
  std::vector<SummaryFigure> (*summarize)(const CalcForm& form);
  // Its rows of the bill of materials, of a form whose calculate() has just succeeded; the
  // object data gives what the window does not hold (the boards' size). Null for none.
  std::vector<MaterialLine> (*materials)(const CalcForm& form, const ObjectData& object,
                                         const std::string& separator) = nullptr;
  // What a form of it whose calculate() has just succeeded finds unmet (a requirement of the
  // code it checks), as a sentence for the document's checks; "" when it is met. Null for a
  // calculation that checks no requirement.
  std::string (*unmetRequirement)(const CalcForm& form) = nullptr;
};

// The form functions of a Calculation for a form class with a summary() member.
template <typename Form>
std::unique_ptr<CalcForm> makeForm(std::string separator) {
  return std::make_unique<Form>(std::move(separator));
}
template <typename Form>
std::unique_ptr<CalcForm> copyForm(const CalcForm& form) {
  return std::make_unique<Form>(dynamic_cast<const Form&>(form));
}
template <typename Form>
std::vector<SummaryFigure> summarizeForm(const CalcForm& form) {
  return dynamic_cast<const Form&>(form).summary();
}
template <typename Form>
std::vector<MaterialLine> formMaterials(const CalcForm& form, const ObjectData& object,
                                        const std::string& separator) {
  return dynamic_cast<const Form&>(form).materials(object, separator);
}

// The calculations in the order of the menus; iterating gives each Calculation.
class CalculationList {
 public:
  class Iterator {
   public:
    using value_type = Calculation;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(const Calculation* const* at) : at_(at) {}
    const Calculation& operator*() const { return **at_; }
    const Calculation* operator->() const { return *at_; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const Calculation* const* at_ = nullptr;
  };

  explicit CalculationList(std::span<const Calculation* const> all) : all_(all) {}
  Iterator begin() const { return Iterator(all_.data()); }
  Iterator end() const { return Iterator(all_.data() + all_.size()); }
  size_t size() const { return all_.size(); }
  const Calculation& operator[](size_t i) const { return *all_[i]; }

 private:
  std::span<const Calculation* const> all_;
};

CalculationList calculations();
// By roofcalc-cli's name, as the command line and a project file give it; nullptr for none.
const Calculation* findCalculation(std::string_view name);
// Its place in the list: the order of the menus and of a project file's calculations.
size_t calculationRank(const Calculation& calculation);

}  // namespace roofcalc
