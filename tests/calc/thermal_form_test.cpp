/*
 * Drives a form model through the user's actions and checks what it shows and what its calculation
 * returns or refuses. Each ThermalForm keeps a FormState of controls: `createWithData` fills the
 * lists from a parsed climate table and an optional material catalogue, and `create` reads the two
 * data files from folders and reports Messages. `testing_support::act` plays a change handler for
 * one control. `calculate` reads the controls into a ThermalInput, checking the city first and
 * then each row's texts, and either returns the report or throws CalcError. `readInput` exposes
 * the input without the report.
 */
#include "calc/thermal_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calc/form_checks.h"
#include "frame/calc_error.h"
#include "support/data_dir.h"

namespace roofcalc {
namespace {

using namespace thermal_controls;

namespace fs = std::filesystem;

// Each record gives name, zone, coldest five days, heating days and mean heating temperature, with
// comma decimals and CRLF line ends; Север is zone 1 (Б).
const char* const kKlimat = "Город  0 -25,3 205 -2,2\r\nСевер  1 -40 250 -8\r\n";
// A material is a name line, then the zone А and zone Б conductivities and the density; the lists
// append the density in brackets.
const char* const kMaterials = "Бетон\r\n0,7 0,8 2400\r\nДуб поперек волокон\r\n0,18 0,23 700\r\n";

// Parse messages are dropped here; tests that check them call parseClimateTable themselves.
ClimateTable climate(const char* bytes = kKlimat) {
  Messages m;
  return parseClimateTable(bytes, ",", m);
}

// Turns a refusal into its text so cases can be compared as strings; "no failure" means calculate
// returned.
std::string failure(const ThermalForm& form) {
  try {
    form.calculate();
  } catch (const CalcError& e) {
    return e.what();
  }
  return "no failure";
}

// What one layer row shows: the material list index, the name text with its visibility and
// enablement, and the conductivity and thickness texts with theirs.
struct Row {
  int index;
  std::string name;
  bool nameVisible, nameEnabled;
  std::string lam;
  bool lamEnabled;
  std::string d;
  bool dEnabled;
};

// All eight fields are compared, so a row check fails on any change in text, visibility or
// enablement.
bool operator==(const Row& a, const Row& b) {
  return a.index == b.index && a.name == b.name && a.nameVisible == b.nameVisible &&
         a.nameEnabled == b.nameEnabled && a.lam == b.lam && a.lamEnabled == b.lamEnabled &&
         a.d == b.d && a.dEnabled == b.dEnabled;
}

// Lets gtest print both rows when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.index << ", '" << r.name << "' " << r.nameVisible << r.nameEnabled << ", '"
            << r.lam << "' " << r.lamEnabled << ", '" << r.d << "' " << r.dEnabled << "}";
}

struct ThermalFormTest : testing::Test {
  ThermalForm form{","};
  // Every fixture test starts with two cities, the first selected (zone А), and two catalogue
  // materials.
  void SetUp() override { form.createWithData(climate(), parseMaterialCatalogue(kMaterials)); }

