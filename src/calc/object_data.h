#pragma once
// The object of a project: who it is for, and its roof typed once for every calculation window.
// Each field is declared here once, with its key in the project file, its label and unit as
// every text of the program shows it, and what it holds; the project file, roofcalc-cli report,
// the client's document and the dialog "Данные объекта" all walk this one list. Which control of
// a window takes a field is the calculation's own fact (calc/calculations.h, ObjectRole).

#include <span>
#include <string>

namespace roofcalc {

struct ObjectData {
  std::string name, address, customer, designer, date;
  // The roof, as texts in the user's locale.
  std::string length, width, slope, height, city;
  bool operator==(const ObjectData&) const = default;
};

// The field's member: also what a calculation's roles name.
using ObjectMember = std::string ObjectData::*;

enum class ObjectFieldKind {
  Text,    // anything the user types
  Number,  // a figure: typed with the user's decimal separator, rewritten with another locale's
  City,    // an item of klimat.txt's list of cities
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

  // "Длина кровли, м": the label as the document and the dialog show it.
  std::string labelWithUnit() const;
};

// In the order a person reads them: the object first, then the roof.
std::span<const ObjectField> objectFields();
std::span<const ObjectGroup> objectGroups();
// The field of that member; every member has one.
const ObjectField& objectField(ObjectMember member);

}  // namespace roofcalc
