#include "calc/object_data.h"

#include <stdexcept>

namespace roofcalc {

namespace {

constexpr ObjectGroup kGroups[] = {{"", "Объект"},
                                   {"roof", "Кровля (начальные значения окон расчета)"}};
constexpr const ObjectGroup* kObject = &kGroups[0];
constexpr const ObjectGroup* kRoof = &kGroups[1];

constexpr ObjectField kFields[] = {
    {&ObjectData::name, kObject, "name", "Объект", "", ObjectFieldKind::Text},
    {&ObjectData::address, kObject, "address", "Адрес", "", ObjectFieldKind::Text},
    {&ObjectData::customer, kObject, "customer", "Заказчик", "", ObjectFieldKind::Text},
    {&ObjectData::designer, kObject, "designer", "Проектировщик", "", ObjectFieldKind::Text},
    {&ObjectData::date, kObject, "date", "Дата", "", ObjectFieldKind::Text},
    {&ObjectData::length, kRoof, "length", "Длина кровли", "м", ObjectFieldKind::Number},
    {&ObjectData::width, kRoof, "width", "Ширина кровли", "м", ObjectFieldKind::Number},
    {&ObjectData::slope, kRoof, "slope", "Уклон кровли", "°", ObjectFieldKind::Number},
    {&ObjectData::height, kRoof, "height", "Высота здания", "м", ObjectFieldKind::Number},
    {&ObjectData::city, kRoof, "city", "Город", "", ObjectFieldKind::City},
};

}  // namespace

std::string ObjectField::labelWithUnit() const {
  return *unit ? std::string(label) + ", " + unit : std::string(label);
}

std::span<const ObjectField> objectFields() {
  return kFields;
}

std::span<const ObjectGroup> objectGroups() {
  return kGroups;
}

const ObjectField& objectField(ObjectMember member) {
  for (const ObjectField& f : kFields)
    if (f.member == member) return f;
  throw std::logic_error("an object data member without its field");
}

}  // namespace roofcalc
