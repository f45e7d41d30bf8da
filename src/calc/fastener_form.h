#pragma once
// The fastener window's model: its controls with their defaults, the region list from
// wind.txt, and the inputs read in the window's fixed order.

#include "calc/fastener.h"
#include "data/wind_table.h"
#include "frame/calc_form.h"

namespace roofcalc {

inline constexpr const char* kNoRegionSelected = "Выберите район строительства.";

class FastenerForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Расчет необходимого количества крепежа KORVANT";

  explicit FastenerForm(std::string separator);

  // Reads wind.txt from the folders; what the reading skipped follows its own messages.
  void create(const DataFolders& folders, Messages& messages) override;
  ReportLines calculate() const override;

  // Reads every input in the order of the window; throws at the first one that fails.
  FastenerInput readInput() const;
  const WindRegionTable& regions() const { return regions_; }

 private:
  // Why "Расчет" has no wind value for the list's selection.
  std::string refusalWithoutValue(int region) const;
  WindRegionTable regions_;
};

}  // namespace roofcalc