  // n counts rows from 1, while layerRows is indexed from 0.
  Row row(int n) const {
    const FormState& s = form.state();
    const LayerRow& r = layerRows[n - 1];
    const ControlState& name = s.at(r.name);
    const ControlState& lam = s.at(r.conductivity);
    const ControlState& d = s.at(r.thickness);
    return {s.index(r.material), name.text, name.visible, name.enabled, lam.text,
            lam.enabled,         d.text,    d.enabled};
  }
  // A user's pick in a list, as the window's change handlers see it.
  void pick(std::string_view list, int index) {
    // The handler receives the new index as text, as the window passes it.
    testing_support::act(form, list, std::to_string(index));
  }
  void type(std::string_view field, const char* text) { testing_support::act(form, field, text); }
};

TEST_F(ThermalFormTest, StateAfterCreation) {
  const FormState& s = form.state();
  EXPECT_EQ(s.selectedItem(RegionCombo), "Город");
  EXPECT_EQ(s.selectedItem(PomCombo), "жилое");
  EXPECT_EQ(s.selectedItem(OgrCombo), "наружная стена");
  EXPECT_EQ(s.selectedItem(TipCombo), "тип Н2 или Н1");
  EXPECT_EQ(s.selectedItem(TemCombo), "20");
  // Sixteen items ending at 25, with 20 at index 10 and 10 at index 0, make the list 10 to 25 °C
  // in steps of one degree.
  EXPECT_EQ(s.at(TemCombo).items.size(), 16u);
  EXPECT_EQ(s.at(TemCombo).items.back(), "25");
  for (int n = 1; n <= 5; ++n) {
    // A new row is on "нет": the name is hidden, and the conductivity 100 and thickness 20 mm are
    // shown but disabled.
    EXPECT_EQ(row(n), (Row{0, "", false, true, "100", false, "20", false})) << n;
    // The two fixed entries come first, so catalogue material k sits at list index k + 2.
    EXPECT_EQ(s.at(layerRows[n - 1].material).items,
              (std::vector<std::string>{"нет", "Пользовательский", "Бетон (2400)",
                                        "Дуб поперек волокон (700)"}));
  }
  EXPECT_EQ(s.at(Memo1).items, std::vector<std::string>{"нет ничего"});
  // Memo2 stays hidden yet is filled: four entries with a catalogue, one without.
  EXPECT_FALSE(s.at(Memo2).visible);
  EXPECT_EQ(s.at(Memo2).items.size(), 4u);
  EXPECT_EQ(s.at(Memo2).items[2], "Дуб поперек волокон");
}

TEST_F(ThermalFormTest, MaterialPicksSetTheRowFields) {
  // Each step starts from the row the previous one left; typing follows the pick.
  struct Step {
    int pick;
    const char* typedName;
    const char* typedThickness;
    Row after;
  };
  // A user pick enables all three fields with conductivity "0"; a catalogue pick shows the density
  // in a disabled name field and the zone А conductivity, also disabled; "нет" disables the fields
  // and hides the name but keeps every text. The thickness text survives all picks and is enabled
  // only while a material is chosen.
  const Step steps[] = {
      {1, "Пенопласт", "75", {1, "Пенопласт", true, true, "0", true, "75", true}},
      // Picking it again empties the name and resets the conductivity.
      {1, nullptr, nullptr, {1, "", true, true, "0", true, "75", true}},
      {2, nullptr, nullptr, {2, "2400", true, false, "0,7", false, "75", true}},
      {0, nullptr, nullptr, {0, "2400", false, false, "0,7", false, "75", false}},
      {3, nullptr, "120", {3, "700", true, false, "0,18", false, "120", true}},
      {1, nullptr, nullptr, {1, "", true, true, "0", true, "120", true}},
      {0, nullptr, nullptr, {0, "", false, true, "0", false, "120", false}},
  };
  for (const Step& s : steps) {
    pick(layerRows[1].material, s.pick);
    if (s.typedName) type(layerRows[1].name, s.typedName);
    if (s.typedThickness) type(layerRows[1].thickness, s.typedThickness);
    EXPECT_EQ(row(2), s.after) << "after picking " << s.pick;
    // A pick in row 2 must leave the other rows on "нет".
    for (int other : {1, 3, 4, 5}) EXPECT_EQ(row(other).index, 0);
  }
  // The name field's hint switches with the row: a name for the user material, the density for a
  // catalogue one.
  EXPECT_STREQ(ThermalForm::nameEditHint(1), "Введите название материала");
  EXPECT_STREQ(ThermalForm::nameEditHint(2), "Плотность материала");
}

TEST_F(ThermalFormTest, CityChangeUpdatesOnlyCatalogueRows) {
  // Row 2 holds a catalogue material, row 3 a user material with 0,5, and row 5 a catalogue
  // material set back to "нет".
  pick(layerRows[1].material, 2);
  pick(layerRows[2].material, 1);
  type(layerRows[2].conductivity, "0,5");
  pick(layerRows[4].material, 3);
  pick(layerRows[4].material, 0);  // "нет" keeps the copied text, and it must not follow the city
  const Row before1 = row(1), before3 = row(3), before5 = row(5);
  EXPECT_EQ(row(2).lam, "0,7");
  EXPECT_EQ(before5.lam, "0,18");

  // Север is zone Б, so only rows still on a catalogue material re-read their conductivity: Бетон
  // goes from 0,7 to 0,8.
  pick(RegionCombo, 1);  // zone Б
  EXPECT_EQ(row(2).lam, "0,8");
  EXPECT_EQ(row(1), before1);
  EXPECT_EQ(row(3), before3);
  EXPECT_EQ(row(5), before5);
  // A catalogue pick after the change takes the new zone as well.
  pick(layerRows[3].material, 3);
  // Дуб in zone Б is 0,23.
  EXPECT_EQ(row(4).lam, "0,23");

  // Back in zone А both catalogue rows revert, and the typed 0,5 stays.
  pick(RegionCombo, 0);
  EXPECT_EQ(row(2).lam, "0,7");
  EXPECT_EQ(row(4).lam, "0,18");
  EXPECT_EQ(row(3).lam, "0,5");
}

TEST_F(ThermalFormTest, WorkedExampleThroughTheRows) {
  // One user layer of 0,7 W/(m·°C) and 250 mm in the first city gives 80 mm of boards.
  pick(layerRows[2].material, 1);
  type(layerRows[2].conductivity, "0,7");
  type(layerRows[2].thickness, "250");
  const ReportLines lines = form.calculate();
  ASSERT_EQ(lines.size(), 28u);
  // No name was typed, so the line ends with the label's spaces.
  EXPECT_EQ(lines[14], "название:  ");
  EXPECT_EQ(lines[19], "ГСОП = 4552");
  EXPECT_EQ(lines[21], "Термическое сопротивление конструкции R0 = 0,52 м2*°С/Вт");
  EXPECT_EQ(lines[25], "Требуется: 80 мм");
  // The calculation reads the window; it never changes it.
  EXPECT_EQ(form.state().at(Memo1).items, std::vector<std::string>{"нет ничего"});

  // The report repeats the list texts as the user picked them.
  pick(RegionCombo, 1);
  pick(PomCombo, 2);
  pick(OgrCombo, 1);
  pick(TipCombo, 1);
  // Index 0 is 10 °C; Север's mean of −8 over 250 days gives the degree-days below.
  pick(TemCombo, 0);
  const ReportLines other = form.calculate();
  EXPECT_EQ(other[5], "Тип помещения:  производственное");
  EXPECT_EQ(other[6], "Тип ограждения:  покрытие или перекрытие над проездами (кровля)");
  EXPECT_EQ(other[7], "Тип плит:  тип Н4");
  EXPECT_EQ(other[8], "Расчетная внутренняя температура:  10°С");
  EXPECT_EQ(other[9], "Район строительства:  г.Север");
  EXPECT_EQ(other[19], "ГСОП = 4500");  // (10 + 8) × 250
}

TEST_F(ThermalFormTest, UserMaterialLeftAtZeroDividesByZero) {
  // A fresh user row keeps conductivity "0" and thickness "20": 0.02/0 divides by zero; with
  // thickness 0 it becomes 0/0, an invalid operation.
  pick(layerRows[3].material, 1);
  EXPECT_EQ(failure(form), "Floating point division by zero.");
  type(layerRows[3].thickness, "0");
  EXPECT_EQ(failure(form), "Invalid floating point operation.");
}

TEST_F(ThermalFormTest, FirstBadTextInReadingOrderIsReported) {
  // Rows set to "нет" are not read, whatever they hold (typed while the row had a material).
  pick(layerRows[0].material, 1);
  type(layerRows[0].conductivity, "x");
  pick(layerRows[0].material, 0);
  pick(layerRows[4].material, 1);
  type(layerRows[4].thickness, "");
  pick(layerRows[4].material, 0);
  EXPECT_NO_THROW(form.calculate());

  // Row 5 is read again; with a valid conductivity its empty thickness is what fails.
  pick(layerRows[4].material, 1);
  type(layerRows[4].conductivity, "1");
  EXPECT_EQ(failure(form), "'' is not a valid floating point value.");
  // Each new fault lies earlier in reading order and takes over the message: rows from first to
  // last, and within a row the conductivity before the thickness. "1.5" fails because the form's
  // separator is the comma.
  pick(layerRows[3].material, 2);
  type(layerRows[3].thickness, "1.5");
  EXPECT_EQ(failure(form), "'1.5' is not a valid floating point value.");
  pick(layerRows[1].material, 1);
  type(layerRows[1].conductivity, "0,2");
  type(layerRows[1].thickness, "a");
  EXPECT_EQ(failure(form), "'a' is not a valid floating point value.");
  type(layerRows[1].conductivity, "b");
  EXPECT_EQ(failure(form), "'b' is not a valid floating point value.");
  // A catalogue text that is not a number is noticed only here.
  ThermalForm bad(",");
  bad.createWithData(climate(), parseMaterialCatalogue("Плохой\n0.5 0,6 100\n"));
  testing_support::act(bad, layerRows[0].material, "2");
  EXPECT_EQ(failure(bad), "'0.5' is not a valid floating point value.");
}

// Without a city's climate "Расчет" refuses, and says why: a city to pick where none is picked,
// the file where the picked city or the whole file could not be read.
TEST(ThermalForm, RefusesWithoutACityAndSaysWhy) {
  // Leaves the region list as createWithData set it.
  constexpr int kAsOpened = -2;
  struct Case {
    const char* file;
    int pick;             // the city the user picks, or kAsOpened
    std::string refusal;  // empty: a report
  };
  const char* const failed = "A 0 -1 100 2,5\nB 5 -1 100 2,5\n";
  for (const Case& c : {
           // An empty file or one without a complete record gives no climate at all; a file with a
           // faulty record opens with no city selected; picking a city whose record failed, as B
           // with zone 5 or Москва with a point under the comma, names it in the refusal.
           Case{"", kAsOpened, kNoClimateData},
           Case{"A 0 -1 100", kAsOpened, kNoClimateData},  // no complete record
           Case{failed, kAsOpened, kNoCitySelected},
           Case{failed, 1, noCityData("B")},
           Case{failed, 0, ""},
           Case{"Москва 1 -25 205 -2.2\n", 0, noCityData("Москва")},
       }) {
    ThermalForm form(",");
    form.createWithData(climate(c.file), std::nullopt);
    if (c.pick != kAsOpened) {
      testing_support::act(form, RegionCombo, std::to_string(c.pick));
    }
    const std::string outcome = failure(form);
    EXPECT_EQ(outcome, c.refusal.empty() ? "no failure" : c.refusal) << c.file << " " << c.pick;
    if (c.refusal.empty()) continue;
    // The city comes before the rows in reading order.
    form.state().at(layerRows[0].conductivity).text = "x";
    EXPECT_EQ(failure(form), c.refusal) << c.file;
  }
  EXPECT_EQ(noCityData("Москва"),
            "Нет данных для города «Москва»: запись в файле klimat.txt не прочитана.");
  // A NUL in the name would cut the message short wherever it is read as a C string.
  ThermalForm garbage(",");
  Messages m;
  // The length 30 keeps the embedded NUL and the rest of the line, which a C string literal alone
  // would cut off; the second record fails on "1OO" yet its name is listed.
  const std::string bytes("A 0 -1 100 2,5\nB\0x 1 -1 1OO 1\n", 30);
  garbage.createWithData(parseClimateTable(bytes, ",", m), std::nullopt);
  EXPECT_EQ(garbage.climate().names.size(), 2u);
  testing_support::act(garbage, RegionCombo, "1");
  // The NUL does not end the name: the bytes asserted here take its place and the message goes on.
  EXPECT_EQ(failure(garbage),
            "Нет данных для города «B\xEF\xBF\xBDx»: запись в файле klimat.txt не прочитана.");
}

// Under a point locale the comma-written catalogue still computes: a catalogue conductivity is
// the file's text, while what the user types follows the locale.
TEST(ThermalForm, CatalogueConductivitiesUnderAPointLocale) {
  // The same catalogue and climate under the comma and under the point.
  ThermalForm russian(",");
  ThermalForm point(".");
  for (ThermalForm* f : {&russian, &point}) {
    Messages m;
    f->createWithData(parseClimateTable(kKlimat, f->separator(), m),
                      parseMaterialCatalogue(kMaterials));
    ASSERT_TRUE(m.empty());
    // Index 3 is Дуб, whose zone А conductivity is 0,18.
    testing_support::act(*f, layerRows[0].material, "3");
    f->state().at(layerRows[0].thickness).text = "120";
  }
  EXPECT_EQ(point.state().text(layerRows[0].conductivity), "0,18");  // shown as the file writes it
  const ThermalResult r = ComputeThermal(russian.readInput());
  const ThermalResult p = ComputeThermal(point.readInput());
  // Equal results show the catalogue text is parsed the same under both separators, giving exactly
  // 0.18.
  EXPECT_EQ(p.R0, r.R0);
  EXPECT_EQ(p.D, r.D);
  EXPECT_EQ(point.readInput().layers[0].conductivity, 0.18);

  // A user row's typed text follows the form's separator: "0,5" is refused under the point and
  // "0.5" accepted.
  testing_support::act(point, layerRows[1].material, "1");
  point.state().at(layerRows[1].conductivity).text = "0,5";
  EXPECT_EQ(failure(point), "'0,5' is not a valid floating point value.");
  point.state().at(layerRows[1].conductivity).text = "0.5";
  EXPECT_EQ(failure(point), "no failure");
}

TEST(ThermalForm, RowsWithoutASelectedItemCountButAreNotReported) {
  ThermalForm form(",");
  // Without a catalogue each list has only its two fixed entries and no selection.
  form.createWithData(climate(), std::nullopt);  // materials.txt missing
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(form.state().index(layerRows[n - 1].material), -1);
    EXPECT_EQ(form.state().at(layerRows[n - 1].material).items.size(), 2u);
  }
  const ThermalInput in = form.readInput();
  for (const ThermalLayer& l : in.layers) {
    EXPECT_EQ(l.choice, LayerChoice::Unselected);
    // Such rows count with the hidden defaults: 0.02/100 adds 0.0002 to R0 per row, five in all.
    EXPECT_EQ(l.conductivity, 100);
    EXPECT_EQ(l.thickness, 0.02);
  }
  const ThermalResult r = ComputeThermal(in);
  EXPECT_NEAR(r.R0, 1 / 23.0 + 1 / 8.7 + 5 * 0.0002, 1e-15);
  const ReportLines lines = form.calculate();
  // The report lists none of them, only the header and a blank line.
  EXPECT_EQ(lines[13], "Материалы конструкции: ");
  EXPECT_EQ(lines[14], " ");
  // Their texts are still parsed, so an empty one is refused.
  form.state().at(layerRows[1].conductivity).text = "";
  EXPECT_EQ(failure(form), "'' is not a valid floating point value.");
}

