/*
 * Holds one static table of the project's object fields and their groups, and checks a filled
 * ObjectData against it. Each ObjectField reaches its group by address into kGroups and its string
 * in ObjectData through a member pointer, so callers either walk objectFields() or find one row by
 * member with objectField. objectDataProblem goes through the rows in table order and returns only
 * the first bad value, in Russian. It names that value with labelWithUnit and, for numbers, states
 * the allowed span with rangeText. Empty texts and free-text, city and wind-region fields are
 * passed over.
 */
#include "calc/object_data.h"

#include <cmath>
#include <stdexcept>

#include "frame/calc_error.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// objectGroups returns this order, and the pointers below pick entries by position, so inserting
// or moving an entry means moving those pointers with it.
constexpr ObjectGroup kGroups[] = {
    {"", "Объект"},
    {"document", "Документ"},
    {"roof", "Кровля (начальные значения окон расчета)"},
    {"skylights", "Зенитные фонари"},
    {"parapet", "Парапеты"},
    {"membrane", "Ширина рулонов мембраны"},
    {"room", "Помещение"},
    {"boards", "Плиты утеплителя"},
};
constexpr const ObjectGroup* kObject = &kGroups[0];
constexpr const ObjectGroup* kDocument = &kGroups[1];
constexpr const ObjectGroup* kRoof = &kGroups[2];
constexpr const ObjectGroup* kSkylights = &kGroups[3];
constexpr const ObjectGroup* kParapet = &kGroups[4];
constexpr const ObjectGroup* kMembrane = &kGroups[5];
constexpr const ObjectGroup* kRoom = &kGroups[6];
constexpr const ObjectGroup* kBoards = &kGroups[7];

// The items as the windows' lists hold them, so that a pick is made by its text.
constexpr std::string_view kRollWidths[] = {"1.0 м", "1.5 м", "2.0 м"};
constexpr std::string_view kTerrains[] = {"A", "B", "C"};
constexpr std::string_view kRoomTypes[] = {"жилое", "общественное", "производственное"};
constexpr std::string_view kTemperatures[] = {"10", "11", "12", "13", "14", "15", "16", "17",
                                              "18", "19", "20", "21", "22", "23", "24", "25"};

// Short aliases that keep the plain text and number rows of kFields to one line each.
constexpr auto T = ObjectFieldKind::Text;
constexpr auto N = ObjectFieldKind::Number;

// Sizes of a roof in metres: more than nothing, less than any building.
constexpr ObjectRange kPositiveMetres{0, 10000, false, true};
// Both limits are included by the defaults, so 0 is accepted here, unlike kPositiveMetres, whose
// low limit is excluded.
constexpr ObjectRange kMetresOrNone{0, 1000};

// One row per ObjectData member. objectField searches this table linearly and returns the first
// match, so a member without a row makes it throw. Rows that are not numbers keep the range {0,
// 0}, which is read only for Number fields.
constexpr ObjectField kFields[] = {
    {&ObjectData::name, kObject, "name", "Объект", "", T},
    {&ObjectData::address, kObject, "address", "Адрес", "", T},
    {&ObjectData::customer, kObject, "customer", "Заказчик", "", T},
    {&ObjectData::designer, kObject, "designer", "Проектировщик", "", T},
    {&ObjectData::date, kObject, "date", "Дата", "", T},
    {&ObjectData::documentNumber, kDocument, "number", "Шифр документа", "", T},
    {&ObjectData::revision, kDocument, "revision", "Редакция", "", T},
    {&ObjectData::developedBy, kDocument, "developedBy", "Разработал", "", T},
    {&ObjectData::checkedBy, kDocument, "checkedBy", "Проверил", "", T},
    {&ObjectData::length, kRoof, "length", "Длина кровли", "м", N, {}, kPositiveMetres},
    {&ObjectData::width, kRoof, "width", "Ширина кровли", "м", N, {}, kPositiveMetres},
    {&ObjectData::slope, kRoof, "slope", "Уклон кровли", "°", N, {}, {0, 90, true, false}},
    {&ObjectData::height, kRoof, "height", "Высота здания", "м", N, {}, {0, 1000, false, true}},
    {&ObjectData::city, kRoof, "city", "Город", "", ObjectFieldKind::City},
    {&ObjectData::windRegion, kRoof, "windRegion", "Ветровой район", "",
     ObjectFieldKind::WindRegion},
    {&ObjectData::terrain,
     kRoof,
     "terrain",
     "Тип местности",
     "",
     ObjectFieldKind::Radio,
     kTerrains,
     {0, 0},
     "A — открытые побережья, пустыни, степи, тундра; B — городские территории, лесные "
     "массивы; C — городские районы с застройкой зданиями выше 25 м"},
    {&ObjectData::skylights,
     kSkylights,
     "count",
     "Зенитные фонари",
     "шт.",
     N,
     {},
     {0, 1000, true, true, true}},
    {&ObjectData::skylightLength,
     kSkylights,
     "length",
     "Длина фонаря",
     "м",
     N,
     {},
     {0, 1000, false, true}},
    {&ObjectData::skylightWidth,
     kSkylights,
     "width",
     "Ширина фонаря",
     "м",
     N,
     {},
     {0, 1000, false, true}},
    {&ObjectData::skylightUpstandHeight,
     kSkylights,
     "upstandHeight",
     "Высота примыкания к фонарю",
     "м",
     N,
     {},
     kMetresOrNone},
    {&ObjectData::skylightUpstandWidth,
     kSkylights,
     "upstandWidth",
     "Ширина примыкания к фонарю",
     "м",
     N,
     {},
     kMetresOrNone},
    {&ObjectData::parapetHeight, kParapet, "height", "Высота парапета", "м", N, {}, kMetresOrNone},
    {&ObjectData::parapetWidth,
     kParapet,
     "width",
     "Горизонтальная часть примыкания к парапету",
     "м",
     N,
     {},
     kMetresOrNone},
    {&ObjectData::centralRollWidth, kMembrane, "central", "Ширина мембраны в центральной зоне", "",
     ObjectFieldKind::Choice, kRollWidths},
    {&ObjectData::edgeRollWidth, kMembrane, "edge", "Ширина мембраны в краевой зоне", "",
     ObjectFieldKind::Choice, kRollWidths},
    {&ObjectData::roomType, kRoom, "type", "Тип помещения", "", ObjectFieldKind::Choice,
     kRoomTypes},
    {&ObjectData::insideTemperature, kRoom, "temperature", "Расчетная внутренняя температура", "°С",
     ObjectFieldKind::Choice, kTemperatures},
    {&ObjectData::insideHumidity,
     kRoom,
     "humidity",
     "Влажность внутреннего воздуха",
     "%",
     N,
     {},
     {1, 100},
     "Для производственного здания: для жилых и общественных берется 55 и 50 %"},
    {&ObjectData::boardLength,
     kBoards,
     "length",
     "Длина плиты",
     "мм",
     N,
     {},
     {0, 10000, false, true}},
    {&ObjectData::boardWidth,
     kBoards,
     "width",
     "Ширина плиты",
     "мм",
     N,
     {},
     {0, 10000, false, true}},
    {&ObjectData::boardsPerPack,
     kBoards,
     "perPack",
     "Плит в упаковке",
     "шт.",
     N,
     {},
     {1, 10000, true, true, true}},
};

