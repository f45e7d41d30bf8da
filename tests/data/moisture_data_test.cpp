// The moisture check's data files: the shipped ones against the files they belong to and
// against the formulas they were checked with when transcribed, and every reader under hostile
// bytes (a record is a line: a broken one costs only itself, and says so).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/saturation.h"
#include "data/climate_table.h"
#include "data/material_catalogue.h"
#include "data/moisture_tables.h"
#include "data/monthly_climate.h"
#include "data/skipped_records.h"
#include "data/thin_layers.h"
#include "data/vapour_permeability.h"
#include "support/data_dir.h"

namespace roofcalc {
namespace {

// Reads a shipped data file by name from the shipped folders and dereferences what readDataFile
// returns, so the file is expected to be found.
std::string shipped(const char* name) {
  return *readDataFile(check::shippedDataFolders(), name);
}

// Each of the five shipped tables must parse with an empty fault list.
TEST(MoistureData, ShippedFilesReadWithoutAWord) {
  EXPECT_TRUE(parseMonthlyClimate(shipped(kMonthlyClimateFileName)).faults.empty());
  EXPECT_TRUE(parsePermeabilityTable(shipped(kPermeabilityFileName)).faults.empty());
  EXPECT_TRUE(parseThinLayerTable(shipped(kThinLayerFileName)).faults.empty());
  EXPECT_TRUE(parseMoistureIncrementTable(shipped(kMoistureIncrementFileName)).faults.empty());
  EXPECT_TRUE(parsePlaneFactorTable(shipped(kPlaneFactorFileName)).faults.empty());
}

// The monthly table must list the 83 cities of the climate table in the same order, matched by
// index. Each city's twelve months are summed in long double so that their mean can be set against
// the year's figures.
TEST(MoistureData, MonthlyClimateHasEveryCityOfKlimatInItsOrder) {
  Messages messages;
  const ClimateTable klimat = loadClimateTable(check::shippedDataFolders(), ",", messages);
  const MonthlyClimateTable monthly = parseMonthlyClimate(shipped(kMonthlyClimateFileName));
  ASSERT_EQ(monthly.cities.size(), 83u);
  ASSERT_EQ(klimat.names.size(), 83u);
  for (size_t i = 0; i < 83; ++i) {
    const MonthlyClimate& c = monthly.cities[i];
    EXPECT_EQ(c.city, klimat.names[i]);
    long double t = 0, e = 0;
    for (int m = 0; m < 12; ++m) t += c.temperature[m], e += c.vapourPressure[m];
    // The year's pressure is the mean of the months everywhere; the year's temperature is,
    // within two roundings, except where the file's comment says otherwise.
    if (c.hasVapourPressure) EXPECT_NEAR(e / 12, c.yearVapourPressure, 0.1) << c.city;
    // These five cities are exempt from the yearly-temperature check, and from no other check.
    const bool printedOff = c.city == "Майкоп" || c.city == "Саранск" || c.city == "Ярославль" ||
                            c.city == "Киров" || c.city == "Севастополь";
    if (!printedOff) EXPECT_NEAR(t / 12, c.yearTemperature, 0.1) << c.city;
    // The coldest month is colder than its coldest five-day period would allow only in error.
    EXPECT_GT(*std::min_element(c.temperature.begin(), c.temperature.end()),
              klimat.entries[i].coldestFiveDay)
        << c.city;
  }
  // Spot values are compared as exact floats, so the parser must turn a comma decimal such as
  // "-7,8" into the same float as the literal -7.8f.
  const MonthlyClimate* moscow = monthly.find("Москва");
  ASSERT_NE(moscow, nullptr);
  EXPECT_EQ(moscow->temperature[0], -7.8f);
  EXPECT_EQ(moscow->vapourPressure[11], 3.9f);
  EXPECT_EQ(moscow->yearVapourPressure, 8.2f);
  // A city whose pressures are absent is still found, with hasVapourPressure false.
  EXPECT_FALSE(monthly.find("Севастополь")->hasVapourPressure);
  EXPECT_EQ(monthly.find("Йошкар-Ола")->yearTemperature, 3.6f);
  EXPECT_EQ(monthly.find("Владивосток")->yearTemperature, 4.7f);
}

// Cross-checks four tables. The permeability table has exactly one material per catalogue item,
// found by the item text "name (density)". A non-zero incrementRow must exist in the increment
// table, and a thin-layer material's thinLayerRow must exist in the thin-layer table.
TEST(MoistureData, EveryCatalogueMaterialHasItsRecord) {
  const MaterialCatalogue catalogue = parseMaterialCatalogue(shipped(kMaterialsFileName));
  const PermeabilityTable table = parsePermeabilityTable(shipped(kPermeabilityFileName));
  const ThinLayerTable thin = parseThinLayerTable(shipped(kThinLayerFileName));
  const MoistureIncrementTable increments =
      parseMoistureIncrementTable(shipped(kMoistureIncrementFileName));
  ASSERT_EQ(table.materials.size(), catalogue.items.size());
  for (const std::string& item : catalogue.items) {
    const MaterialPermeability* m = table.findItem(item);
    ASSERT_NE(m, nullptr) << item;
    if (m->incrementRow) EXPECT_NE(increments.findRow(m->incrementRow), nullptr) << item;
    if (m->kind == PermeabilityKind::ThinLayer)
      EXPECT_NE(thin.findRow(m->thinLayerRow), nullptr) << item;
  }
  // The three expanded-clay gravels share a name: their density tells them apart.
  EXPECT_EQ(table.findItem("Гравий керамзитовый (400)")->mu, 0.24f);
  EXPECT_EQ(table.findItem("Гравий керамзитовый (300)")->mu, 0.25f);
  EXPECT_EQ(table.findItem("Рубероид (600)")->kind, PermeabilityKind::ThinLayer);
  EXPECT_EQ(table.findItem("Щебень из доменного шлака (1000)")->kind, PermeabilityKind::Unknown);
  EXPECT_EQ(table.findItem("Алюминий (2600)")->mu, 0.0f);
  EXPECT_EQ(table.findItem("Пенополистирол (40)")->grade, 'B');
  EXPECT_EQ(thin.findRow(14)->resistance, 7.3f);
  EXPECT_EQ(increments.findRow(8)->increment, 25.0f);
}

// The plane-factor table has 44 rows, from -25 to 18. Each row must agree with PlaneFactor within
// 0.05 % and with its inverse PlaneTemperature within 0.02 degrees, and temperatureFor must return
// a row's own temperature for its own factor.
TEST(MoistureData, PlaneFactorTableFollowsTheSaturationFormula) {
  const PlaneFactorTable table = parsePlaneFactorTable(shipped(kPlaneFactorFileName));
  ASSERT_EQ(table.rows.size(), 44u);
  EXPECT_EQ(table.rows.front().temperature, -25);
  EXPECT_EQ(table.rows.back().temperature, 18);
  for (const PlaneFactorRow& row : table.rows) {
    EXPECT_NEAR(row.factor / PlaneFactor(row.temperature), 1, 0.0005) << row.temperature;
    EXPECT_NEAR(PlaneTemperature(row.factor), row.temperature, 0.02) << row.temperature;
    EXPECT_NEAR(*table.temperatureFor(row.factor), row.temperature, 1e-6);
  }
  // Between rows the value is interpolated: the mean of the factors at -25 (712,5) and at -24
  // (658,9) gives -24,5. Factors outside the table's span, such as 712,6 just above its first row,
  // give no value.
  EXPECT_NEAR(*table.temperatureFor((712.5L + 658.9L) / 2), -24.5, 1e-6);
  EXPECT_FALSE(table.temperatureFor(712.6L));
  EXPECT_FALSE(table.temperatureFor(41.1L));
}

// Each reader on broken bytes: what it keeps, and what it tells.
struct Hostile {
  // Names the case in a failure message.
  std::string what;
  std::string bytes;
  // How many records the reader must keep.
  size_t kept;
  std::vector<std::string> faults;  // the texts, in order
  // The reasons of the skipped records in order; none by default.
  std::vector<SkipReason> skipped = {};
};

// Reduces skipped records to their reasons, so a case need not spell out line numbers.
std::vector<SkipReason> reasons(const DataFaults& f) {
  std::vector<SkipReason> r;
  for (const SkippedRecord& s : f.skipped) r.push_back(s.reason);
  return r;
}

// Feeds each case's bytes to read, which returns the kept count and the faults. It then compares
// the count, the fault texts and the skip reasons, naming the case on any mismatch.
void runHostile(const std::vector<Hostile>& cases,
                const std::function<std::pair<size_t, DataFaults>(std::string_view)>& read) {
  for (const Hostile& c : cases) {
    const auto [kept, faults] = read(c.bytes);
    EXPECT_EQ(kept, c.kept) << c.what;
    EXPECT_EQ(faults.faults, c.faults) << c.what;
    EXPECT_EQ(reasons(faults), c.skipped) << c.what;
  }
}

// A complete line: the name, twelve monthly temperatures, the year's temperature, twelve monthly
// vapour pressures and the year's pressure, 27 fields in all. Its last three bytes are the year's
// pressure "8,2".
const std::string kMoscow =
    "Москва  -7,8 -6,9 -1,3 6,5 13,3 17,0 19,1 17,1 11,3 5,2 -0,8 -5,2 5,6  3,3 3,3 4,3 6,6 10,0 "
    "13,3 15,7 14,6 10,9 7,5 5,2 3,9 8,2";

// Cases build on kMoscow by swapping its name (the substring from the first space keeps every
// value) or by replacing its last three bytes, the year's pressure.
TEST(MoistureData, HostileMonthlyClimate) {
  std::string many;
  // 1001 distinct cities meet a capacity of 1000, so the last is skipped as beyond capacity
  // without a fault text.
  for (int i = 0; i < 1001; ++i)
    many += "Г" + std::to_string(i) + kMoscow.substr(kMoscow.find(' ')) + "\n";
  // The same values after a name given as single-byte code-page bytes, ending in CR LF.
  std::string cp1251 = "\xCC\xEE\xF1\xEA\xE2\xE0" + kMoscow.substr(kMoscow.find(' ')) + "\r\n";
  // A line with too few fields is only a skipped record. A value that does not convert, lies out
  // of range, repeats a city, adds a 28th field or holds a control byte is a fault naming its
  // line, and that line is not kept. Sound lines around it still are, as with the repeated city
  // and the garbage first line.
  runHostile(
      {
          {"empty", "", 0, {}},
          {"comments and blanks only", "# a\n\n   \t\n#", 0, {}},
          {"cp1251, CR LF, BOM-less", cp1251, 1, {}},
          {"a short line, then a sound one",
           "Город 1 2 3\n" + kMoscow,
           1,
           {},
           {SkipReason::ShortDataLine}},
          {"a point instead of the comma",
           "Город -7.8" + kMoscow.substr(kMoscow.find(" -6,9")),
           0,
           {"climate_monthly.txt, строка 1: температура, январь '-7.8' не число."}},
          {"pressure in pascals",
           kMoscow.substr(0, kMoscow.size() - 3) + "820",
           0,
           {"climate_monthly.txt, строка 1: давление пара за год '820' вне допустимых пределов."}},
          {"a dash among pressures",
           kMoscow.substr(0, kMoscow.size() - 3) + "-",
           0,
           {"climate_monthly.txt, строка 1: у города «Москва» давления пара даны не за все месяцы "
            "и год."}},
          {"a city twice",
           kMoscow + "\n" + kMoscow,
           1,
           {"climate_monthly.txt, строка 2: город «Москва» уже прочитан выше."}},
          {"a field too many",
           kMoscow + " 1",
           0,
           {"climate_monthly.txt, строка 1: лишние значения после 27-го."}},
          {"past the capacity", many, 1000, {}, {SkipReason::BeyondCapacity}},
          {"a NUL inside a city's name",
           "Моск" + std::string(2, '\0') + "ва" + kMoscow.substr(kMoscow.find(' ')),
           0,
           {"climate_monthly.txt, строка 1: управляющий символ в строке."}},
          {"NUL and garbage",
           std::string("\0\xFF\xFE", 3) + "\n" + kMoscow,
           1,
           {"climate_monthly.txt, строка 1: управляющий символ в строке."}},
      },
      [](std::string_view b) {
        MonthlyClimateTable t = parseMonthlyClimate(b);
        return std::pair{t.cities.size(), t.faults};
      });
}

// The same harness on the other readers. Permeability fields run μ, grade, a table row number, the
// thin-layer row, density and name. A dash for μ and a thin-layer row must come together, so
// either one alone is a fault. A repeat is judged by name and density together.
TEST(MoistureData, HostileTables) {
  runHostile(
      {
          {"sound", "0,03 A 11 - 2500 Железобетон\n", 1, {}},
          {"no name", "0,03 A 11 - 2500\n", 0, {}, {SkipReason::ShortDataLine}},
          {"negative μ",
           "-0,03 A 11 - 2500 Бетон\n",
           0,
           {"permeability.txt, строка 1: паропроницаемость '-0,03' — не число или меньше 0."}},
          {"a grade of Cyrillic А",
           "0,03 А 11 - 2500 Бетон\n",
           0,
           {"permeability.txt, строка 1: оценка 'А' не A, B, C или ?."}},
          {"a thin-layer row with a μ",
           "0,03 A 11 15 2500 Бетон\n",
           0,
           {"permeability.txt, строка 1: строка таблицы тонких слоев дается только при "
            "паропроницаемости «-»."}},
          {"a dash without its row",
           "- A - - 600 Рубероид\n",
           0,
           {"permeability.txt, строка 1: строка таблицы тонких слоев дается только при "
            "паропроницаемости «-»."}},
          {"row zero",
           "0,03 A 0 - 2500 Бетон\n",
           0,
           {"permeability.txt, строка 1: номер строки таблицы '0' не целое число от 1 до 999 и "
            "не «-»."}},
          {"the same material twice",
           "0,03 A 11 - 2500 Бетон\n0,04 A 11 - 2500 Бетон\n",
           1,
           {"permeability.txt, строка 2: материал «Бетон» плотностью 2500 уже прочитан выше."}},
      },
      [](std::string_view b) {
        PermeabilityTable t = parsePermeabilityTable(b);
        return std::pair{t.materials.size(), t.faults};
      });
  // Thin-layer fields run row, thickness (a dash allowed), resistance and name. The resistance
  // must exceed 0, and a row number may appear once.
  runHostile(
      {
          {"sound, no thickness", "8 - 0,64 Окраска\n", 1, {}},
          {"zero resistance",
           "14 0,16 0 Пленка\n",
           0,
           {"thin_layers.txt, строка 1: сопротивление паропроницанию '0' не число больше 0."}},
          {"a row twice",
           "14 0,16 7,3 Пленка\n14 0,2 7 Другая\n",
           1,
           {"thin_layers.txt, строка 2: строка 14 уже прочитана выше."}},
      },
      [](std::string_view b) {
        ThinLayerTable t = parseThinLayerTable(b);
        return std::pair{t.layers.size(), t.faults};
      });
  // Increment fields run row, Δw and name; Δw must exceed 0.
  runHostile(
      {
          {"sound", "7 3 Минвата\n", 1, {}},
          {"Δw of zero",
           "7 0 Минвата\n",
           0,
           {"moisture_increment.txt, строка 1: приращение влажности '0' не число больше 0."}},
      },
      [](std::string_view b) {
        MoistureIncrementTable t = parseMoistureIncrementTable(b);
        return std::pair{t.rows.size(), t.faults};
      });
  // Plane rows must rise in temperature and fall in factor. A row that breaks the order is faulted
  // and dropped while the rows around it stay, 2 of 3. A factor as large as 1E40 is faulted as no
  // number above 0.
  runHostile(
      {
          {"sound", "-25 712,5\n-24 658,9\n", 2, {}},
          {"out of order",
           "-25 712,5\n-26 770\n-24 658,9\n",
           2,
           {"maximum_moisture_plane.txt, строка 2: строка не продолжает таблицу: температура "
            "должна расти, f — убывать."}},
          {"an overflow",
           "-25 1E40\n",
           0,
           {"maximum_moisture_plane.txt, строка 1: значения '-25' и '1E40' не температура и не "
            "число больше 0."}},
      },
      [](std::string_view b) {
        PlaneFactorTable t = parsePlaneFactorTable(b);
        return std::pair{t.rows.size(), t.faults};
      });
}

// Skipped records are listed before the fault texts, ten entries in all. Here that is one record
// plus f0 to f8, with the remaining three counted in a closing line; an empty DataFaults gives no
// message.
TEST(MoistureData, OneBoxTellsWhatTheFilesPassedOver) {
  DataFaults faults;
  for (int i = 0; i < 12; ++i) faults.faults.push_back("f" + std::to_string(i) + ".");
  faults.skipped.push_back({"x.txt", 3, 4, 0, SkipReason::ShortDataLine, 1, 3});
  const auto message = dataFaultsMessage(faults);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text,
            "Не прочитаны и пропущены записи файлов данных:\nx.txt, запись 3 (строка 4): неполная "
            "строка значений (значений: 1 из 3).\nf0.\nf1.\nf2.\nf3.\nf4.\nf5.\nf6.\nf7.\nf8.\n"
            "…и ещё пропущено: 3.");
  EXPECT_FALSE(dataFaultsMessage({}));
}

}  // namespace
}  // namespace roofcalc
