#include "calc/fastener.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/fastener_form.h"
#include "calc/form_checks.h"
#include "frame/calc_error.h"
#include "support/data_dir.h"

namespace roofcalc {
namespace {

using namespace fastener_controls;

// The shipped regions up to III, whose value 0,038 the worked example uses; a region of no
// wind; and one of 0,5 (exact in single precision: w0 = 500), for figures worked by hand.
constexpr int kRegionIII = 3, kRegionZero = 4, kRegionHalf = 5;
const char* const kRegions =
    "Ia 0,17 0,017\nI 0,23 0,023\nII 0,30 0,030\nIII 0,38 0,038\n"
    "Zero 0 0\nHalf 0,5 0,5\n";

// Opens the form as the window does, from a data folder whose wind.txt holds these bytes; what
// the window would say while opening.
Messages openOn(FastenerForm& form, std::string_view windFile) {
  check::DataDir dir(check::DataDir::kEmpty);
  dir.write(kWindFileName, windFile);
  Messages m;
  form.create(dir.folders(), m);
  return m;
}

struct FastenerFixture : testing::Test {
  FastenerForm form{","};
  void SetUp() override {
    EXPECT_TRUE(openOn(form, kRegions).empty());
    pick(RegionComboBox, kRegionIII);
  }
  void set(std::string_view name, const char* text) { testing_support::act(form, name, text); }
  void pick(std::string_view name, int index) {
    testing_support::act(form, name, std::to_string(index));
  }
  // Region 0,5 (w0 = 500), terrain A at 10 m (k = 1): q_e = 2 * 500 * 1 = 1000 and
  // q_c = 0,6 * 500 * 1 = 300. A flat roof of 20 x 50 m: Sk = 1000, Sp = (50 + 20) * 2 * 1,5 =
  // 210. No reserve.
  void useHandWorkedInputs() {
    pick(RegionComboBox, kRegionHalf);
    set(Edit2, "20");
    set(Edit4, "50");
    set(Edit5, "0");
    set(Edit6, "10");
    set(Edit3, "0");
  }
  std::string failure() {
    try {
      form.calculate();
    } catch (const CalcError& e) {
      return e.what();
    }
    return "no failure";
  }
};

TEST_F(FastenerFixture, WorkedExampleReport) {
  const ReportLines expected{
      "РАСЧЕТ НЕОБХОДИМОГО КОЛИЧЕСТВА",
      "КРЕПЕЖА KORVANT на плоской кровле",
      " ",
      "ИСХОДНЫЕ ДАННЫЕ: ",
      "Прочность кровельной мембраны: 60 кгс/5см",
      "Ширина кровельной мембраны в центре: 2 м",
      "Ширина кровельной мембраны в краевой зоне*: 1,5 м",
      "*краевая зона располагается вдоль края или парапета, ширина 1,5 метра (п.6.6, СНиП "
      "2.01.07-85*)",
      "Толщина мембраны: 1,2 мм",
      "Регион:  III",
      "    (данные по ветровой нагрузке по табл. 5 СНиП 2.01.07-85*)",
      "Ширина кровли: 30 м",
      "Длина кровли: 150 м",
      "Угол наклона: 10°",
      "Высота здания: 15 м",
      "Запас: 5 % (на непредвиденные расходы)",
      " ",
      "РЕЗУЛЬТАТЫ ПРОМЕЖУТОЧНЫХ ПАРАМЕТРОВ: ",
      "k - 1,125",
      "    (в соответствии с п.6.5 СНиП 2.01.07-85*)",
      "ветровая нагрузка в краевой зоне, q = 85,5 кг/м2",
      "    (в соответствии с п.6.3 СНиП 2.01.07-85*)",
      "ветровая нагрузка в центральной зоне, q = 25,65 кг/м2",
      "    (в соответствии с п.6.3 СНиП 2.01.07-85*)",
      "шаг крепления в краевой зоне - 44 c\u043c",  // Latin c, Cyrillic м
      "Расчетный шаг крепления 124 \u0441м, поэтому конструктивно принимаем",
      "шаг крепления в центральной зоне - 50 c\u043c",
      "Количество крепежа на 1 кв. м в центральной зоне, G1 - 1 шт.",
      "Количество крепежа на 1 кв. м в краевой зоне, G2 - 1,52 шт.",
      "Площадь кровли в центральной зоне, Sk - 4569,42 м2",
      "Площадь кровли в краевой (парапетной) зоне, Sp - 546,95 м2",
      "Необходимая прочность крепежа на вырыв в центр. зоне, не менее - 6,42 кгс",
      "Необходимая прочность крепежа на вырыв в краевой зоне, не менее - 18,75 кгс",
      " ",
      "РЕЗУЛЬТАТ РАСЧЕТА: ",
      "Потребуется всего крепежа - 5671 шт.",
  };
  const ReportLines lines = form.calculate();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// Every sheet width in both zones, F = 70 kgf/5 cm over the hand-worked inputs. Width factors
// 1,35 (1,0 m), 1,6 (1,5 m), 1,9 (2,0 m). Each width stands in each zone once, and never in both
// zones of a row, so a factor, a width or the two zones mixed up changes a line.
TEST_F(FastenerFixture, EverySheetWidthInBothZones) {
  struct Row {
    int centralItem, edgeItem;
    std::vector<std::pair<int, std::string>> lines;  // by line number from 1
  };
  const Row rows[] = {
      // bc 1,0, be 1,5. s_e = 70 / (1,6 * 1000) = 0,04375 -> 4,375 -> 5 cm;
      // s_c = 70 / (1,35 * 300) = 0,17284 -> 17,28 -> 18 cm. G1 = 1 / (0,17284 * 1) = 5,7857;
      // G2 = 1 / (0,04375 * 1,5) = 15,2381. N = 5,7857 * 1000 + 15,2381 * 210 = 5785,71 + 3200
      // = 8985,71 -> 8986. Pc = 0,5 * 300 * 0,17284 = 25,926; Pe = 0,5 * 1000 * 0,04375 = 21,875.
      {0,
       1,
       {{6, "Ширина кровельной мембраны в центре: 1 м"},
        {7, "Ширина кровельной мембраны в краевой зоне*: 1,5 м"},
        {25, "шаг крепления в краевой зоне - 5 cм"},
        {26, "шаг крепления в центральной зоне - 18 cм"},
        {27, "Количество крепежа на 1 кв. м в центральной зоне, G1 - 5,79 шт."},
        {28, "Количество крепежа на 1 кв. м в краевой зоне, G2 - 15,24 шт."},
        {31, "Необходимая прочность крепежа на вырыв в центр. зоне, не менее - 25,93 кгс"},
        {32, "Необходимая прочность крепежа на вырыв в краевой зоне, не менее - 21,88 кгс"},
        {35, "Потребуется всего крепежа - 8986 шт."}}},
      // bc 1,5, be 2,0. s_e = 70 / (1,9 * 1000) = 0,036842 -> 3,68 -> 4 cm;
      // s_c = 70 / (1,6 * 300) = 0,145833 -> 14,58 -> 15 cm. G1 = 1 / (0,145833 * 1,5) = 4,5714;
      // G2 = 1 / (0,036842 * 2) = 13,5714. N = 4571,43 + 13,5714 * 210 = 4571,43 + 2850 =
      // 7421,43 -> 7422. Pc = 150 * 0,145833 = 21,875; Pe = 500 * 0,036842 = 18,421.
      {1,
       2,
       {{6, "Ширина кровельной мембраны в центре: 1,5 м"},
        {7, "Ширина кровельной мембраны в краевой зоне*: 2 м"},
        {25, "шаг крепления в краевой зоне - 4 cм"},
        {26, "шаг крепления в центральной зоне - 15 cм"},
        {27, "Количество крепежа на 1 кв. м в центральной зоне, G1 - 4,58 шт."},
        {28, "Количество крепежа на 1 кв. м в краевой зоне, G2 - 13,58 шт."},
        {31, "Необходимая прочность крепежа на вырыв в центр. зоне, не менее - 21,88 кгс"},
        {32, "Необходимая прочность крепежа на вырыв в краевой зоне, не менее - 18,43 кгс"},
        {35, "Потребуется всего крепежа - 7422 шт."}}},
      // bc 2,0, be 1,0. s_e = 70 / (1,35 * 1000) = 0,051852 -> 5,19 -> 6 cm;
      // s_c = 70 / (1,9 * 300) = 0,122807 -> 12,28 -> 13 cm. G1 = 1 / (0,122807 * 2) = 4,0714;
      // G2 = 1 / (0,051852 * 1) = 19,2857. N = 4071,43 + 19,2857 * 210 = 4071,43 + 4050 =
      // 8121,43 -> 8122. Pc = 150 * 0,122807 = 18,421; Pe = 500 * 0,051852 = 25,926.
      {2,
       0,
       {{6, "Ширина кровельной мембраны в центре: 2 м"},
        {7, "Ширина кровельной мембраны в краевой зоне*: 1 м"},
        {25, "шаг крепления в краевой зоне - 6 cм"},
        {26, "шаг крепления в центральной зоне - 13 cм"},
        {27, "Количество крепежа на 1 кв. м в центральной зоне, G1 - 4,08 шт."},
        {28, "Количество крепежа на 1 кв. м в краевой зоне, G2 - 19,29 шт."},
        {31, "Необходимая прочность крепежа на вырыв в центр. зоне, не менее - 18,43 кгс"},
        {32, "Необходимая прочность крепежа на вырыв в краевой зоне, не менее - 25,93 кгс"},
        {35, "Потребуется всего крепежа - 8122 шт."}}},
  };
  useHandWorkedInputs();
  set(Edit1, "70");
  for (const Row& row : rows) {
    SCOPED_TRACE("central item " + std::to_string(row.centralItem) + ", edge item " +
                 std::to_string(row.edgeItem));
    pick(Membrana1ComboBox, row.centralItem);
    pick(Membrana2ComboBox, row.edgeItem);
    const ReportLines lines = form.calculate();
    ASSERT_EQ(lines.size(), 35u);  // neither zone limited
    // What the widths do not change.
    EXPECT_EQ(lines[18], "k - 1");
    EXPECT_EQ(lines[20], "ветровая нагрузка в краевой зоне, q = 1000 кг/м2");
    EXPECT_EQ(lines[22], "ветровая нагрузка в центральной зоне, q = 300 кг/м2");
    EXPECT_EQ(lines[28], "Площадь кровли в центральной зоне, Sk - 1000 м2");
    EXPECT_EQ(lines[29], "Площадь кровли в краевой (парапетной) зоне, Sp - 210 м2");
    for (const auto& [number, text] : row.lines) EXPECT_EQ(lines[number - 1], text);
  }
}

TEST_F(FastenerFixture, MegapascalStrengthIsReportedAsTypedAndConverted) {
  set(Edit1, "2,5");
  pick(RadioGroup2, 1);
  const ReportLines lines = form.calculate();
  EXPECT_EQ(lines.size(), 36u);  // neither zone limited at F = 15
  EXPECT_EQ(lines[4], "Прочность кровельной мембраны: 2,5 МПа");
  EXPECT_EQ(lines[5], "Прочность кровельной мембраны: 15 кгс/5см");
}

TEST_F(FastenerFixture, LimitingLinesFollowTheSpacings) {
  // Weak membrane: no zone limited, 35 lines.
  set(Edit1, "10");
  ReportLines lines = form.calculate();
  EXPECT_EQ(lines.size(), 35u);
  for (const auto& l : lines) EXPECT_EQ(l.find("Расчетный шаг"), std::string::npos) << l;
  // Strong membrane in MPa: both zones limited, 38 lines.
  set(Edit1, "100");
  pick(RadioGroup2, 1);
  lines = form.calculate();
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[25].rfind("Расчетный шаг крепления ", 0), 0u);
  EXPECT_EQ(lines[26], "шаг крепления в краевой зоне - 50 cм");
  EXPECT_EQ(lines[27].rfind("Расчетный шаг крепления ", 0), 0u);
  EXPECT_EQ(lines[28], "шаг крепления в центральной зоне - 50 cм");
}

// The spacing is limited only above 0,5 m, in either zone. Over the hand-worked inputs, edge
// sheets of 1,0 m (factor 1,35) and central ones of 2,0 m (factor 1,9): s_e = F / 1350 is
// 0,5 at F = 675 and s_c = F / 570 is 0,5 at F = 285. A hair of 1E-9 kgf over the limit makes
// the computed spacing 50,0000000001 cm, reported as 51.
TEST_F(FastenerFixture, SpacingIsLimitedOnlyAboveHalfAMetreInEitherZone) {
  const std::string limitedAt = "Расчетный шаг крепления ";
  const std::string adopted = " \u0441м, поэтому конструктивно принимаем";  // Cyrillic с
  const std::string edge = "шаг крепления в краевой зоне - ";
  const std::string central = "шаг крепления в центральной зоне - ";
  const std::string cm = " c\u043c";  // Latin c
  // At F of about 675 the central spacing is 675 / 570 = 1,184 -> 119 cm, limited throughout;
  // at about 285 the edge spacing is 285 / 1350 = 0,2111 -> 22 cm, never limited.
  const std::string centralLimited = limitedAt + "119" + adopted;
  struct Case {
    const char* strength;
    std::vector<std::string> spacingLines;
  };
  const Case cases[] = {
      {"674,999999999", {edge + "50" + cm, centralLimited, central + "50" + cm}},
      {"675", {edge + "50" + cm, centralLimited, central + "50" + cm}},
      {"675,000000001",
       {limitedAt + "51" + adopted, edge + "50" + cm, centralLimited, central + "50" + cm}},
      {"284,999999999", {edge + "22" + cm, central + "50" + cm}},
      {"285", {edge + "22" + cm, central + "50" + cm}},
      {"285,000000001", {edge + "22" + cm, limitedAt + "51" + adopted, central + "50" + cm}},
  };
  useHandWorkedInputs();
  pick(Membrana1ComboBox, 2);
  pick(Membrana2ComboBox, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strength);
    set(Edit1, c.strength);
    const ReportLines lines = form.calculate();
    // The spacing block starts after the second wind load and its note (lines 23, 24).
    ASSERT_EQ(lines.size(), 33u + c.spacingLines.size());
    const std::vector<std::string> block(lines.begin() + 24,
                                         lines.begin() + 24 + c.spacingLines.size());
    EXPECT_EQ(block, c.spacingLines);
  }
}

TEST_F(FastenerFixture, TerrainTypeChangesK) {
  testing_support::act(form, RadioButton3, "1");
  EXPECT_EQ(form.calculate()[18], "k - 0,475");
}

TEST_F(FastenerFixture, SlopeOfNinetyDegreesIsComputed) {
  set(Edit5, "90");
  const ReportLines lines = form.calculate();
  EXPECT_EQ(lines.size(), 36u);
  // The argument 90 * 3,1415926 / 180 = 1,5707963 falls short of pi/2 by 2,6794896585E-8, the
  // cosine; Sk = 30 * 150 / 2,6794896585E-8 = 167942428354,597 and
  // Sp = (150 / 2,6794896585E-8 + 30) * 3 = 16794242925,4597, rounded up to hundredths.
  EXPECT_EQ(lines[29], "Площадь кровли в центральной зоне, Sk - 167942428354,6 м2");
  EXPECT_EQ(lines[30], "Площадь кровли в краевой (парапетной) зоне, Sp - 16794242925,46 м2");
}

TEST_F(FastenerFixture, FirstFailingFieldInReadingOrderIsReported) {
  // Reading order: Edit1, Edit7, region, Edit2, Edit4, Edit5, Edit6, Edit3.
  set(Edit3, "");
  EXPECT_EQ(failure(), "'' is not a valid floating point value.");
  set(Edit6, "1 5");
  EXPECT_EQ(failure(), "'1 5' is not a valid floating point value.");
  set(Edit4, "a");
  set(Edit2, "1.5");
  EXPECT_EQ(failure(), "'1.5' is not a valid floating point value.");
  set(Edit7, ",,");
  EXPECT_EQ(failure(), "',,' is not a valid floating point value.");
  set(Edit1, "x");
  EXPECT_EQ(failure(), "'x' is not a valid floating point value.");
}

TEST_F(FastenerFixture, ZeroStrengthOrZeroRegionValueIsAFloatingPointFault) {
  set(Edit1, "0");
  EXPECT_EQ(failure(), "Floating point division by zero.");
  set(Edit1, "60");
  pick(RegionComboBox, kRegionZero);
  EXPECT_EQ(failure(), "Floating point division by zero.");
  set(Edit1, "0");
  EXPECT_EQ(failure(), "Invalid floating point operation.");
}

// Without a wind value "Расчет" refuses, and says why: a region to pick where none is picked,
// the file where the picked region or the whole file could not be read.
TEST(FastenerForm, RefusesWithoutARegionWithAValueAndSaysWhy) {
  constexpr int kAsOpened = -2;
  struct Case {
    const char* file;
    int pick;             // the region the user picks, or kAsOpened
    std::string refusal;  // empty: a report
  };
  const char* const failed = "A 1 0,5\nB 1 bad\nC 1 0,5\n";
  for (const Case& c : {
           Case{"", kAsOpened, kNoWindData},
           Case{" \r\n\t", kAsOpened, kNoWindData},
           Case{"A 1", kAsOpened, kNoWindData},  // no complete record
           Case{"One 1 0,5\n", kAsOpened, kNoRegionSelected},
           Case{"One 1 0,5\n", 0, ""},
           Case{failed, kAsOpened, kNoRegionSelected},
           Case{failed, 1, noRegionData("B")},
           Case{failed, 0, ""},
           Case{"Ia  0,17 0,017\nI  0,23 0.023\n", 1, noRegionData("I")},
       }) {
    FastenerForm form(",");
    openOn(form, c.file);
    if (c.pick != kAsOpened) testing_support::act(form, RegionComboBox, std::to_string(c.pick));
    std::string outcome;
    try {
      form.calculate();
    } catch (const CalcError& e) {
      outcome = e.what();
    }
    EXPECT_EQ(outcome, c.refusal) << c.file << " pick " << c.pick;
  }
  EXPECT_EQ(noRegionData("I"), "Нет данных для района «I»: запись в файле wind.txt не прочитана.");
}

TEST(FastenerForm, ConversionErrorBeforeTheRegionWins) {
  FastenerForm form(",");
  Messages m;
  form.create(DataFolders{}, m);  // no wind.txt
  form.state().at(Edit7).text = "";
  EXPECT_THROW(
      {
        try {
          form.calculate();
        } catch (const CalcError& e) {
          EXPECT_STREQ(e.what(), "'' is not a valid floating point value.");
          throw;
        }
      },
      CalcError);
}

}  // namespace
}  // namespace roofcalc
