#pragma once
// The thermal window's model: the city list from klimat.txt, the five layer rows with the
// material lists from materials.txt, what a pick in those lists does to a row's fields, and the
// inputs read in the window's fixed order.

#include <array>
#include <optional>
#include <string_view>

#include "calc/calculations.h"
#include "calc/thermal.h"
#include "data/climate_table.h"
#include "data/material_catalogue.h"
#include "frame/calc_form.h"

namespace roofcalc {

// The window's controls, by the names of its layout (roofcalc-cli's NAME=VALUE and --state use
// them too); the window and the tests name them through these.
namespace thermal_controls {
inline constexpr std::string_view RegionCombo = "RegionCombo";  // the city
inline constexpr std::string_view PomCombo = "PomCombo";        // room type
inline constexpr std::string_view OgrCombo = "OgrCombo";        // construction type
inline constexpr std::string_view TipCombo = "TipCombo";        // board type
inline constexpr std::string_view TemCombo = "TemCombo";        // inside temperature
inline constexpr std::string_view Memo1 = kReportMemo;
inline constexpr std::string_view Memo2 = "Memo2";  // the catalogue's lines, never shown

// One layer of the construction: its material list and the three fields a pick there governs.
struct LayerRow {
  std::string_view material;      // MatComboN
  std::string_view name;          // NameEditN: the user's name, or a catalogue density
  std::string_view conductivity;  // lamEditN
  std::string_view thickness;     // dEditN
};

// The rows from the top, the order in which the report lists them.
inline constexpr std::array<LayerRow, kLayerRows> layerRows{{
    {"MatCombo1", "NameEdit1", "lamEdit1", "dEdit1"},
    {"MatCombo2", "NameEdit2", "lamEdit2", "dEdit2"},
    {"MatCombo3", "NameEdit3", "lamEdit3", "dEdit3"},
    {"MatCombo4", "NameEdit4", "lamEdit4", "dEdit4"},
    {"MatCombo5", "NameEdit5", "lamEdit5", "dEdit5"},
}};
}  // namespace thermal_controls

inline constexpr const char* kNoCitySelected = "Выберите местонахождение.";

class ThermalForm : public CalcForm {
 public:
  // The window's caption, which also names the calculation.
  static constexpr const char* kCaption = "Теплотехнический расчет толщины плит ТАЛВИРОН";

  explicit ThermalForm(std::string separator);

  // FormCreate: list defaults, then klimat.txt, then materials.txt only if the climate was read
  // without a failure; what the readings skipped follows their own messages, in one message.
  void create(const DataFolders& folders, Messages& messages) override;
  // The same with the files already read; the catalogue is ignored unless the climate is complete.
  void createWithData(ClimateTable climate, std::optional<MaterialCatalogue> catalogue);
  // "RegionCombo": the catalogue rows follow the new city's zone. "MatCombo1".."MatCombo5": the
  // row's fields follow the picked item.
  void changed(std::string_view control) override;

  // Reads every input in the window's order; throws at the first one that fails.
  ThermalInput readInput() const;
  // The client's summary of the report calculate() gives (Calculation::summarize).
  std::vector<SummaryFigure> summary() const;
  // The result behind the report the memo shows, when that report is the one the inputs as they
  // stand give; nothing when "Расчет" was not pressed since they changed, or they do not compute.
  std::optional<ThermalResult> shownResult() const;

  const ClimateTable& climate() const { return climate_; }
  const MaterialCatalogue& catalogue() const { return catalogue_; }

  // The name field's hint follows the row: the density of a catalogue material, else a prompt.
  static const char* nameEditHint(int materialIndex);

  std::string refusalWithoutPick(std::string_view list) const override;
  std::string_view listSource(std::string_view list) const override;
  std::vector<std::string_view> fieldsOfList(std::string_view list) const override;

 protected:
  ReportLines compute() const override;

 private:
  void selectListDefaults();
  void materialChanged(const thermal_controls::LayerRow& row);
  // The conductivity text of a catalogue material for the selected city's zone.
  const std::string& conductivityForZone(const Material& m) const;
  // Why "Расчет" has no climate for the list's selection.
  std::string refusalWithoutClimate(int city) const;

  ClimateTable climate_;
  MaterialCatalogue catalogue_;
};

// The calculation of this form (calculations.h).
extern const Calculation kThermalCalculation;

}  // namespace roofcalc