// create() reads the files from its data folder, as the window does.
class ThermalFormFiles : public testing::Test {
 protected:
  void write(const char* name, const std::string& bytes) { dir.write(name, bytes); }
  // Runs create on the folder and returns its messages.
  Messages create() {
    Messages m;
    form.create(dir.folders(), m);
    return m;
  }
  // Starts without any data file; each test writes the ones it needs.
  check::DataDir dir{check::DataDir::kEmpty};
  ThermalForm form{","};
};

TEST_F(ThermalFormFiles, BothFilesRead) {
  write("klimat.txt", kKlimat);
  write("materials.txt", kMaterials);
  // No messages: the first city and "нет" are selected, and the temperature list stays on 20 °C.
  EXPECT_TRUE(create().empty());
  EXPECT_EQ(form.state().index(RegionCombo), 0);
  EXPECT_EQ(form.state().index(layerRows[4].material), 0);
  EXPECT_EQ(form.state().at(layerRows[4].material).items.size(), 4u);
  EXPECT_EQ(form.state().index(TemCombo), 10);
}

TEST_F(ThermalFormFiles, MaterialsAreReadOnlyAfterAFaultlessClimate) {
  struct Case {
    const char* klimat;  // nullptr: missing
    bool materials;
    std::vector<Message> messages;
    int cityIndex;
    size_t cities, listItems;
  };
  // A missing climate file or one with a faulty record stops before the materials; a missing
  // materials file only adds a message; an empty climate file gives no message and no cities, yet
  // the catalogue is read.
  const Case cases[] = {
      {nullptr,
       true,
       {{MessageKind::Information, "Не найден файл климатических параметров"}},
       -1,
       0,
       2},
      {"A 0 -1 100 2,5\nB 0 -1 1OO 2,5\n",
       true,
       {{MessageKind::Error, "'1OO' is not a valid floating point value."}},
       -1,
       2,
       2},
      {kKlimat, false, {{MessageKind::Information, "Не найден файл материалов"}}, 0, 2, 2},
      {"", true, {}, -1, 0, 4},
  };
  for (const Case& c : cases) {
    // The folder is shared by the cases, so both files are removed before each one.
    fs::remove(dir.path() / "klimat.txt");
    fs::remove(dir.path() / "materials.txt");
    if (c.klimat) write("klimat.txt", c.klimat);
    if (c.materials) write("materials.txt", kMaterials);
    ThermalForm fresh(",");
    Messages m;
    fresh.create(dir.folders(), m);
    ASSERT_EQ(m.size(), c.messages.size()) << (c.klimat ? c.klimat : "missing");
    for (size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(m[i].kind, c.messages[i].kind);
      EXPECT_EQ(m[i].text, c.messages[i].text);
    }
    const FormState& s = fresh.state();
    EXPECT_EQ(s.index(RegionCombo), c.cityIndex);
    EXPECT_EQ(s.at(RegionCombo).items.size(), c.cities);
    // The list defaults are set before any file is read.
    EXPECT_EQ(s.index(TemCombo), 10);
    EXPECT_EQ(s.index(OgrCombo), 0);
    for (int n = 1; n <= 5; ++n) {
      const ControlState& list = s.at(layerRows[n - 1].material);
      EXPECT_EQ(list.items.size(), c.listItems);
      // Two items with no selection mean the catalogue was not read; a read catalogue leaves "нет"
      // selected.
      EXPECT_EQ(list.index, c.listItems == 2 ? -1 : 0);
    }
    EXPECT_EQ(s.at(Memo2).items.size(), c.listItems == 2 ? 1u : 4u);
  }
}

}  // namespace
}  // namespace roofcalc
