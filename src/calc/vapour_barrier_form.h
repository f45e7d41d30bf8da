#pragma once
// The vapour barrier window's model: its fields with their defaults and the inputs read in the
// window's fixed order. The window reads no data file.

#include "calc/calculations.h"
#include "calc/vapour_barrier.h"
#include "frame/calc_form.h"

namespace roofcalc {

// The window's controls, by the names of its layout (roofcalc-cli's NAME=VALUE and --state use
// them too); the window and the tests name them through these.
namespace vapour_barrier_controls {
inline constexpr std::string_view Edit2 = "Edit2";    // roof width
inline constexpr std::string_view Edit4 = "Edit4";    // roof length
inline constexpr std::string_view Edit5 = "Edit5";    // slope
inline constexpr std::string_view Edit6 = "Edit6";    // insulation thickness
inline constexpr std::string_view Edit7 = "Edit7";    // overlap between rolls
inline constexpr std::string_view Edit10 = "Edit10";  // roll width
inline constexpr std::string_view Edit11 = "Edit11";  // roll length
inline constexpr std::string_view Edit3 = "Edit3";    // reserve
inline constexpr std::string_view Memo1 = kReportMemo;
}  // namespace vapour_barrier_controls

class VapourBarrierForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Расчет необходимого количества пароизоляции";

  explicit VapourBarrierForm(std::string separator);

  void create(const DataFolders& folders, Messages& messages) override;

  // Reads the fields in the window's order; throws at the first one that fails.
  VapourBarrierInput readInput() const;
  // The client's summary of the report calculate() gives (Calculation::summarize).
  std::vector<SummaryFigure> summary() const;
  // Its rows of the client's bill of materials (Calculation::materials).
  std::vector<MaterialLine> materials(const ObjectData& object, const std::string& separator) const;

 protected:
  ReportLines compute() const override;
};

// The calculation of this form (calculations.h).
extern const Calculation kVapourBarrierCalculation;

}  // namespace roofcalc
