// The client's document: its summary from the calculations' own results, the two drawings
// against a recording painter, the pages (every report line whole, inside the margins, a header
// and a footer on each page) and the PDF file read back.

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <map>

#include "calc/calculations.h"
#include "calc/fastener_form.h"
#include "calc/insulation_form.h"
#include "calc/membrane_form.h"
#include "calc/moisture_form.h"
#include "calc/thermal_form.h"
#include "calc/vapour_barrier_form.h"
#include "document/calculation_drawings.h"
#include "document/document_pages.h"
#include "document/drawing_parts.h"
#include "document/object_report.h"
#include "document/object_report_preview.h"
#include "document/pdf_export.h"
#include "document/section_drawing.h"
#include "document/vapour_section_drawing.h"
#include "document/zone_plan_drawing.h"
#include "frame/calc_form.h"
#include "frame/user_action.h"
#include "gui/gui_fixture.h"
#include "project/project.h"
#include "support/moisture_project.h"
#include "support/recording_painter.h"

using namespace roofcalc;
using namespace roofcalc::document;
using roofcalc::testing::RecordingPaintDevice;

namespace {

DataFolders shippedData() {
  return DataFolders{{std::filesystem::path(ROOFCALC_SHARE_FOLDER)}};
}

project::Project exampleProject() {
  auto read = project::read(ROOFCALC_EXAMPLE_PROJECT);
  if (!read.project) qFatal("%s", read.error.c_str());
  return *read.project;
}

// The painter draws in millimetres on the recording device.
template <typename Paint>
void paintMm(RecordingPaintDevice& device, Paint paint) {
  QPainter painter(&device);
  painter.scale(RecordingPaintDevice::kPixelsPerMm, RecordingPaintDevice::kPixelsPerMm);
  paint(painter);
}

void expectInside(const RecordingPaintDevice& device, const QRectF& frame) {
  for (const QRectF& e : device.extents)
    QVERIFY2(e.left() >= frame.left() - 0.05 && e.right() <= frame.right() + 0.05 &&
                 e.top() >= frame.top() - 0.05 && e.bottom() <= frame.bottom() + 0.05,
             qPrintable(QStringLiteral("drawn at %1,%2 %3x%4")
                            .arg(e.x())
                            .arg(e.y())
                            .arg(e.width())
                            .arg(e.height())));
}

double scaleOf(const RecordingPaintDevice& device) {
  for (const auto& t : device.texts)
    if (t.text.startsWith(QStringLiteral("М 1:"))) return t.text.mid(4).remove(' ').toDouble();
  return 0;
}

// The form a calculation of the report was computed on.
template <typename Form>
const Form& formOf(const ObjectReport& report, const char* calculation) {
  return dynamic_cast<const Form&>(*report.find(calculation)->form);
}

struct FastenerFigures {
  FastenerInput input;
  FastenerResult result;
};

FastenerFigures fastenerOf(double length, double width, double central, double edge) {
  FastenerInput in;
  in.F = 60;
  in.t = 1.2;
  in.bc = central;
  in.be = edge;
  in.regionValue = 0.03f;
  in.A = length;
  in.B = width;
  in.phi = 1.5;
  in.H = 12;
  in.Z = 5;
  return {in, ComputeFastener(in)};
}

const QRectF kFrame(20, 40, 175, 135);

// A project of the five windows, each acted on as a user would from its defaults.
project::Project projectOf(
    const std::vector<std::pair<const char*, std::vector<UserAction>>>& inputs) {
  project::Project p;
  for (const auto& [name, actions] : inputs) {
    const Calculation& calculation = *findCalculation(name);
    auto form = calculation.make(",");
    Messages messages;
    form->create(shippedData(), messages);
    for (const UserAction& action : actions)
      if (const std::string problem = applyUserAction(*form, action); !problem.empty())
        qFatal("%s: %s", name, problem.c_str());
    p.put(project::capture(calculation, *form, {}));
  }
  return p;
}

// A project whose summary figures differ from every figure they could be mixed up with: the
// fastener in region III adopts 44 cm at the edge and 50 cm in the centre (where 124 cm was
// computed); the membrane's central and edge rolls differ (1,5 x 30 m and 1 x 20 m), so its
// rolls (53) are not its unreinforced membrane (48 m2), as they are with rolls of 50 m2.
project::Project mixUpProject() {
  return projectOf({{"fastener", {{"RegionComboBox", "3"}}},
                    {"membrane",
                     {{"Membrana1ComboBox", "1"},
                      {"Edit6", "30"},
                      {"Membrana2ComboBox", "0"},
                      {"Edit17", "20"}}},
                    {"thermal", {}},
                    {"insulation", {}},
                    {"vapour", {}}});
}

project::Project withoutMoisture(project::Project p) {
  std::erase_if(p.calculations, [](const auto& c) { return c.name == "moisture"; });
  return p;
}

// The example's moisture check with one input changed as a user would change it.
project::Project exampleWith(const char* control, const std::string& text, int index = -1) {
  project::Project p = exampleProject();
  project::SavedCalculation& moisture = *p.find("moisture");
  if (index >= 0) {
    for (auto& [name, pick] : moisture.picks)
      if (name == control) pick = {index, text};
  } else {
    for (auto& [name, typed] : moisture.edits)
      if (name == control) typed = text;
  }
  return p;
}

struct MoistureFigures {
  MoistureInput input;
  MoistureResult result;
};
MoistureFigures moistureOf(const ObjectReport& report) {
  const MoistureInput input = formOf<MoistureForm>(report, "moisture").checkedInput();
  return {input, ComputeMoisture(input)};
}

// The whole body of the pages, each wrapped row joined to the next with a blank.
QString documentText(const ObjectReport& report) {
  RecordingPaintDevice device;
  QString all;
  for (const Page& page : layOutObjectReport(report, device))
    for (const TextRun& run : page.texts)
      if (run.topLeft.y() >= kBodyTop && run.topLeft.y() < kBodyBottom) all += run.text + ' ';
  return all;
}

const QRectF kMoistureFrame(20, 40, 175, 150);

QString joined(const std::vector<DocumentCheck>& checks) {
  QString all;
  for (const DocumentCheck& c : checks) all += QString::fromStdString(c.text) + '\n';
  return all;
}

// Every body text of a page, in order, one run a line.
QString pageText(const Page& page) {
  QString all;
  for (const TextRun& run : page.texts) all += run.text + '\n';
  return all;
}

}  // namespace

class ObjectReportTest : public QObject {
  Q_OBJECT