// Writes a limit with the separator the user types numbers with, so the message matches their
// locale.
std::string limitText(double v, std::string_view sep) {
  return FloatToStr(v, sep);
}

// "от 0 до 90 (не включая 90)" and the like, with the unit.
std::string rangeText(const ObjectField& f, std::string_view sep) {
  const ObjectRange& r = f.range;
  const std::string unit = *f.unit ? std::string(" ") + f.unit : std::string();
  std::string text = f.range.whole ? "целое число " : "";
  // There are four wordings, one for each pair of inclusion flags. For example, the slope's {0,
  // 90, true, false} takes the third branch and ends with the unit °.
  if (r.lowIncluded && r.highIncluded)
    return text + "от " + limitText(r.low, sep) + " до " + limitText(r.high, sep) + unit;
  if (!r.lowIncluded && r.highIncluded)
    return text + "больше " + limitText(r.low, sep) + " и не больше " + limitText(r.high, sep) +
           unit;
  if (r.lowIncluded)
    return text + "не меньше " + limitText(r.low, sep) + " и меньше " + limitText(r.high, sep) +
           unit;
  return text + "больше " + limitText(r.low, sep) + " и меньше " + limitText(r.high, sep) + unit;
}

}  // namespace

// Joins the label and the unit with a comma, e.g. «Ширина плиты, мм». A field whose unit is empty
// gets its label alone.
std::string ObjectField::labelWithUnit() const {
  return *unit ? std::string(label) + ", " + unit : std::string(label);
}

std::span<const ObjectField> objectFields() {
  return kFields;
}

std::span<const ObjectGroup> objectGroups() {
  return kGroups;
}

// A member with no row is a programming error, so it is raised as std::logic_error rather than
// turned into a message for the user.
const ObjectField& objectField(ObjectMember member) {
  for (const ObjectField& f : kFields)
    if (f.member == member) return f;
  throw std::logic_error("an object data member without its field");
}

std::string objectDataProblem(const ObjectData& data, std::string_view sep) {
  for (const ObjectField& f : kFields) {
    const std::string& value = data.*f.member;
    // An empty value means the field is not filled, which is never an error whatever the kind.
    if (value.empty()) continue;
    const std::string named = "«" + f.labelWithUnit() + "»: «" + value + "»";
    // A pick must equal one of the field's items exactly, as text. On a mismatch every allowed
    // item is listed, e.g. «A», «B», «C» for the terrain.
    if (f.kind == ObjectFieldKind::Choice || f.kind == ObjectFieldKind::Radio) {
      bool known = false;
      for (std::string_view item : f.items) known = known || item == value;
      if (known) continue;
      std::string allowed;
      for (std::string_view item : f.items)
        allowed += (allowed.empty() ? "«" : ", «") + std::string(item) + "»";
      return "Поле " + named + " — такого значения нет; допустимы " + allowed + ".";
    }
    // Text, City and WindRegion values are not checked here.
    if (f.kind != ObjectFieldKind::Number) continue;
    double v = 0;
    // The overflow fault is caught before the general calculation error, so a figure too large
    // gets its own message instead of «это не число».
    try {
      v = StrToFloat(value, sep);
    } catch (const FloatFaultError&) {
      return "Поле " + named + " — число слишком велико.";
    } catch (const CalcError&) {
      return "Поле " + named + " — это не число.";
    }
    const ObjectRange& r = f.range;
    // Each bound is inclusive or strict according to its flag, and whole demands no fractional
    // part. For the skylight count {0, 1000, true, true, true}, 2.5 fails only the last test,
    // while 1000 passes.
    const bool inside = (r.lowIncluded ? v >= r.low : v > r.low) &&
                        (r.highIncluded ? v <= r.high : v < r.high) &&
                        (!r.whole || v == std::floor(v));
    if (!inside) return "Поле " + named + " — значение должно быть " + rangeText(f, sep) + ".";
  }
  // No field failed, so the empty string tells the caller every value is usable.
  return {};
}

}  // namespace roofcalc
