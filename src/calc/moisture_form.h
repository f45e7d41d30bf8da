#pragma once
// The moisture check's window model. The construction it checks is not its own: it is the
// thermal window's of the same project (its layers, and the insulation boards its calculation
// adds), handed over as a thermal form stands (takeConstruction). What only this window asks for
// is typed here: μ, ρ and Δw where the data files have none, the inside humidity of an
// industrial building, and the vapour barrier and the roofing membrane, each a row of the
// thin-layer table or a typed resistance or Sd.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculations.h"
#include "calc/moisture_construction.h"
#include "calc/thermal.h"
#include "frame/calc_form.h"

namespace roofcalc {

class ThermalForm;

// The window's controls (roofcalc-cli's NAME=VALUE and --state use them too).
namespace moisture_controls {
// Which construction is checked, and why none can be: lines the form writes.
inline constexpr std::string_view ConstructionMemo = "ConstructionMemo";

// A layer of the construction: what the data files give shows as the field's data value, and
// the field takes a typed one only where they give none.
struct LayerRow {
  std::string_view permeability;  // μ, mg/(m·h·Pa)
  std::string_view density;       // ρ, kg/m³
  std::string_view increment;     // Δwср, % by mass
};
// The thermal window's five rows from the top, then the insulation boards its calculation adds.
inline constexpr size_t kBoardRow = kLayerRows;
inline constexpr std::array<LayerRow, kLayerRows + 1> layerRows{{
    {"MuEdit1", "RhoEdit1", "DwEdit1"},
    {"MuEdit2", "RhoEdit2", "DwEdit2"},
    {"MuEdit3", "RhoEdit3", "DwEdit3"},
    {"MuEdit4", "RhoEdit4", "DwEdit4"},
    {"MuEdit5", "RhoEdit5", "DwEdit5"},
    {"MuEdit6", "RhoEdit6", "DwEdit6"},
}};

inline constexpr std::string_view HumidityEdit = "HumidityEdit";  // φв, %, industrial only

// A film: its list (none, the thin-layer table's rows, a typed Rп, a typed Sd), the typed value
// and the product's name.
struct FilmControls {
  std::string_view list, value, name;
};
inline constexpr FilmControls Barrier{"BarrierCombo", "BarrierEdit", "BarrierNameEdit"};
inline constexpr FilmControls Membrane{"MembraneCombo", "MembraneEdit", "MembraneNameEdit"};

inline constexpr std::string_view Memo1 = kReportMemo;
}  // namespace moisture_controls

// Where the checked construction comes from, as the window says it.
enum class ConstructionOrigin {
  OpenWindow,      // the thermal window, open beside this one, as it stands
  SavedInProject,  // the thermal calculation the project keeps (its window closed)
};

class MoistureForm : public CalcForm {
 public:
  static constexpr const char* kCaption = "Влагозащита покрытия";
  // The last two items of a film's list, after the rows of the thin-layer table.
  static constexpr const char* kTypedResistance = "другая: сопротивление Rп, м²·ч·Па/мг";
  static constexpr const char* kTypedSd = "другая: Sd, м (по данным изготовителя)";

  explicit MoistureForm(std::string separator);

  // Reads the five data files; the films' lists take the thin-layer table's rows.
  void create(const DataFolders& folders, Messages& messages) override;
  void createWithData(MoistureData data);
  void changed(std::string_view control) override;

  // The thermal form's construction as its inputs stand now (they need not have been
  // calculated): its layers, room, city, and the boards its calculation adds. A construction
  // that does not read is kept as the reason "Расчет" gives.
  void takeConstruction(const ThermalForm& thermal, ConstructionOrigin origin);
  // No construction to check; `why` is what "Расчет" says.
  void loseConstruction(std::string why);
  bool hasConstruction() const { return construction_.has_value(); }

  // The layer a row stands for ("Железобетон (2500)", "утеплитель (тип Н2 или Н1)"), empty for
  // a row the construction lacks.
  std::string rowCaption(size_t row) const;
  // What the data give for a field that does not take a typed value (a catalogue μ, the code's
  // humidity of a residential building); empty for a field that takes one.
  std::string dataValue(std::string_view control) const;

  // Reads the typed values in the window's order (the layer rows, the humidity, the barrier,
  // the membrane); throws at the first one that does not read.
  MoistureConstructionInput readInput() const;
  // The check's input record as "Расчет" computes it: the construction with the data files'
  // values and the typed ones; throws where "Расчет" would.
  MoistureInput checkedInput() const;
  // Rп,в and the larger requirement, as the report shows them (Calculation::summarize).
  std::vector<SummaryFigure> summary() const;
  // The verdict when the requirement is not met, "" when it is.
  std::string unmetRequirement() const;

  std::string refusalWithoutPick(std::string_view list) const override;
  std::string_view listSource(std::string_view list) const override;
  std::vector<std::string_view> fieldsOfList(std::string_view list) const override;

 protected:
  ReportLines compute() const override;

 private:
  struct Construction {
    ThermalInput thermal;
    ThermalResult result;
  };
  // The layer rows, the humidity and the memo after the construction or the data changed.
  void showConstruction();
  void filmChanged(const moisture_controls::FilmControls& film);
  ThinLayerChoice readFilm(const moisture_controls::FilmControls& film, const char* role) const;
  // A typed number, or none for an empty field or one that takes no typed value.
  std::optional<double> typed(std::string_view control, const std::string& label) const;
  std::string rowLabel(size_t row) const;

  MoistureData data_;
  std::optional<Construction> construction_;
  ConstructionOrigin origin_ = ConstructionOrigin::OpenWindow;
  // Why there is no construction: what "Расчет" says then.
  std::string refusal_;
  // By control: the data's value of a field that takes none typed.
  std::vector<std::pair<std::string, std::string>> dataValues_;
  // The material of each row in the construction last shown; empty for none yet.
  std::array<std::string, kLayerRows + 1> rowMaterials_;
};

// The calculation of this form (calculations.h).
extern const Calculation kMoistureCalculation;

}  // namespace roofcalc
