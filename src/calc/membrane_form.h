#pragma once
// The membrane window's model: its fields and roll-width lists with their defaults, and the
// inputs read in the window's fixed order.

#include "calc/membrane.h"
#include "frame/calc_form.h"

namespace roofcalc {

class MembraneForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Расчет необходимого количества ПВХ мембраны ВЕРДАМИН";

  explicit MembraneForm(std::string separator);

  // Selects the default roll widths; the window reads no data file.
  void create(const DataFolders& folders, Messages& messages) override;
  ReportLines calculate() const override;

  // Reads the two lists, then the fields in the window's order; throws at the first failure.
  MembraneInput readInput() const;
};

}  // namespace roofcalc