 private slots:
  // Each summary row is checked against its own calculation's report line, on a project whose
  // figures differ wherever two could be taken for each other.
  void summaryTakesTheCalculationsOwnFigures() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(mixUpProject(), shippedData(), ",");
    QCOMPARE(report.calculations.size(), size_t{5});
    for (const auto& c : report.calculations) QVERIFY2(c.computed(), c.failure.c_str());
    // Rounded up in the report: a figure already whole could not show a missed rounding.
    for (const double total :
         {ComputeFastener(formOf<FastenerForm>(report, "fastener").readInput()).N,
          ComputeMembrane(formOf<MembraneForm>(report, "membrane").readInput()).Q,
          ComputeInsulation(formOf<InsulationForm>(report, "insulation").readInput()).Q,
          ComputeVapourBarrier(formOf<VapourBarrierForm>(report, "vapour").readInput()).Q})
      QVERIFY2(total != std::floor(total), qPrintable(QString::number(total)));
    struct Row {
      const char* label;
      const char* calculation;
      const char* line;   // the report line that prints the figure, %1 for it
      const char* value;  // the figure as this project's report prints it
    };
    const Row expected[] = {
        {"Крепеж, всего", "fastener", "Потребуется всего крепежа - %1 шт.", "5671"},
        {"Шаг крепления в центральной зоне", "fastener", "шаг крепления в центральной зоне - %1 cм",
         "50"},
        {"Шаг крепления в краевой зоне", "fastener", "шаг крепления в краевой зоне - %1 cм", "44"},
        {"Армированная мембрана", "membrane", "Необходимо армированной мембраны ВЕРДАМИН R - %1 м2",
         "2379"},
        {"Рулоны мембраны", "membrane", "Количество рулонов мембраны ВЕРДАМИН R - %1 шт.", "53"},
        {"Требуемая толщина утеплителя", "thermal", "Требуется: %1 мм", "100"},
        {"Объем плит утеплителя", "insulation", "Необходимый объем плит ТАЛВИРОН - %1 м3", "328"},
        {"Пароизоляция", "vapour", "Итого пароизоляции - %1 м2", "5306"}};
    const auto rows = summaryRows(report);
    QCOMPARE(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& e = expected[i];
      QCOMPARE(QString::fromStdString(rows[i].label), QString::fromUtf8(e.label));
      QCOMPARE(QString::fromStdString(rows[i].value), QString::fromUtf8(e.value));
      const std::string line =
          QString::fromUtf8(e.line).arg(QString::fromUtf8(e.value)).toStdString();
      const ReportLines& own = report.find(e.calculation)->report;
      QVERIFY2(std::find(own.begin(), own.end(), line) != own.end(), line.c_str());
    }
  }

  // Walks the calculations: each has its row in the document's table of what follows a report,
  // and a drawing paints the result of a form of its own calculation (one registered under
  // another calculation could not read the form it is handed).
  void everyCalculationHasItsRowInTheDocument() {
    gui::testing::GuiFixture fixture;
    for (const Calculation& c : calculations()) {
      const CalculationPages* pages = calculationPages(c);
      QVERIFY2(pages, c.name);
      if (!pages->drawing) continue;
      QVERIFY(pages->drawing->height > 0 && pages->drawing->height <= kBodyBottom - kBodyTop);
      auto form = c.make(",");
      Messages messages;
      form->create(shippedData(), messages);
      check::openInTestProject(*form);
      QVERIFY2(!form->calculate().empty(), c.name);
      RecordingPaintDevice device;
      paintMm(device, [&](QPainter& p) { pages->drawing->paint(p, kFrame, *form, ","); });
      QVERIFY2(!device.rects.empty() && !device.texts.empty(), c.name);
      expectInside(device, kFrame);
    }
  }

  void summaryWithoutACalculationSaysWhy() {
    project::Project p = exampleProject();
    p.calculations.erase(p.calculations.begin());  // no fastener calculation
    gui::testing::GuiFixture fixture;
    const auto rows = summaryRows(computeObjectReport(p, shippedData(), ","));
    QCOMPARE(QString::fromStdString(rows[0].value), QStringLiteral("—"));
    QCOMPARE(QString::fromStdString(rows[0].note), QStringLiteral("нет в проекте"));
  }

  // The example was written with decimal commas; under a locale of the point its document
  // holds the same figures, written with the point.
  void theExampleGivesTheSameFiguresUnderThePoint() {
    gui::testing::GuiFixture fixture;
    const ObjectReport comma = computeObjectReport(exampleProject(), shippedData(), ",");
    const ObjectReport point = computeObjectReport(exampleProject(), shippedData(), ".");
    QCOMPARE(point.calculations.size(), size_t{6});
    for (const auto& c : point.calculations) QVERIFY2(c.computed(), c.failure.c_str());
    QCOMPARE(QString::fromStdString(point.object.slope), QStringLiteral("1.5"));
    const auto commaRows = summaryRows(comma);
    const auto pointRows = summaryRows(point);
    QCOMPARE(pointRows.size(), commaRows.size());
    for (size_t i = 0; i < pointRows.size(); ++i)
      QCOMPARE(QString::fromStdString(pointRows[i].value).replace('.', ','),
               QString::fromStdString(commaRows[i].value));
  }

  // A city that today's klimat.txt lacks: the document says why there is no thermal figure,
  // and names the city and the file, rather than show the figures of the list's first city.
  void aCityGoneFromTheDataIsNotReplaced() {
    project::Project p = exampleProject();
    for (auto& [name, pick] : p.find("thermal")->picks)
      if (name == "RegionCombo") pick.item = "Атлантида";
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    const ComputedCalculation* thermal = report.find("thermal");
    QVERIFY(thermal);
    QVERIFY(!thermal->computed());
    QCOMPARE(QString::fromStdString(thermal->failure), QStringLiteral("Выберите местонахождение."));
    QVERIFY2(thermal->notes.find("«Атлантида» (его нет в файле klimat.txt)") != std::string::npos,
             thermal->notes.c_str());
    QCOMPARE(QString::fromStdString(summaryRows(report)[5].value), QStringLiteral("—"));
  }

  // "Сохранить PDF…" starts beside the project, under its name.
  void thePdfIsSuggestedBesideTheProject() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(exampleProject(), shippedData(), ",");
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("склад.2026.roof"));
    QCOMPARE(suggestedPdfFile(report, project.toStdString()),
             dir.filePath(QStringLiteral("склад.2026.pdf")));
    // Never saved: the object's name in the home folder.
    QCOMPARE(suggestedPdfFile(report, {}),
             QDir::home().filePath(QStringLiteral("Склад в Казани.pdf")));
    QString suggested;
    saveObjectReportPdf(nullptr, report, project.toStdString(), [&](QWidget*, const QString& s) {
      suggested = s;
      return QString();
    });
    QCOMPARE(suggested, dir.filePath(QStringLiteral("склад.2026.pdf")));
  }

  void zonePlanDrawsTheEdgeZoneAtScale() {
    const FastenerFigures f = fastenerOf(72, 36, 2, 1);
    RecordingPaintDevice device;
    paintMm(device, [&](QPainter& p) { drawFastenerZonePlan(p, kFrame, f.input, f.result, ","); });
    const double scale = scaleOf(device);
    QVERIFY(scale > 0);
    const double mmPerMetre = 1000 / scale;
    std::vector<QRectF> edge, central;
    for (const auto& r : device.rects) {
      if (r.fill == kEdgeZoneTint && r.rect.width() > 20) edge.push_back(r.rect);
      if (r.fill == kCentralZoneTint && r.rect.width() > 20) central.push_back(r.rect);
    }
    QCOMPARE(edge.size(), size_t{2});  // the two long strips; the short ones lie between them
    for (const QRectF& s : edge) {
      QVERIFY(std::abs(s.height() - 1.5 * mmPerMetre) < 1e-6);
      QVERIFY(std::abs(s.width() - 72 * mmPerMetre) < 1e-6);
    }
    QCOMPARE(central.size(), size_t{1});
    QVERIFY(std::abs(central[0].width() - (72 - 3) * mmPerMetre) < 1e-6);
    QVERIFY(std::abs(central[0].height() - (36 - 3) * mmPerMetre) < 1e-6);
    QVERIFY(device.hasText(QStringLiteral("72 м")));
    QVERIFY(device.hasText(QStringLiteral("36 м")));
    QVERIFY(!device.hasText(QStringLiteral("Штриховка")));
    expectInside(device, kFrame);
  }

  void zonePlanStaysReadable_data() {
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("note");
    QTest::newRow("1 x 1 m: all edge zone")
        << 1.0 << 1.0 << QStringLiteral("вся она — краевая зона");
    QTest::newRow("500 x 10 m: seams hatched") << 500.0 << 10.0 << QStringLiteral("Штриховка");
    QTest::newRow("10 x 500 m") << 10.0 << 500.0 << QStringLiteral("Штриховка");
  }
  void zonePlanStaysReadable() {
    QFETCH(double, length);
    QFETCH(double, width);
    QFETCH(QString, note);
    const FastenerFigures f = fastenerOf(length, width, 2, 1);
    RecordingPaintDevice device;
    paintMm(device, [&](QPainter& p) { drawFastenerZonePlan(p, kFrame, f.input, f.result, ","); });
    expectInside(device, kFrame);
    QVERIFY(device.hasText(note));
    // Readable: no two texts lie on one another.
    for (size_t i = 0; i < device.texts.size(); ++i)
      for (size_t j = i + 1; j < device.texts.size(); ++j)
        QVERIFY2(
            !device.texts[i].box.adjusted(0.1, 0.1, -0.1, -0.1).intersects(device.texts[j].box),
            qPrintable(device.texts[i].text + " / " + device.texts[j].text));
  }

  void sectionBandsAreProportionalAndTheTemperatureLineRunsThrough() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(exampleProject(), shippedData(), ",");
    struct {
      ThermalInput input;
      ThermalResult result;
    } t;
    t.input = formOf<ThermalForm>(report, "thermal").readInput();
    t.result = ComputeThermal(t.input);
    QVERIFY(t.result.n > 0);
    RecordingPaintDevice device;
    paintMm(device,
            [&](QPainter& p) { drawConstructionSection(p, kFrame, t.input, t.result, ","); });
    expectInside(device, kFrame);
    // Bands: the two layers (220 and 40 mm) and the insulation to add, bottom up.
    std::vector<QRectF> bands;
    for (const auto& r : device.rects)
      if (r.fill.isValid() && r.rect.width() > 50) bands.push_back(r.rect);
    QCOMPARE(bands.size(), size_t{3});
    const double perMm = bands[0].height() / 220;
    QVERIFY(std::abs(bands[1].height() - 40 * perMm) < 1e-6);
    QVERIFY(std::abs(bands[2].height() - t.result.n * perMm) < 1e-6);
    QVERIFY(bands[1].bottom() <= bands[0].top() + 1e-9 &&
            bands[2].bottom() <= bands[1].top() + 1e-9);
    // One line, from the inside air (bottom, warm) through every boundary to the outside air.
    QCOMPARE(device.polylines.size(), size_t{1});
    const QPolygonF& line = device.polylines[0];
    QCOMPARE(line.size(), qsizetype(3 + 3));
    for (qsizetype i = 1; i < line.size(); ++i) {
      QVERIFY(line[i].y() < line[i - 1].y());
      QVERIFY(line[i].x() <= line[i - 1].x() + 1e-9);  // colder outwards
    }
    QVERIFY(std::abs(line[1].y() - bands[0].bottom()) < 1e-6);  // the inner surface
    QVERIFY(std::abs(line[4].y() - bands[2].top()) < 1e-6);     // the outer one
    // The temperatures: the design inside one and the coldest five days', the surfaces' drops
    // as the calculation's resistances give them.
    const TemperatureProfile profile = temperatureProfile(t.input, t.result);
    QCOMPARE(profile.boundaries.front(), t.input.insideTemperature);
    QCOMPARE(profile.boundaries.back(), t.result.t5);
    const double total = t.result.R0 + t.result.n / 1000.0 / 0.032;  // Kazan: zone Б
    const double drop = (t.input.insideTemperature - t.result.t5) / 8.7 / total;
    QVERIFY(std::abs(profile.boundaries[0] - profile.boundaries[1] - drop) < 1e-6);
    // Qt hands a text over in pieces of one script each (the Greek δ apart): join them.
    QString painted;
    for (const auto& text : device.texts) painted += text.text;
    QVERIFY(painted.contains(QStringLiteral("Утеплитель, требуется: δ = %1 мм").arg(t.result.n)));

    // Nothing to add: the construction as it is, without an insulation band.
    ThermalResult none = t.result;
    none.n = 0;
    RecordingPaintDevice asIs;
    paintMm(asIs, [&](QPainter& p) { drawConstructionSection(p, kFrame, t.input, none, ","); });
    for (const auto& r : asIs.rects) QVERIFY(r.fill != kInsulationTint);
    QVERIFY(asIs.hasText(QStringLiteral("не требуется")));
    QCOMPARE(asIs.polylines.at(0).size(), qsizetype(2 + 3));
  }

  // The hidden inconsistencies of one document, each said on page 1 with both values and the
  // window: boards of 60 mm beside a requirement of 100 mm; a window whose roof is not the
  // object's; a calculation stopped by a text that is no number. The vapour window holds the
  // required thickness and the membrane window the object's roof: neither is named.
  void pageOneNamesEveryInconsistencyWithBothValues() {
    gui::testing::GuiFixture fixture;
    const project::Project thermalOnly = projectOf({{"thermal", {{"OgrCombo", "1"}}}});
    const std::string required =
        computeObjectReport(thermalOnly, shippedData(), ",").calculations.at(0).summary.at(0).value;
    QVERIFY2(required != "60" && required != "не требуется", required.c_str());
    // The windows agree on everything else: the membrane's and the insulation's skylights and
    // parapet are typed alike.
    const std::vector<UserAction> skylights{{"Edit7", "0,2"}, {"Edit10", "2"}, {"Edit11", "3"}};
    std::vector<UserAction> membrane{{"Edit4", "72"}, {"Edit2", "36"}, {"Edit5", "4"}};
    membrane.insert(membrane.end(), skylights.begin(), skylights.end());
    std::vector<UserAction> insulation{{"Edit4", "100"}, {"Edit2", "36"}};
    insulation.insert(insulation.end(), skylights.begin(), skylights.end());
    project::Project p =
        projectOf({{"fastener", {{"RegionComboBox", "3"}, {"Edit2", "60;"}, {"Edit4", "72"}}},
                   {"membrane", membrane},
                   {"thermal", {{"OgrCombo", "1"}}},
                   {"insulation", insulation},
                   {"vapour", {{"Edit6", required}, {"Edit4", "72"}, {"Edit2", "36"}}}});
    p.object.length = "72";
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    const std::vector<DocumentCheck> checks = documentChecks(report);
    const QString all = joined(checks);
    QVERIFY2(checks.size() == 3, qPrintable(all));
    // The failure: the field's label and the text typed, never the conversion's own words.
    QVERIFY2(all.contains(QStringLiteral("«Расчет необходимого количества крепежа KORVANT» не "
                                         "выполнен: в поле «Кровля: ширина Bк, м» введено «60;» — "
                                         "это не число")),
             qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("valid")));
    QVERIFY2(all.contains(QStringLiteral("В окне «Расчет необходимого количества утеплителя» "
                                         "«Длина кровли, м» — «100», а в данных объекта «72».")),
             qPrintable(all));
    QVERIFY2(
        all.contains(QStringLiteral("В окне «Расчет необходимого количества утеплителя» "
                                    "толщина утеплителя 60 мм, а расчет в окне "
                                    "«Теплотехнический расчет толщины плит ТАЛВИРОН» требует ") +
                     QString::fromStdString(required) + QStringLiteral(" мм")),
        qPrintable(all));
    QVERIFY(!all.contains(QStringLiteral("пароизоляции")));
    QVERIFY(!all.contains(QStringLiteral("мембраны")));

    // The summary marks the rows of the windows concerned, and no other.
    for (const SummaryRow& row : summaryRows(report)) {
      const bool concerned = row.label == "Объем плит утеплителя" || row.label == "Крепеж, всего" ||
                             row.label.rfind("Шаг крепления", 0) == 0;
      QVERIFY2(row.checks.empty() != concerned, row.label.c_str());
    }
    const auto rows = summaryRows(report);
    QCOMPARE(QString::fromStdString(rows[0].note),
             QStringLiteral("расчет не выполнен: в поле «Кровля: ширина Bк, м» введено «60;» — это "
                            "не число"));

    // As the page prints it: the block, numbered, and the mark beside the figure.
    RecordingPaintDevice device;
    const std::vector<Page> pages = layOutObjectReport(report, device);
    QString first = pageText(pages[0]);
    first.replace('\n', ' ');
    QVERIFY(first.contains(QStringLiteral("Проверки")));
    QVERIFY(first.contains(QStringLiteral("3. В окне «Расчет необходимого количества утеплителя» "
                                          "толщина утеплителя 60 мм")) ||
            first.contains(QStringLiteral("толщина утеплителя 60 мм")));
    QVERIFY(!first.contains(QStringLiteral("Расхождений нет.")));
    QVERIFY(first.contains(QStringLiteral("* см. «Проверки», п. ")));
    QVERIFY(!first.contains(QStringLiteral("is not a valid")));
  }

  // Nothing disagrees: the block says so, and no row is marked. The windows that differ from each
  // other where the object data is silent are named, both windows and both values.
  void aDocumentThatAgreesSaysSoAndWindowsThatDifferAreNamed() {
    gui::testing::GuiFixture fixture;
    const std::string required =
        computeObjectReport(projectOf({{"thermal", {{"OgrCombo", "1"}}}}), shippedData(), ",")
            .calculations.at(0)
            .summary.at(0)
            .value;
    const std::vector<std::pair<const char*, std::vector<UserAction>>> agreeing = {
        {"fastener",
         {{"RegionComboBox", "3"}, {"Edit4", "72"}, {"Edit2", "36"}, {"Membrana2ComboBox", "0"}}},
        {"membrane", {{"Edit4", "72"}, {"Edit2", "36"}, {"Edit5", "10"}}},
        {"thermal", {{"OgrCombo", "1"}}},
        {"insulation",
         {{"Edit6", required},
          {"Edit4", "72"},
          {"Edit2", "36"},
          {"Edit5", "10"},
          {"Edit7", "0,3"},
          {"Edit10", "1"},
          {"Edit11", "1,5"}}},
        {"vapour", {{"Edit6", required}, {"Edit4", "72"}, {"Edit2", "36"}, {"Edit5", "10"}}}};
    project::Project p = projectOf(agreeing);
    p.object.length = "72,0";  // the same figure written otherwise
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    QVERIFY2(documentChecks(report).empty(), qPrintable(joined(documentChecks(report))));
    for (const SummaryRow& row : summaryRows(report)) QVERIFY(row.checks.empty());
    RecordingPaintDevice device;
    QVERIFY(pageText(layOutObjectReport(report, device)[0])
                .contains(QStringLiteral("Расхождений нет.")));

    // The membrane window lays 1,5 m edge rolls where the fastener window's sheets are 1,0 m.
    auto differing = agreeing;
    differing[1].second.push_back({"Membrana2ComboBox", "1"});
    const std::vector<DocumentCheck> checks =
        documentChecks(computeObjectReport(projectOf(differing), shippedData(), ","));
    QCOMPARE(checks.size(), size_t{1});
    QCOMPARE(QString::fromStdString(checks[0].text),
             QStringLiteral("«Ширина мембраны в краевой зоне»: в окне «Расчет необходимого "
                            "количества крепежа KORVANT» — «1.0 м», в окне «Расчет необходимого "
                            "количества ПВХ мембраны ВЕРДАМИН» — «1.5 м»; в данных объекта не "
                            "задано."));
    QCOMPARE(checks[0].concerns.size(), size_t{2});
  }

  // Why a calculation stopped, in the client's words: each case names what the user can mend.
  void aFailureIsSaidInRussianNamingTheField_data() {
    QTest::addColumn<QString>("calculation");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("no number") << "membrane"
                               << "Edit9"
                               << "5 шт"
                               << "в поле «Зенитные фонари: Nф, шт.» введено «5 шт» — это не число";
    QTest::newRow("too large") << "fastener"
                               << "Edit6"
                               << "1E400"
                               << "в поле «Высота здания H, м» введено «1E400» — число слишком "
                                  "велико";
    QTest::newRow("a later field") << "vapour"
                                   << "Edit3"
                                   << "5%"
                                   << "в поле «Запас, %» введено «5%» — это не число";
    QTest::newRow("division by zero") << "vapour"
                                      << "Edit11"
                                      << "0"
                                      << "при расчете получено деление на ноль";
    QTest::newRow("a layer") << "thermal"
                             << "dEdit1"
                             << "2O0"
                             << "в поле «Слой 1: толщина, мм» введено «2O0» — это не число";
  }
  void aFailureIsSaidInRussianNamingTheField() {
    QFETCH(QString, calculation);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, said);
    gui::testing::GuiFixture fixture;
    std::vector<UserAction> actions{{field.toStdString(), text.toStdString()}};
    if (calculation == QLatin1String("thermal"))
      actions.insert(actions.begin(), {"MatCombo1", "1"});
    const std::string name = calculation.toStdString();
    const project::Project p = projectOf({{name.c_str(), actions}});
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    const ComputedCalculation& c = report.calculations.at(0);
    QVERIFY2(!c.computed(), c.report.empty() ? "" : c.report.back().c_str());
    QVERIFY2(QString::fromStdString(c.failure).startsWith(said), c.failure.c_str());
    QVERIFY(!QString::fromStdString(c.failure).contains(QStringLiteral("point")));
    // The calculation's page says the same.
    RecordingPaintDevice device;
    const std::vector<Page> pages = layOutObjectReport(report, device);
    QString all;
    for (const Page& page : pages) all += pageText(page);
    QVERIFY(all.contains(QStringLiteral("Расчет не выполнен: ") + said));
  }

  // The bill of materials: each row from its window's own result, the window named; boards and
  // packs only with a board size, rolls of each width where the zones' rolls differ.
  void theBillOfMaterialsCountsFromTheResults() {
    gui::testing::GuiFixture fixture;
    project::Project p = mixUpProject();  // central rolls 1,5 x 30 m, edge rolls 1 x 20 m
    for (auto& c : p.calculations)
      if (c.name == "insulation") c.edits.push_back({"Edit6", "100"});
    const ObjectReport bare = computeObjectReport(p, shippedData(), ",");
    auto materials = [](const ObjectReport& r) {
      QStringList rows;
      for (const BillRow& row : billOfMaterials(r))
        rows << QString::fromStdString(row.line.material + " | " + row.line.quantity + " " +
                                       row.line.unit + " | " + row.source);
      return rows;
    };
    const QStringList rows = materials(bare);
    const QString fastener = QStringLiteral("Расчет необходимого количества крепежа KORVANT");
    const QString membrane = QStringLiteral("Расчет необходимого количества ПВХ мембраны ВЕРДАМИН");
    const QString boards = QStringLiteral("Расчет необходимого количества утеплителя");
    const QString film = QStringLiteral("Расчет необходимого количества пароизоляции");
    const MembraneForm& m = formOf<MembraneForm>(bare, "membrane");
    const MembraneInput mi = m.readInput();
    const MembraneResult mr = ComputeMembrane(mi);
    const double edge = std::ceil((1 + 0.01 * mi.Zan) * (mr.Sper2 + mr.Qper2) / (1.0 * 20));
    const double central =
        std::ceil((mr.Q - (1 + 0.01 * mi.Zan) * (mr.Sper2 + mr.Qper2)) / (1.5 * 30));
    QVERIFY(edge != central);
    const double volume =
        std::ceil(ComputeInsulation(formOf<InsulationForm>(bare, "insulation").readInput()).Q);
    const QStringList expected{
        "Крепеж кровельной мембраны | 5671 шт. | " + fastener,
        "Армированная мембрана | 2379 м² | " + membrane,
        QStringLiteral("Рулоны армированной мембраны 1,5 × 30 м | %1 шт. | ").arg(central) +
            membrane,
        QStringLiteral("Рулоны армированной мембраны 1 × 20 м | %1 шт. | ").arg(edge) + membrane,
        QStringLiteral("Неармированная мембрана | 48 м² | ") + membrane,
        QStringLiteral("Плиты утеплителя толщиной 100 мм | %1 м³ | ").arg(volume) + boards,
        "Пароизоляционная пленка | 5306 м² | " + film,
        QStringLiteral("Рулоны пароизоляции 3 × 40 м | %1 шт. | ").arg(std::ceil(5306 / 120.0)) +
            film};
    QCOMPARE(rows, expected);

    // With a board size (1200 x 600, 8 a pack): the boards and the packs, from the volume shown.
    p.object.boardLength = "1200";
    p.object.boardWidth = "600";
    p.object.boardsPerPack = "8";
    const QStringList withBoards = materials(computeObjectReport(p, shippedData(), ","));
    const double count = std::ceil(volume / (1.2 * 0.6 * 0.1));
    QVERIFY(count != std::ceil(count / 8) * 8);  // packs not a whole number of boards
    QCOMPARE(
        withBoards.mid(6, 2),
        (QStringList{
            QStringLiteral("Плиты 1200 × 600 × 100 мм | %1 шт. | ").arg(count) + boards,
            QStringLiteral("Упаковки по 8 плит | %1 шт. | ").arg(std::ceil(count / 8)) + boards}));

    // The page: its title, and each row with its window.
    RecordingPaintDevice device;
    const std::vector<Page> pages = layOutObjectReport(bare, device);
    // After page 1, however many pages its checks take.
    auto bill = std::find_if(pages.begin(), pages.end(), [](const Page& page) {
      return pageText(page).startsWith(QStringLiteral("Спецификация материалов\n"));
    });
    QVERIFY(bill != pages.end() && bill != pages.begin());
    QVERIFY(pageText(*(bill - 1)).contains(QStringLiteral("Проверил")));
    const QString page = pageText(*bill);
    QVERIFY2(
        page.contains(QStringLiteral("Армированная мембрана\n2\n2379\nм²\nРасчет необходимого")),
        qPrintable(page));
  }

  // Every surface and interface of the section carries its temperature, written with the minus
  // sign, and the thermal page goes on with the checks an engineer makes (R₀ against Rтр, τв).
  void theSectionLabelsEveryInterfaceAndThePageChecksTheResult() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(exampleProject(), shippedData(), ",");
    const ThermalInput input = formOf<ThermalForm>(report, "thermal").readInput();
    const ThermalResult result = ComputeThermal(input);
    RecordingPaintDevice device;
    paintMm(device, [&](QPainter& p) { drawConstructionSection(p, kFrame, input, result, ","); });
    expectInside(device, kFrame);
    QString painted;
    for (const auto& text : device.texts) painted += text.text + '|';
    const TemperatureProfile profile = temperatureProfile(input, result);
    QCOMPARE(profile.boundaries.size(), size_t{6});  // air, 2 layers and the boards, air
    bool belowZero = false;
    for (size_t i = 1; i + 1 < profile.boundaries.size(); ++i) {
      const double t = std::round(profile.boundaries[i] * 10) / 10;
      belowZero = belowZero || t < 0;
      const QString shown =
          QString::number(std::abs(t), 'f', t == std::round(t) ? 0 : 1).replace('.', ',');
      const QString label = (t < 0 ? QStringLiteral("−") : QString()) + shown;
      QVERIFY2(painted.contains(label + QStringLiteral(" °С")),
               qPrintable(label + " in " + painted));
    }
    QVERIFY(belowZero);
    for (const auto& text : device.texts)  // a temperature never with the hyphen for a minus
      QVERIFY2(!text.text.contains(QStringLiteral("°С")) || !text.text.contains('-'),
               qPrintable(text.text));

    // The example's warehouse is industrial: its humidity is the user's to give.
    project::Project humid = exampleProject();
    humid.object.insideHumidity = "60";
    const ObjectReport checked = computeObjectReport(humid, shippedData(), ",");
    RecordingPaintDevice pagesDevice;
    QString all;
    for (const Page& page : layOutObjectReport(checked, pagesDevice)) all += pageText(page);
    all.replace('\n', ' ');
    QVERIFY(all.contains(QStringLiteral("ПРОВЕРКА ТЕПЛОЗАЩИТЫ КОНСТРУКЦИИ С УТЕПЛИТЕЛЕМ")));
    QVERIFY2(all.contains(QStringLiteral("R₀ ≥ Rтр: требование выполнено.")),
             qPrintable(all.mid(all.indexOf(QStringLiteral("ПРОВЕРКА ТЕПЛО")), 1500)));
    QVERIFY(all.contains(QStringLiteral("(м²·°С)/Вт")));
    QVERIFY(all.contains(QStringLiteral("Температура внутренней поверхности τв")));
    QVERIFY(all.contains(QStringLiteral("φв = 60 % — задана пользователем")));
  }

  void pagesHoldEveryReportLineWholeWithHeaderAndFooter() {
    gui::testing::GuiFixture fixture;
    project::Project p = exampleProject();
    // A material's name far wider than the page: its report line is wrapped, not cut.
    project::SavedCalculation* thermal = p.find("thermal");
    for (auto& [name, pick] : thermal->picks)
      if (name == "MatCombo3") pick = {1, "Пользовательский"};
    const QString longName = QStringLiteral("Очень длинное название слоя ").repeated(12).trimmed();
    thermal->edits.push_back({"NameEdit3", longName.toStdString()});
    thermal->edits.push_back({"lamEdit3", "0,5"});
    thermal->edits.push_back({"dEdit3", "10"});
    // The moisture check asks for the typed layer's μ: given, so that its page is there too.
    for (auto& [name, text] : p.find("moisture")->edits)
      if (name == "MuEdit3") text = "0,1";
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    QVERIFY2(report.find("moisture")->computed(), report.find("moisture")->failure.c_str());
    RecordingPaintDevice device;
    const std::vector<Page> pages = layOutObjectReport(report, device);
    QVERIFY(pages.size() >= 7);
    QString all;  // the body's rows in order, one line each
    for (size_t n = 0; n < pages.size(); ++n) {
      const Page& page = pages[n];
      QStringList texts;
      for (const TextRun& run : page.texts) {
        texts << run.text;
        QVERIFY(run.topLeft.x() >= kMarginLeft - 1e-9);
        QVERIFY2(run.topLeft.x() + run.width <= kPageWidth - kMarginRight + 1e-6,
                 qPrintable(run.text));
        QVERIFY(run.topLeft.y() >= 5 && run.topLeft.y() < kPageHeight - 8);
        if (run.topLeft.y() >= kBodyTop && run.topLeft.y() < kBodyBottom) all += run.text + '\n';
      }
      QVERIFY(texts.contains(QStringLiteral("Стр. %1 из %2").arg(n + 1).arg(pages.size())));
      QVERIFY(texts.contains(QStringLiteral("Склад в Казани")));
      QVERIFY(texts.contains(QStringLiteral("12.12.2026")));
      for (const Figure& f : page.figures) QVERIFY(f.frame.bottom() <= kBodyBottom + 1e-9);
    }
    // Every report line, in order: whole on one row, or on rows that join back.
    qsizetype from = 0;
    for (const auto& c : report.calculations)
      for (const std::string& line : c.report) {
        const QString text = QString::fromStdString(line);
        const qsizetype at = all.indexOf(text + '\n', from);
        if (at >= 0) {
          from = at + text.size();
          continue;
        }
        // Wrapped: the long name, and the moisture check's lines that are longer than any row.
        QVERIFY2(text.contains(longName) || c.name == "moisture", qPrintable(text));
        QString joined = all.mid(from);
        joined.replace('\n', ' ');
        QVERIFY(joined.simplified().contains(text.simplified()));
      }
    // The three drawings, each after its report.
    std::map<FigureKind, int> figures;
    for (const Page& page : pages)
      for (const Figure& f : page.figures) ++figures[f.kind];
    QCOMPARE(figures, (std::map<FigureKind, int>{{FigureKind::ZonePlan, 1},
                                                 {FigureKind::Section, 1},
                                                 {FigureKind::VapourSection, 1}}));
  }

  // The document computes the moisture check as the program does (the report the example was
  // saved with), gives it a page with its section and summary rows; a project without it has
  // neither, and its summary reads as before.
  void theMoistureCheckHasItsPageExactlyWhenTheProjectHasIt() {
    gui::testing::GuiFixture fixture;
    const project::Project example = exampleProject();
    const ObjectReport with = computeObjectReport(example, shippedData(), ",");
    const ComputedCalculation* moisture = with.find("moisture");
    QVERIFY(moisture);
    QVERIFY2(moisture->computed(), moisture->failure.c_str());
    QCOMPARE(moisture->report, example.find("moisture")->report);
    const ObjectReport without = computeObjectReport(withoutMoisture(example), shippedData(), ",");
    QVERIFY(!without.find("moisture"));

    auto moistureRows = [](const ObjectReport& r) {
      QStringList rows;
      for (const SummaryRow& row : summaryRows(r))
        if (row.label.starts_with("Влагозащита"))
          rows << QString::fromStdString(row.value + " " + row.unit);
      return rows;
    };
    // Its figures as its report line states them: "Rп,в ≥ max(Rп1тр, Rп2тр) = 10,6".
    const ReportLines& own = moisture->report;
    QVERIFY(std::find(own.begin(), own.end(),
                      "Rп,в ≥ max(Rп1тр, Rп2тр) = 10,6: требование выполнено.") != own.end());
    QCOMPARE(moistureRows(with),
             (QStringList{QStringLiteral("15,34 м²·ч·Па/мг"), QStringLiteral("10,6 м²·ч·Па/мг")}));
    QCOMPARE(moistureRows(without), QStringList{});
    QCOMPARE(summaryRows(without).size(), summaryRows(with).size() - 2);

    auto sections = [](const ObjectReport& r) {
      RecordingPaintDevice device;
      int count = 0;
      for (const Page& page : layOutObjectReport(r, device))
        for (const Figure& f : page.figures) count += f.kind == FigureKind::VapourSection;
      return count;
    };
    QCOMPARE(sections(with), 1);
    QCOMPARE(sections(without), 0);
    QVERIFY(documentText(with).contains(QStringLiteral("ВЫВОД")));
    QVERIFY(!documentText(without).contains(QStringLiteral("ПРОВЕРКА ЗАЩИТЫ ОТ ПЕРЕУВЛАЖНЕНИЯ")));
  }

  // The section's two lines are the check's own e(x) and E(t(x)): they run from eв at the
  // inner surface to eн,отр at the outer one, and e(x) lies above E(t(x)) exactly inside the
  // zones the drawing shades; the plane sits where the check puts it.
  void theVapourSectionDrawsTheChecksLines_data() {
    QTest::addColumn<QString>("membraneSd");
    QTest::addColumn<bool>("crossing");
    QTest::newRow("membrane Sd 15 m: a zone") << QStringLiteral("15") << true;
    QTest::newRow("membrane Sd 0,5 m: none") << QStringLiteral("0,5") << false;
  }
  void theVapourSectionDrawsTheChecksLines() {
    QFETCH(QString, membraneSd);
    QFETCH(bool, crossing);
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(
        exampleWith("MembraneEdit", membraneSd.toStdString()), shippedData(), ",");
    const auto [input, result] = moistureOf(report);
    QCOMPARE(result.zones.empty(), !crossing);
    const VapourSectionModel m = vapourSectionModel(kMoistureFrame, input, result, ",");
    QVERIFY(m.drawable);

    // To scale: the slab of 220 mm against the screed of 40 mm; the films as lines.
    QCOMPARE(m.bands.size(), input.layers.size());
    QVERIFY(std::abs(m.bands[0].rect.height() / m.bands[1].rect.height() - 220.0 / 40) < 1e-9);
    for (const VapourSectionBand& b : m.bands) QCOMPARE(b.film, b.rect.height() == 0);

    QCOMPARE(m.pressure.size(), qsizetype(result.profile.size()));
    QCOMPARE(m.saturation.size(), m.pressure.size());
    const double tolerance = 1e-9;
    QVERIFY(std::abs(m.pressure.front().x() - m.xOf(result.insidePressure)) < tolerance);
    QVERIFY(std::abs(m.pressure.back().x() - m.xOf(result.coldPeriodPressure)) < tolerance);
    QVERIFY(std::abs(m.pressure.front().y() - m.layersBottom) < tolerance);
    QVERIFY(std::abs(m.pressure.back().y() - m.layersTop) < tolerance);
    for (qsizetype i = 0; i < m.pressure.size(); ++i) {
      QCOMPARE(m.pressure[i].y(), m.saturation[i].y());
      QVERIFY(m.pressure[i].x() <= m.ticks.back().first &&
              m.saturation[i].x() <= m.ticks.back().first);
      if (m.pressure[i].x() <= m.saturation[i].x() + 1e-6) continue;
      bool shaded = false;
      for (const QRectF& z : m.zones)
        shaded = shaded ||
                 (m.pressure[i].y() >= z.top() - 1e-6 && m.pressure[i].y() <= z.bottom() + 1e-6);
      QVERIFY2(shaded,
               qPrintable(QStringLiteral("e > E unshaded at %1 mm").arg(m.pressure[i].y())));
    }
    QCOMPARE(m.zones.size(), result.zones.size());
    // The example's plane lies on the joint of the boards and the membrane (the outermost film).
    QCOMPARE(m.planeY, m.bands.back().rect.top());
    QCOMPARE(m.planeY, m.yOf(result.plane.depth));

    QVERIFY(
        m.notes.at(0).contains(QStringLiteral("месяцы с отрицательной средней температурой "
                                              "(I, II, III, XI, XII): tн,отр = −7,6 °С")));
    RecordingPaintDevice device;
    paintMm(device, [&](QPainter& p) { drawVapourSection(p, kMoistureFrame, m); });
    expectInside(device, kMoistureFrame);
    QCOMPARE(device.polylines.size(), size_t{2});
    QCOMPARE(device.hasText(QStringLiteral("Зона возможной конденсации")), crossing);
    QCOMPARE(device.hasText(QStringLiteral("Зоны возможной конденсации нет")), !crossing);
    QVERIFY(device.hasText(QStringLiteral("Плоскость максимального увлажнения")));
  }

  // The thermal page states the three checks of thermal protection, the third as the moisture
  // check found it, in words that never contradict its section; a failed verdict is a finding
  // on page 1 that marks the check's summary rows.
  void theThermalPageStatesTheThreeChecks_data() {
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("stated");
    QTest::addColumn<bool>("finding");
    QTest::newRow("holds, a zone")
        << "example"
        << "3. Защита от переувлажнения (СП 50.13330.2012, раздел 8): Rп,в = 15,34 ≥ "
           "max(Rп1тр, Rп2тр) = 10,6 м²·ч·Па/мг: требование выполнено. Зона возможной "
           "конденсации — от 308,6 до 340 мм от внутренней поверхности: там при tн,отр e(x) "
           "выше E(t(x)) и пар может конденсироваться, но влага не накапливается из года в год, "
           "а ее накопление за период с отрицательными температурами остается в пределах, "
           "допустимых нормой (Δwср)."
        << false;
    QTest::newRow("holds, no zone")
        << "thin membrane"
        << "требование выполнено. При tн,отр давление пара e(x) нигде не превышает давления "
           "насыщения E(t(x)): зоны возможной конденсации нет."
        << false;
    QTest::newRow("fails without a vapour barrier")
        << "no barrier"
        << "Rп,в = 8,04 < max(Rп1тр, Rп2тр) = 10,6 м²·ч·Па/мг: требование не выполнено; "
           "недостает 2,56 м²·ч·Па/мг — нужна пароизоляция с большим сопротивлением "
           "паропроницанию. Зона возможной конденсации — от 302 до 340 мм от внутренней "
           "поверхности: там при tн,отр e(x) выше E(t(x)) и пар может конденсироваться; "
           "накопление влаги в плоскости максимального увлажнения больше допустимого."
        << true;
    QTest::newRow("stopped: the boards' μ left out")
        << "no board permeability"
        << "3. Защита от переувлажнения (СП 50.13330.2012, раздел 8): проверка не выполнена — Не "
           "задана паропроницаемость μ: слой 4 «утеплитель (тип Н2 или Н1)». Укажите ее, "
           "мг/(м·ч·Па), по документации на материал; программа ее не подставляет. Исправьте "
           "данные в окне «Влагозащита покрытия» (меню «Проект»)."
        << true;
    QTest::newRow("not made")
        << "without"
        << "3. Защита от переувлажнения (СП 50.13330.2012, раздел 8): проверка не выполнена — в "
           "проекте ее нет. Чтобы ее выполнить, откройте меню «Проект» → «Влагозащита "
           "покрытия», задайте пароизоляцию и кровельную мембрану, нажмите «Расчет» и сохраните "
           "проект."
        << false;
  }
  void theThermalPageStatesTheThreeChecks() {
    QFETCH(QString, variant);
    QFETCH(QString, stated);
    QFETCH(bool, finding);
    gui::testing::GuiFixture fixture;
    project::Project p = exampleProject();
    if (variant == QLatin1String("thin membrane")) p = exampleWith("MembraneEdit", "0,5");
    if (variant == QLatin1String("no barrier")) p = exampleWith("BarrierCombo", "нет", 0);
    if (variant == QLatin1String("no board permeability")) p = exampleWith("MuEdit6", "");
    if (variant == QLatin1String("without")) p = withoutMoisture(p);
    p.object.insideHumidity = "50";
    const ObjectReport report = computeObjectReport(p, shippedData(), ",");
    const QString all = documentText(report);
    const qsizetype three = all.indexOf(QStringLiteral("ТРИ ПРОВЕРКИ ТЕПЛОЗАЩИТЫ ПОКРЫТИЯ"));
    QVERIFY(three > 0);
    const QString block = all.mid(three, all.indexOf(QStringLiteral("Стр."), three) - three);
    QVERIFY2(block.contains(QStringLiteral("1. Сопротивление теплопередаче (п. 5.2): R₀ ≥ Rтр — "
                                           "требование выполнено.")),
             qPrintable(block));
    QVERIFY2(block.contains(QStringLiteral("2. Температура внутренней поверхности (п. 5.7): τв ≥ "
                                           "tр — конденсации на внутренней поверхности нет.")),
             qPrintable(block));
    QVERIFY2(block.contains(stated), qPrintable(block));

    // Page 1 names a verdict that fails, or a check that stopped, each in one sentence.
    const std::vector<DocumentCheck> checks = documentChecks(report);
    const auto unmet = std::find_if(checks.begin(), checks.end(), [](const DocumentCheck& c) {
      return c.text.starts_with(
                 "В окне «Влагозащита покрытия»: защита покрытия от "
                 "переувлажнения не обеспечена — Rп,в = 8,04 < ") ||
             c.text ==
                 "Расчет в окне «Влагозащита покрытия» не выполнен: Не задана паропроницаемость "
                 "μ: слой 4 «утеплитель (тип Н2 или Н1)». Укажите ее, мг/(м·ч·Па), по "
                 "документации на материал; программа ее не подставляет. Его показатели в "
                 "сводке не приведены.";
    });
    QCOMPARE(unmet != checks.end(), finding);
    for (const SummaryRow& row : summaryRows(report))
      if (row.label.starts_with("Влагозащита")) QCOMPARE(!row.checks.empty(), finding);
  }

  void pdfCarriesItsMetadataAndIsWrittenWholeOrNotAtAll() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(exampleProject(), shippedData(), ",");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("отчет.pdf"));
    QCOMPARE(QString::fromStdString(exportObjectReportPdf(report, file.toStdString())), QString());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    QVERIFY(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    for (const char* field : {"Title: +Склад в Казани", "Author: +Иванов И. И.",
                              "Subject: +Отчет по объекту", "Creator: +roofcalc"})
      QVERIFY2(out.contains(QRegularExpression(QString::fromUtf8(field))), qPrintable(out));
    const gui::testing::PdfText text = gui::testing::readPdfText(file);
    QVERIFY(text.error.isEmpty());
    QVERIFY(text.pages.size() >= 6);
    QString words;
    for (const auto& w : text.words) words += w.text + ' ';
    QVERIFY(words.contains(QStringLiteral("Стр. 1 из %1").arg(text.pages.size())));
    QVERIFY(words.contains(QStringLiteral("М 1:")));

    // A folder that does not exist: a message naming the file, and nothing left behind.
    const QString missing = dir.filePath(QStringLiteral("нет/отчет.pdf"));
    const std::string problem = exportObjectReportPdf(report, missing.toStdString());
    QVERIFY(QString::fromStdString(problem).contains(missing));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("отчет.pdf")});
  }

  // "Сохранить PDF…" sits on the preview's toolbar beside Qt's own buttons; a preview built
  // without a toolbar gets one for it under its pages instead of losing it.
  void savePdfHasAPlaceInEveryPreview() {
    gui::testing::GuiFixture fixture;
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    auto* save = new QAction(QStringLiteral("Сохранить PDF…"), &preview);
    addToPreviewToolbar(preview, save);
    const QList<QToolBar*> bars = preview.findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 1);
    QVERIFY(bars.front()->actions().contains(save));
    QVERIFY(bars.front()->actions().size() > 2);  // Qt's own buttons, which a Qt update may move

    QDialog bare;
    auto* layout = new QVBoxLayout(&bare);
    layout->addWidget(new QLabel(QStringLiteral("страницы")));
    auto* fallback = new QAction(QStringLiteral("Сохранить PDF…"), &bare);
    addToPreviewToolbar(bare, fallback);
    auto* bar = bare.findChild<QToolBar*>();
    QVERIFY(bar);
    QVERIFY(bar->actions().contains(fallback));
    QCOMPARE(layout->indexOf(bar), 1);
    bare.show();
    QVERIFY(bar->isVisible());
  }

  // The author and subject are a step after Qt's writer: should it fail, the document is still
  // made, with the title and creator Qt's writer gave it; and the failing step leaves the bytes
  // as they were, whatever part of the file's end it could not read.
  void aPdfWhoseInfoCannotBeAddedIsMadeWithoutIt() {
    gui::testing::GuiFixture fixture;
    const ObjectReport report = computeObjectReport(exampleProject(), shippedData(), ",");
    const QByteArray pdf =
        objectReportPdf(report, [](QByteArray&, const PdfInfo&) { return false; });
    QVERIFY(pdf.startsWith("%PDF-"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("без автора.pdf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    QVERIFY(info.waitForFinished(20000));
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Title: +Склад в Казани"))),
             qPrintable(said));
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Creator: +roofcalc"))),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("Author:")), qPrintable(said));
    QVERIFY(gui::testing::readPdfText(file).pages.size() >= 6);

    const PdfInfo metadata = pdfInfoOf(report);
    const std::pair<const char*, QByteArray> unreadable[] = {
        {"no trailer", QByteArray(pdf).replace("trailer", "trailor")},
        {"no catalogue", QByteArray(pdf).replace("/Root", "/Rout")},
        {"no size", QByteArray(pdf).replace("/Size", "/Sise")},
        {"no start of the table", pdf.left(pdf.lastIndexOf("startxref"))},
    };
    for (const auto& [what, bytes] : unreadable) {
      QByteArray copy = bytes;
      QVERIFY2(!setPdfInfo(copy, metadata), what);
      QVERIFY2(copy == bytes, what);
    }
    QByteArray whole = pdf;
    QVERIFY(setPdfInfo(whole, metadata));
    QVERIFY(whole.startsWith(pdf) && whole.size() > pdf.size());
  }
};

QTEST_MAIN(ObjectReportTest)
#include "object_report_test.moc"
