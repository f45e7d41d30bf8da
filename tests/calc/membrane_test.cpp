/*
 * Tests the membrane form the way the insulation form is tested: the default report line by line,
 * the order fifteen edit fields are read in, chosen lines after inputs change, and the
 * floating-point faults a zero roll length raises. The fixture gives each fixture test its own
 * default window. The case tests open windows from lists of control overrides.
 */
#include "calc/membrane.h"

#include <gtest/gtest.h>

#include "calc/form_checks.h"
#include "calc/membrane_form.h"
#include "frame/calc_error.h"

namespace roofcalc {
namespace {

using namespace membrane_controls;

using testing_support::expectReadingOrder;
using testing_support::expectReport;
using testing_support::failureOf;

using testing_support::expectReportCases;
using testing_support::Inputs;
using testing_support::ReportCase;
using MembraneWindow = testing_support::OpenedWindow<MembraneForm>;

// Deriving from both testing::Test and the window lets TEST_F bodies use form directly, and gtest
// builds a fresh fixture, and so a fresh default window, for each test.
struct MembraneFixture : testing::Test, MembraneWindow {};

TEST_F(MembraneFixture, DefaultReport) {
  // The slope-corrected area is 20 × 100 / cos 5° ≈ 2007,64. Both counts round up: 2342,84 m2 over
  // 50 m2 rolls is 46,86, so 47, and 2 % of 2342,84 is also 46,86, so 47.
  expectReport(form.calculate(),
               {
                   "РАСЧЕТ НЕОБХОДИМОГО КОЛИЧЕСТВА",
                   "ПВХ МЕМБРАНЫ ВЕРДАМИН",
                   " ",
                   "ИСХОДНЫЕ ДАННЫЕ: ",
                   "Ширина кровли: 20 м",
                   "Длина кровли: 100 м",
                   "Угол наклона: 5°",
                   "Высота парапета: 0,3 м",
                   "Ширина парапета: 0,2 м",
                   "Количество фонарей: 5 шт.",
                   "Ширина фонаря: 1 м",
                   "Длина фонаря: 1,5 м",
                   "Высота примыкания фонаря: 0,3 м",
                   "Ширина примыкания фонаря: 0,2 м",
                   "Параметры мембраны в центральной зоне: ",
                   "Ширина : 2 м",
                   "Длина: 25 м",
                   "Ширина перехлеста полотнищ: 0,13 м",
                   "Параметры мембраны в краевой зоне: ",
                   "Ширина: 1 м",
                   "Длина: 25 м",
                   "Ширина перехлеста полотнищ: 0,13 м",
                   "Запас армированной мембраны для всей кровли: 2 %",
                   " ",
                   "РЕЗУЛЬТАТЫ ПРОМЕЖУТОЧНЫХ ПАРАМЕТРОВ: ",
                   "Площадь кровли (с учетом наклона) - 2007,64 м2",
                   "Pp - 240,77 м2",
                   "Sn - 120,39 м2",
                   "Sf - 7,5 м2",
                   "Qf - 12,5 м2",
                   "%1 - 0,08 м2",  // 0.0702 shown rounded up ...
                   "Sper1 - 1639 м2",
                   "Qper1 - 115,06 м2",  // ... but used unrounded: 1639 * 0.08 would be 131,12
                   "%2 - 0,14 м2",
                   "Sper2 - 361,15 м2",
                   "Qper2 - 48,83 м2",
                   " ",
                   "РЕЗУЛЬТАТ РАСЧЕТА: ",
                   "Необходимо армированной мембраны ВЕРДАМИН R - 2343 м2",
                   // 2342.84 m2 in rolls of 2 x 25 m, the 1 m edge rolls notwithstanding.
                   "Количество рулонов мембраны ВЕРДАМИН R - 47 шт.",
                   " ",
                   "Необходимо неармированной мембраны ВЕРДАМИН U - 47* м2",
                   "*принимается 2% от армированной мембраны",
               });
}

TEST_F(MembraneFixture, FieldsAreReadInTheWindowsOrder) {
  expectReadingOrder(form, {Edit2, Edit4, Edit5, Edit7, Edit8, Edit9, Edit10, Edit11, Edit14,
                            Edit13, Edit6, Edit15, Edit17, Edit16, Edit3});
}

// Line numbers count from 1; 43 is the footnote line. With no reserve, 2297 m2 over 50 m2 is 45,9,
// so 46 rolls. At 120° the cosine of −0,5 turns the 2000 m2 roof into −4000, and the 2 × 2 m roof
// drives Sper1 below zero; neither is refused.
TEST(Membrane, InputsBeyondTheDefaults) {
  const std::vector<ReportCase> cases{
      {"no skylights",
       {{Edit9, "0"}},
       {{10, "Количество фонарей: 0 шт."}, {29, "Sf - 0 м2"}, {30, "Qf - 0 м2"}}},
      {"fractional skylight count",
       {{Edit9, "2,5"}},
       {{10, "Количество фонарей: 2,5 шт."}, {29, "Sf - 3,75 м2"}, {30, "Qf - 6,25 м2"}}},
      {"no reserve: Q is Qk + Qpr",
       {{Edit3, "0"}},
       {{39, "Необходимо армированной мембраны ВЕРДАМИН R - 2297 м2"},
        {40, "Количество рулонов мембраны ВЕРДАМИН R - 46 шт."},
        {42, "Необходимо неармированной мембраны ВЕРДАМИН U - 46* м2"}}},
      {"edge strip larger than the roof",
       {{Edit2, "2"}, {Edit4, "2"}},
       {{32, "Sper1 - -15,5 м2"},
        {33, "Qper1 - -1,08 м2"},
        {39, "Необходимо армированной мембраны ВЕРДАМИН R - 14 м2"}}},
      {"roll widths of 1.5 m",
       {{Membrana1ComboBox, "1"}, {Membrana2ComboBox, "1"}},
       {{16, "Ширина : 1,5 м"},
        {20, "Ширина: 1,5 м"},
        {40, "Количество рулонов мембраны ВЕРДАМИН R - 64 шт."}}},
      // 37.4 m2 in rolls of 37.5 m2 is one roll; the area rounded up first would make two.
      {"rolls counted from the unrounded area",
       {{Edit2, "1"},
        {Edit4, "37,4"},
        {Edit5, "0"},
        {Edit7, "0"},
        {Edit8, "0"},
        {Edit9, "0"},
        {Edit15, "0"},
        {Edit16, "0"},
        {Edit3, "0"},
        {Membrana1ComboBox, "1"}},
       {{39, "Необходимо армированной мембраны ВЕРДАМИН R - 38 м2"},
        {40, "Количество рулонов мембраны ВЕРДАМИН R - 1 шт."}}},
      // The shortened pi leaves the cosine of 90° a little above zero.
      {"slope of 90°",
       {{Edit5, "90"}},
       {{7, "Угол наклона: 90°"},
        {26, "Площадь кровли (с учетом наклона) - 74641079268,71 м2"},
        {39, "Необходимо армированной мембраны ВЕРДАМИН R - 86027501300 м2"}}},
      {"slope above 90°",
       {{Edit5, "120"}},
       {{26, "Площадь кровли (с учетом наклона) - -4000 м2"},
        {27, "Pp - -360 м2"},
        {40, "Количество рулонов мембраны ВЕРДАМИН R - -91 шт."}}},
  };
  expectReportCases<MembraneForm>(cases, 43);
}

// Each case leaves one roll length at zero. A numerator that is also zero turns division by zero
// into an invalid operation (0/0), and a lone "," in Edit16 still reads without a conversion
// error.
TEST(Membrane, ZeroRollLengthIsAFloatingPointFault) {
  const std::vector<std::pair<Inputs, std::string>> cases{
      {{{Edit6, "0"}}, "Floating point division by zero."},
      {{{Edit6, "0"}, {Edit15, "0"}}, "Invalid floating point operation."},
      {{{Edit17, "0"}}, "Floating point division by zero."},
      {{{Edit17, "0"}, {Edit16, ","}}, "Invalid floating point operation."},
      // The central zone is computed first.
      {{{Edit6, "0"}, {Edit15, "0"}, {Edit17, "0"}}, "Invalid floating point operation."},
  };
  for (const auto& [inputs, message] : cases) {
    // Only the first override enters the trace, so the three cases that start with Edit6=0 are
    // told apart by their expected messages alone.
    SCOPED_TRACE(inputs.front().control + "=" + inputs.front().value);
    // Each case opens a new window from its overrides, so no zero carries over into the next case.
    EXPECT_EQ(failureOf(MembraneWindow(inputs).form), message);
  }
}

}  // namespace
}  // namespace roofcalc
