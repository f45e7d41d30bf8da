/*
 * Builds the client document's model of a project. computeObjectReport recomputes each saved
 * calculation on a fresh form from the project's localised inputs. For each one it keeps the
 * report, summary and materials, or a failure reason. documentChecks then reads the kept forms for
 * disagreements with the object data and between windows, and for unmet requirements. summaryRows
 * marks rows with check numbers counted from 1 in documentChecks' order. billOfMaterials and
 * objectFields flatten the rest for the pages.
 */
#include "document/object_report.h"

#include <algorithm>

#include "data/data_file.h"
#include "frame/calc_error.h"
#include "frame/numbers.h"
#include "project/checked_construction.h"
#include "project/object_defaults.h"

namespace roofcalc::document {

// Matching is by address, so only the very Calculation objects the report was built from are
// found. Use the name overload otherwise.
const ComputedCalculation* ObjectReport::find(const Calculation& calculation) const {
  for (const auto& c : calculations)
    if (c.calculation == &calculation) return &c;
  return nullptr;
}

const ComputedCalculation* ObjectReport::find(const std::string& name) const {
  for (const auto& c : calculations)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {

std::string inQuotes(std::string_view s) {
  return "«" + std::string(s) + "»";
}

// A reason closed with one full stop, whether or not it brought its own.
std::string sentence(std::string reason) {
  // "x" becomes "x.", a reason already ending in a full stop is kept as it is, and an empty one
  // becomes ".".
  if (!reason.ends_with('.')) reason += '.';
  return reason;
}

std::string windowName(const Calculation& calculation) {
  return "расчет в окне " + inQuotes(calculation.caption);
}

// The fault of a calculation in words: the window's box says it in the words of the platform.
std::string faultInWords(FloatFault fault) {
  switch (fault) {
    case FloatFault::DivisionByZero:
      return "при расчете получено деление на ноль: проверьте, нет ли нуля там, где нужна "
             "величина больше нуля (размеры рулона, кровли, фонарей)";
    case FloatFault::Overflow:
      return "при расчете получено слишком большое число: проверьте введенные размеры";
    case FloatFault::InvalidOperation:
      // InvalidOperation leaves the switch to the final return, as does any value the switch does
      // not list.
      break;
  }
  return "при расчете получена недопустимая операция с числами: проверьте введенные значения";
}

}  // namespace

std::string failureReason(const Calculation& calculation, const CalcForm& form,
                          const std::string& error) {
  const FormState& state = form.state();
  const std::string& sep = form.separator();
  // The first field, in the order "Расчет" reads them, that gives this very failure.
  for (const FieldLabel& field : calculation.fieldLabels) {
    const ControlState* edit = state.find(field.control);
    // A disabled or hidden field is never named as the cause, even when its text would match.
    if (!edit || !edit->enabled || !edit->visible) continue;
    const std::string named =
        "в поле " + inQuotes(field.label) + " введено " + inQuotes(edit->text);
    // Matching the exact message notAFloatMessage builds for this text ties the error to the field
    // that produced it.
    if (notAFloatMessage(edit->text) == error) return named + " — это не число";
    // An overflow is blamed on a field only when parsing that field's own text overflows. A parse
    // that fails any other way leaves the field unnamed, and the loop moves on.
    if (error == floatFaultText(FloatFault::Overflow)) {
      try {
        (void)StrToFloat(edit->text, sep);
      } catch (const FloatFaultError&) {
        return named + " — число слишком велико";
      } catch (const CalcError&) {
      }
    }
  }
  // Without a field to name, a known floating-point fault is put in words. Any other text, such as
  // the window's own refusal, is returned unchanged.
  for (const FloatFault fault :
       {FloatFault::DivisionByZero, FloatFault::Overflow, FloatFault::InvalidOperation})
    if (error == floatFaultText(fault)) return faultInWords(fault);
  return error;
}

ObjectReport computeObjectReport(const project::Project& saved, const DataFolders& folders,
                                 const std::string& separator) {
  // A file written under another locale, as the document's numbers are written.
  project::Project project = saved;
  // Only the copy is localised; the saved project stays as read.
  project::localise(project, separator);
  ObjectReport report{project.object, {}, separator};
  for (const Calculation& calculation : calculations()) {
    const project::SavedCalculation* saved = project.find(calculation.name);
    // Calculations the project did not save are left out entirely, so report.calculations holds
    // only saved ones, in the order of calculations().
    if (!saved) continue;
    ComputedCalculation c{
        &calculation, calculation.name, calculation.caption, {}, {}, {}, {}, {}, {}};
    std::unique_ptr<CalcForm> form = calculation.make(separator);
    Messages messages;
    form->create(folders, messages);
    // Notes are joined with newlines, and documentChecks splits them back into one check per line.
    for (const auto& m : messages) c.notes += (c.notes.empty() ? "" : "\n") + m.text;
    // A check of another calculation's inputs takes them first, as the CLI and the desktop do;
    // what of them did not restore is said by that calculation's own entry.
    (void)project::giveProjectInputs(*form, project, folders);
    // Restore runs after giveProjectInputs, so the calculation's own saved inputs win where both
    // set a control.
    if (const std::string lost = project::restore(*form, calculation, *saved); !lost.empty())
      c.notes += (c.notes.empty() ? "" : "\n") + lost;
    try {
      c.report = form->calculate();
      c.summary = calculation.summarize(*form);
      if (calculation.materials)
        c.materials = calculation.materials(*form, project.object, separator);
    } catch (const CalcError& e) {
      // All three results are cleared, so anything filled in before the throw never shows. A
      // non-empty failure is what computed() tests.
      c.report.clear();
      c.summary.clear();
      c.materials.clear();
      c.failure = failureReason(calculation, *form, e.what());
    }
    // The form is kept even on failure, holding the inputs that made it fail.
    c.form = std::move(form);
    report.calculations.push_back(std::move(c));
  }
  return report;
}

std::vector<DocumentCheck> documentChecks(const ObjectReport& report) {
  std::vector<DocumentCheck> checks;
  const std::string& sep = report.separator;

  // The insulation a computed calculation asks for (the thermal one), when it asks for some.
  std::optional<int> required;
  const Calculation* source = nullptr;
  for (const ComputedCalculation& c : report.calculations) {
    // Only the first computed calculation whose insulationRequired returns a value sets the
    // requirement; later ones are not asked.
    if (!c.computed() || !c.form || !c.calculation->insulationRequired) continue;
    if ((required = c.calculation->insulationRequired(*c.form))) {
      source = c.calculation;
      break;
    }
  }

  for (const ComputedCalculation& c : report.calculations) {
    const Calculation& calc = *c.calculation;
    if (!c.notes.empty()) {
      size_t from = 0;
      // The notes "a\nb" give two checks: "a" (from 0 to 1), then "b" (from 2 to the end, where
      // find's npos is clamped to the size).
      while (from <= c.notes.size()) {
        const size_t to = std::min(c.notes.find('\n', from), c.notes.size());
        checks.push_back({c.notes.substr(from, to - from), {&calc}});
        from = to + 1;
      }
    }
    if (!c.computed()) {
      checks.push_back({"Расчет в окне " + inQuotes(calc.caption) + " не выполнен: " +
                            sentence(c.failure) + " Его показатели в сводке не приведены.",
                        {&calc}});
    }
    // The figures of a calculation that failed are not shown: its inputs are not compared.
    if (!c.form || !c.computed()) continue;
    const FormState& state = c.form->state();

    if (calc.unmetRequirement)
      if (std::string unmet = calc.unmetRequirement(*c.form); !unmet.empty())
        checks.push_back({"В окне " + inQuotes(calc.caption) + ": " + std::move(unmet), {&calc}});

    for (const ProjectPick& pick : calc.projectPicks) {
      const ControlState* list = state.find(pick.control);
      // A list with nothing selected (index below 0) is not compared.
      if (!list || list->index < 0) continue;
      if (const std::string held = state.selectedItem(pick.control); held != pick.item)
        checks.push_back({"В окне " + inQuotes(calc.caption) + " " + inQuotes(pick.label) + " — " +
                              inQuotes(held) +
                              ", а проект описывает кровлю: " + inQuotes(pick.item) + ".",
                          {&calc}});
    }

    for (const ObjectRole& role : calc.roles) {
      const ObjectField& field = objectField(role.field);
      const std::string& wanted = report.object.*role.field;
      // Object fields left empty are handled by the loop after this one. Roles the form takes no
      // object data for are skipped.
      if (wanted.empty() || !project::takesObjectData(*c.form, role)) continue;
      const std::string held = project::heldValue(*c.form, role);
      // Values are compared through sameValue with the report's separator, not as plain strings.
      if (project::sameValue(field, held, wanted, sep)) continue;
      checks.push_back({"В окне " + inQuotes(calc.caption) + " " + inQuotes(field.labelWithUnit()) +
                            " — " + (held.empty() ? std::string("не задано") : inQuotes(held)) +
                            ", а в данных объекта " + inQuotes(wanted) + ".",
                        {&calc}});
    }

    if (required && !calc.insulationThickness.empty()) {
      const std::string& text = state.text(calc.insulationThickness);
      try {
        const double typed = StrToFloat(text, sep);
        // The typed value is compared exactly with the whole-millimetre requirement. For example,
        // 150,5 against 150 is reported as more than required.
        if (typed != *required)
          checks.push_back({"В окне " + inQuotes(calc.caption) + " толщина утеплителя " + text +
                                " мм, а " + windowName(*source) + " требует " +
                                std::to_string(*required) + " мм: " +
                                (typed < *required ? "утеплителя меньше требуемого"
                                                   : "утеплителя больше требуемого") +
                                ", количество в этом окне посчитано не для той толщины.",
                            {&calc}});
      } catch (const CalcError&) {
        // A text that is no number stops that calculation: said above.
      }
    }
  }

  // A value several windows stand for and the object data leaves open: the windows must agree.
  for (const ObjectField& field : roofcalc::objectFields()) {
    // Only fields the object data leaves empty are checked here; filled ones were compared per
    // window above.
    if (!(report.object.*field.member).empty()) continue;
    std::vector<std::pair<const Calculation*, std::string>> held;
    for (const ComputedCalculation& c : report.calculations) {
      if (!c.form || !c.computed()) continue;
      for (const ObjectRole& role : c.calculation->roles)
        if (role.field == field.member && project::takesObjectData(*c.form, role))
          held.emplace_back(c.calculation, project::heldValue(*c.form, role));
    }
    bool agree = true;
    // Each value is compared with the first window's value only. With zero or one window holding
    // the field, agree stays true and nothing is reported.
    for (size_t i = 1; i < held.size(); ++i)
      agree = agree && project::sameValue(field, held[0].second, held[i].second, sep);
    if (agree) continue;
    // One finding for the field, every window with its value.
    DocumentCheck check{inQuotes(field.labelWithUnit()) + ":", {}};
    // This yields text such as «label»: в окне «A» — «10», в окне «B» — не задано, followed by the
    // closing clause.
    for (size_t i = 0; i < held.size(); ++i) {
      check.text += std::string(i ? "," : "") + " в окне " + inQuotes(held[i].first->caption) +
                    " — " + (held[i].second.empty() ? "не задано" : inQuotes(held[i].second));
      check.concerns.push_back(held[i].first);
    }
    check.text += "; в данных объекта не задано.";
    checks.push_back(std::move(check));
  }
  return checks;
}

std::vector<SummaryRow> summaryRows(const ObjectReport& report) {
  // The checks are rebuilt here from the same report, so each mark's number is its position in
  // documentChecks' list, counted from 1.
  const std::vector<DocumentCheck> checks = documentChecks(report);
  std::vector<SummaryRow> rows;
  for (const Calculation& calculation : calculations()) {
    std::vector<size_t> marks;
    for (size_t i = 0; i < checks.size(); ++i)
      if (std::find(checks[i].concerns.begin(), checks[i].concerns.end(), &calculation) !=
          checks[i].concerns.end())
        marks.push_back(i + 1);
    const ComputedCalculation* c = report.find(calculation);
    // A calculation of the project alone that the project lacks has no rows: most lack it.
    if (!c && calculation.menu.place == MenuPlace::ProjectOnly) continue;
    const std::span<const char* const> labels = calculation.summaryLabels;
    // Figures are used only when there is one per label. Otherwise the calculation falls through
    // to dash rows.
    if (c && c->computed() && c->summary.size() == labels.size()) {
      for (size_t i = 0; i < labels.size(); ++i)
        rows.push_back({labels[i], c->summary[i].value, c->summary[i].unit, {}, marks});
      continue;
    }
    // Without figures each of its rows gets a dash and the reason.
    const std::string why = !c ? "нет в проекте" : "расчет не выполнен: " + c->failure;
    for (const char* label : labels) rows.push_back({label, "—", "", why, marks});
  }
  return rows;
}

std::vector<BillRow> billOfMaterials(const ObjectReport& report) {
  std::vector<BillRow> rows;
  for (const ComputedCalculation& c : report.calculations)
    for (const MaterialLine& line : c.materials) rows.push_back({line, c.caption});
  return rows;
}

std::vector<std::pair<std::string, std::string>> objectFields(const ObjectData& object) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const ObjectField& f : roofcalc::objectFields())
    if (const std::string& value = object.*f.member; !value.empty())
      fields.emplace_back(f.labelWithUnit(), value);
  return fields;
}

}  // namespace roofcalc::document
