/*
 * Computes the insulation a construction needs from climate, room and layer data, and then lays
 * the inputs and results out as report lines. ComputeThermal derives the degree-days first. It
 * then takes the required resistance from the table chosen by construction and room type, and sums
 * the layers' resistance together with both surface resistances. Only when the required resistance
 * is larger does it turn the shortfall into board thickness, using the board conductivity.
 * ThermalReportLines only formats a result that has already been computed.
 */
#include "calc/thermal.h"

#include <cmath>
#include <stdexcept>

#include "frame/extended.h"
#include "frame/numbers.h"

namespace roofcalc {

namespace {

// Each cell holds k and b for one construction type (row) and one room type (column). The table is
// read only through RequiredResistanceTable, which checks both indices.
constexpr ResistanceCoefficients kRequiredResistance[3][3] = {
    {{0.7L, 1.4L}, {0.6L, 1.2L}, {0.4L, 1.0L}},  // external wall
    {{1.0L, 2.2L}, {0.8L, 1.6L}, {0.5L, 1.5L}},  // roof, floor over passages
    {{0.9L, 1.9L}, {0.7L, 1.3L}, {0.4L, 1.0L}},  // attic floor, floor over cold cellars
};

// Both board types share their values; the table stays indexed by type so that a new type with
// other values needs no change elsewhere.
constexpr long double kBoardConductivity[2][2] = {
    {0.031L, 0.032L},  // "тип Н2 или Н1"
    {0.031L, 0.032L},  // "тип Н4"
};

constexpr ext kOuterSurface = kOuterSurfaceCoefficient;
constexpr ext kInnerSurface = kInnerSurfaceCoefficient;

void checkIndex(int index, int size, const char* what) {
  if (index < 0 || index >= size) throw std::out_of_range(what);
}

}  // namespace

const ResistanceCoefficients& RequiredResistanceTable(int constructionType, int roomType) {
  checkIndex(constructionType, 3, "construction type");
  checkIndex(roomType, 3, "room type");
  return kRequiredResistance[constructionType][roomType];
}

long double BoardConductivity(int boardType, int zone) {
  checkIndex(boardType, 2, "board type");
  checkIndex(zone, 2, "operating zone");
  return kBoardConductivity[boardType][zone];
}

int RoundUpToTenMillimetres(double insulation) {
  // Converts millimetres to centimetres and rounds up. For example, 123.4 mm gives 12.34, which
  // floors to 12, is raised to 13 because 12 < 12.34, and returns 130. An exact 120 mm stays 120.
  const double x = store(0.1L * insulation);
  // The processor's conversion of a value beyond the integer range is an invalid operation;
  // the centimetres times ten must fit as well.
  if (!(x >= 0 && x <= 214748364.0)) throw FloatFaultError(FloatFault::InvalidOperation);
  // x has passed the test above, so it is non-negative and its centimetres times ten fit an int. A
  // NaN would have failed that test too, since every comparison with it is false.
  int n = static_cast<int>(std::floor(x));
  if (n < x) ++n;
  return n * 10;
}

ThermalResult ComputeThermal(const ThermalInput& in) {
  ThermalResult r;
  const ext tHt = in.climate.heatingMean;
  const ext zHt = in.climate.heatingDays;
  r.t5 = in.climate.coldestFiveDay;

  // Degree-days: for example, t_int 20, a heating mean of −5 °C and 200 days give (20 − (−5))·200
  // = 5000.
  r.D = store((static_cast<ext>(in.insideTemperature) - tHt) * zHt);
  const ResistanceCoefficients& kb = RequiredResistanceTable(in.constructionType, in.roomType);
  // For a roof over a residential room (k 1.0, b 2.2) with D = 5000, this gives 1.0·5000·0.0005 +
  // 2.2 = 4.7.
  r.Rreq = store(kb.k * r.D * 0.0005L + kb.b);

  // Both surface resistances, 1/23 and 1/8.7, start the sum, so R0 never falls below them even
  // when there are no layers.
  ext sum = fdiv(1, kOuterSurface) + fdiv(1, kInnerSurface);
  // An absent row stands for 0 m over 1 W/(m·°C): adding its zero changes nothing.
  for (const ThermalLayer& layer : in.layers)
    if (layer.counts()) sum += fdiv(layer.thickness, layer.conductivity);
  r.R0 = store(sum);

  r.deltaR = store(static_cast<ext>(r.Rreq) - r.R0);
  // Only a shortfall adds boards. Otherwise insulation and n stay 0, which the report reads as no
  // insulation needed.
  if (r.deltaR > 0) {
    const ext lambdaBoard = BoardConductivity(in.boardType, in.climate.zone);
    // The thickness in mm is λ·ΔR·1000. For example, ΔR 2 with λ 0.032 gives 64 mm, which rounds
    // up to 70.
    r.insulation = store(lambdaBoard * (1000 * static_cast<ext>(r.deltaR)));
    r.n = RoundUpToTenMillimetres(r.insulation);
  }
  return r;
}

ReportLines ThermalReportLines(const ThermalInput& in, const ThermalResult& r,
                               std::string_view sep) {
  auto whole = [&](double v) { return FloatToStr(RoundUpWhole(v), sep); };
  auto hundredths = [&](double v) { return FloatToStr(RoundUpHundredths(v), sep); };

  ReportLines l;
  l.reserve(43);
  l.push_back("ТЕПЛОТЕХНИЧЕСКИЙ РАСЧЕТ");
  l.push_back("ТОЛЩИНЫ ПЛИТ ТАЛВИРОН");
  l.push_back("(в соответствии со СНиП 23-02-2003, СП 23-101-2004, СНИП-23-01-99*)");
  l.push_back(kBlankLine);
  l.push_back("ИСХОДНЫЕ ДАННЫЕ: ");
  l.push_back("Тип помещения:  " + in.roomText);
  l.push_back("Тип ограждения:  " + in.constructionText);
  l.push_back("Тип плит:  " + in.boardText);
  l.push_back("Расчетная внутренняя температура:  " + in.temperatureText + "°С");
  l.push_back("Район строительства:  г." + in.cityText);
  l.push_back("Условия эксплуатации (зависит от города)* - " + whole(in.climate.zone));
  l.push_back("(*Если значение 0 значит зона А, если 1 значит Б) ");
  l.push_back(kBlankLine);
  l.push_back("Материалы конструкции: ");
  for (const ThermalLayer& layer : in.layers) {
    // Unselected rows were counted in R0 but have no text to show, so only user-defined and
    // catalogue layers are listed.
    if (layer.choice != LayerChoice::UserDefined && layer.choice != LayerChoice::Catalogue)
      continue;
    l.push_back("название:  " + layer.nameText);
    l.push_back("теплопроводность:  " + layer.conductivityText + " Вт/м*°С");
    l.push_back("толщина:  " + layer.thicknessText + " мм");
  }
  l.push_back(kBlankLine);
  l.push_back("РЕЗУЛЬТАТЫ ПРОМЕЖУТОЧНЫХ ПАРАМЕТРОВ: ");
  l.push_back("ГСОП = " + whole(r.D));
  l.push_back("Требуемое термическое сопротивление Rтр = " + hundredths(r.Rreq) + " м2*°С/Вт");
  l.push_back("Термическое сопротивление конструкции R0 = " + hundredths(r.R0) + " м2*°С/Вт");
  l.push_back("Температура воздуха наиболее холодной пятидневки = " + hundredths(r.t5) + " °С");
  l.push_back(kBlankLine);
  l.push_back("РЕЗУЛЬТАТ РАСЧЕТА: ");
  // When n is 0, the report ends on the no-insulation line and leaves out the note about omitted
  // layers.
  if (r.n == 0) {
    l.push_back(" не требуется дополнительного утеплителя ");
    return l;
  }
  l.push_back("Требуется: " + std::to_string(r.n) + " мм");
  l.push_back("В данном теплотехническом расчете не учитываются термические сопротивления слоев,");
  l.push_back("которые не меняют расчетную толщину утеплителя (гидроизоляция, профлист и т.д.). ");
  return l;
}

}  // namespace roofcalc
