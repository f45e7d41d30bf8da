#pragma once
// The moisture check's input record from what the program already has: the thermal window's
// construction and result (the layers, the added insulation boards, the room, the city), the
// data files (μ, the thin-layer table, the moisture-increment table, the monthly climate, the
// plane-factor table), and what only the user can say: the vapour barrier and the roofing
// membrane, and μ, ρ, Δw of the layers the data do not cover.

#include <array>
#include <optional>
#include <string>

#include "calc/moisture.h"
#include "calc/thermal.h"
#include "data/moisture_tables.h"
#include "data/monthly_climate.h"
#include "data/thin_layers.h"
#include "data/vapour_permeability.h"

namespace roofcalc {

// The vapour permeability of still air, mg/(m·h·Pa): a film's equivalent air thickness Sd, m,
// gives its resistance as Sd/0,72.
inline constexpr long double kStillAirPermeability = 0.72L;

// A vapour barrier or a roofing membrane: none, a row of the thin-layer table, or typed as a
// resistance or as Sd.
struct ThinLayerChoice {
  enum class Source { None, Table, Resistance, Sd };
  Source source = Source::None;
  int tableRow = 0;  // Table
  double value = 0;  // Resistance: R_vp, m²·h·Pa/mg; Sd: m
  std::string name;  // typed ones: the product's name; empty for the plain one
};

// What the user gives for a layer: each value, where set, is taken before the data files'.
struct LayerMoistureData {
  std::optional<double> permeability, density, moistureIncrement;
};

struct MoistureConstructionInput {
  ThermalInput thermal;
  ThermalResult result;  // ComputeThermal(thermal): the added boards are result.n mm
  std::array<LayerMoistureData, kLayerRows> rows;  // by the thermal window's rows
  LayerMoistureData board;                         // the added insulation boards
  ThinLayerChoice vapourBarrier, membrane;
  std::optional<double> industrialHumidity;  // φв, %, of an industrial building
};

struct MoistureData {
  PermeabilityTable permeability;
  ThinLayerTable thinLayers;
  MoistureIncrementTable increments;
  MonthlyClimateTable climate;
  PlaneFactorTable planeFactors;
};

// Reads the five files; what is missing or passed over goes to messages (one box for the
// passed-over records of all five).
MoistureData loadMoistureData(const DataFolders& folders, Messages& messages);

// A row of the thermal window as the data files give it: μ, ρ and Δw of a catalogue material
// where the files have them, none of a typed one.
MoistureLayer ThermalRowLayer(const ThermalInput& thermal, size_t row, const MoistureData& data);
// The added insulation boards: thickness and λ from the thermal result; the files give them no μ.
MoistureLayer AddedBoardLayer(const ThermalInput& thermal, const ThermalResult& result);

// The layers from the room outwards: the thermal window's rows, the vapour barrier on the room
// side of the layer with the greatest thermal resistance (the insulation), the added boards, the
// membrane outermost. Throws CalcError for a city without monthly data, an industrial building
// without φв, a table row the file lacks, a negative typed resistance or Sd.
MoistureInput BuildMoistureInput(const MoistureConstructionInput& in, const MoistureData& data);

}  // namespace roofcalc
