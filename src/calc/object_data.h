#pragma once
// The object of a project: who it is for, and its roof typed once for every calculation window.
// Each field is declared here once, with its key in the project file, its label and unit as
// every text of the program shows it, what it holds and what it may hold; the project file,
// roofcalc-cli report, the client's document and the dialog "Данные объекта" all walk this one
// list. Which control of a window takes a field is the calculation's own fact
// (calc/calculations.h, ObjectRole).

#include <span>
#include <string>
#include <string_view>

namespace roofcalc {

struct ObjectData {
  std::string name, address, customer, designer, date;
  // The roof, as texts in the user's locale (numbers) or as the windows' items (picks).
  std::string length, width, slope, height, city;
  // Added later, after the first ones so that a list of the first ten still means them.
  std::string windRegion, terrain;
  std::string skylights, skylightLength, skylightWidth, skylightUpstandHeight, skylightUpstandWidth;
  std::string parapetHeight, parapetWidth;
  std::string centralRollWidth, edgeRollWidth;
  // The rooms under the roof, for the thermal window and the document's checks.
  std::string roomType, insideTemperature, insideHumidity;
  // The insulation boards as they are bought, for the bill of materials.
  std::string boardLength, boardWidth, boardsPerPack;
  // The document's own particulars: its number and revision, who drew it up and who checked it.
  std::string documentNumber, revision, developedBy, checkedBy;
  bool operator==(const ObjectData&) const = default;
};

// The field's member: also what a calculation's roles name.
using ObjectMember = std::string ObjectData::*;

enum class ObjectFieldKind {
  Text,        // anything the user types
  Number,      // a figure: typed with the user's decimal separator, rewritten with another locale's
  City,        // an item of klimat.txt's list of cities
  WindRegion,  // an item of wind.txt's list of regions
  Choice,      // one of the field's items, as a list of a window holds them
  Radio,       // one of the field's items, as radio buttons of a window stand for them
};

// What a number field may hold; a text outside it is refused before anything is filled.
struct ObjectRange {
  double low, high;
  bool lowIncluded = true, highIncluded = true;
  bool whole = false;  // a count
};

// The groups of fields, as the project file nests them and the dialog frames them.
struct ObjectGroup {
  const char* key;    // the object's key in the file, under "object"; "" for "object" itself
  const char* title;  // the dialog's frame around its fields
};

struct ObjectField {
  ObjectMember member;
  const ObjectGroup* group;
  const char* key;    // in the group's object of the project file
  const char* label;  // without the unit: roofcalc-cli report prints it so
  const char* unit;   // "" for none
  ObjectFieldKind kind;
  std::span<const std::string_view> items = {};  // Choice and Radio: what it may be
  ObjectRange range = {0, 0};                    // Number: what it may be
  const char* hint = "";                         // the dialog's tooltip, "" for none

  // "Длина кровли, м": the label as the document and the dialog show it.
  std::string labelWithUnit() const;
  // A pick of a list (a data file's or the field's own items).
  bool isPick() const {
    return kind == ObjectFieldKind::City || kind == ObjectFieldKind::WindRegion ||
           kind == ObjectFieldKind::Choice;
  }
};

// In the order a person reads them: the object first, then the roof.
std::span<const ObjectField> objectFields();
std::span<const ObjectGroup> objectGroups();
// The field of that member; every member has one.
const ObjectField& objectField(ObjectMember member);

// Why the object data cannot fill the windows: the first field that holds what it may not (a
// text that is no number, a figure out of its range, an item that is not one of its own), in
// Russian with the field's label and what was typed; "" when every field is fine. Numbers in the
// separator given. Empty fields are fine: they fill nothing.
std::string objectDataProblem(const ObjectData& data, std::string_view separator);

}  // namespace roofcalc
