#pragma once
// The membrane window's model: its fields and roll-width lists with their defaults, and the
// inputs read in the window's fixed order.

#include "calc/calculations.h"
#include "calc/membrane.h"
#include "frame/calc_form.h"

namespace roofcalc {

// The window's controls, by the names of its layout (roofcalc-cli's NAME=VALUE and --state use
// them too); the window and the tests name them through these.
namespace membrane_controls {
inline constexpr std::string_view Edit2 = "Edit2";    // roof width
inline constexpr std::string_view Edit4 = "Edit4";    // roof length
inline constexpr std::string_view Edit5 = "Edit5";    // slope
inline constexpr std::string_view Edit7 = "Edit7";    // parapet upstand height
inline constexpr std::string_view Edit8 = "Edit8";    // its horizontal part
inline constexpr std::string_view Edit9 = "Edit9";    // skylights
inline constexpr std::string_view Edit10 = "Edit10";  // skylight width
inline constexpr std::string_view Edit11 = "Edit11";  // skylight length
inline constexpr std::string_view Edit14 = "Edit14";  // skylight upstand height
inline constexpr std::string_view Edit13 = "Edit13";  // its width
inline constexpr std::string_view Membrana1ComboBox =
    "Membrana1ComboBox";                              // roll width, central zone
inline constexpr std::string_view Edit6 = "Edit6";    // roll length, central zone
inline constexpr std::string_view Edit15 = "Edit15";  // overlap, central zone
inline constexpr std::string_view Membrana2ComboBox = "Membrana2ComboBox";  // roll width, edge zone
inline constexpr std::string_view Edit17 = "Edit17";  // roll length, edge zone
inline constexpr std::string_view Edit16 = "Edit16";  // overlap, edge zone
inline constexpr std::string_view Edit3 = "Edit3";    // reserve
inline constexpr std::string_view Memo1 = kReportMemo;
}  // namespace membrane_controls

class MembraneForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Расчет необходимого количества ПВХ мембраны ВЕРДАМИН";

  explicit MembraneForm(std::string separator);

  // Selects the default roll widths; the window reads no data file.
  void create(const DataFolders& folders, Messages& messages) override;

  // Reads the two lists, then the fields in the window's order; throws at the first failure.
  MembraneInput readInput() const;
  // The client's summary of the report calculate() gives (Calculation::summarize).
  std::vector<SummaryFigure> summary() const;
  // Its rows of the client's bill of materials (Calculation::materials).
  std::vector<MaterialLine> materials(const ObjectData& object, const std::string& separator) const;

 protected:
  ReportLines compute() const override;
};

// The calculation of this form (calculations.h).
extern const Calculation kMembraneCalculation;

}  // namespace roofcalc
