#pragma once
// The fastener window's model: its controls with their defaults, the region list from
// wind.txt, and the inputs read in the window's fixed order.

#include "calc/calculations.h"
#include "calc/fastener.h"
#include "data/wind_table.h"
#include "frame/calc_form.h"

namespace roofcalc {

// The window's controls, by the names of its layout (roofcalc-cli's NAME=VALUE and --state use
// them too); the window and the tests name them through these.
namespace fastener_controls {
inline constexpr std::string_view Edit1 = "Edit1";                          // strength
inline constexpr std::string_view RadioGroup2 = "RadioGroup2";              // its unit
inline constexpr std::string_view Edit7 = "Edit7";                          // membrane thickness
inline constexpr std::string_view Membrana1ComboBox = "Membrana1ComboBox";  // central zone
inline constexpr std::string_view Membrana2ComboBox = "Membrana2ComboBox";  // edge zone
inline constexpr std::string_view RegionComboBox = "RegionComboBox";
inline constexpr std::string_view Edit4 = "Edit4";                // roof length
inline constexpr std::string_view Edit2 = "Edit2";                // roof width
inline constexpr std::string_view Edit5 = "Edit5";                // slope
inline constexpr std::string_view Edit6 = "Edit6";                // building height
inline constexpr std::string_view RadioButton1 = "RadioButton1";  // terrain A
inline constexpr std::string_view RadioButton2 = "RadioButton2";  // terrain B
inline constexpr std::string_view RadioButton3 = "RadioButton3";  // terrain C
inline constexpr std::string_view Edit3 = "Edit3";                // reserve
inline constexpr std::string_view Memo1 = kReportMemo;
}  // namespace fastener_controls

inline constexpr const char* kNoRegionSelected = "Выберите район строительства.";

class FastenerForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Расчет необходимого количества крепежа KORVANT";

  explicit FastenerForm(std::string separator);

  // Reads wind.txt from the folders; what the reading skipped follows its own messages.
  void create(const DataFolders& folders, Messages& messages) override;

  // Reads every input in the order of the window; throws at the first one that fails.
  FastenerInput readInput() const;
  // The client's summary of the report calculate() gives (Calculation::summarize).
  std::vector<SummaryFigure> summary() const;
  // Its rows of the client's bill of materials (Calculation::materials).
  std::vector<MaterialLine> materials(const ObjectData& object, const std::string& separator) const;
  const WindRegionTable& regions() const { return regions_; }

  std::string refusalWithoutPick(std::string_view list) const override;
  std::string_view listSource(std::string_view list) const override;

 protected:
  ReportLines compute() const override;

 private:
  // Why "Расчет" has no wind value for the list's selection.
  std::string refusalWithoutValue(int region) const;
  WindRegionTable regions_;
};

// The calculation of this form (calculations.h).
extern const Calculation kFastenerCalculation;

}  // namespace roofcalc
