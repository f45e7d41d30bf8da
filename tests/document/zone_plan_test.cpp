// The fastener zone plan against a recording painter, read as numbers: the legend's zones add up
// to the roof and its count is the report's, the edge strip's dimension, the scale bar, and the
// edge sheets laid along their own edge.

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

#include "calc/fastener.h"
#include "document/drawing_parts.h"
#include "document/zone_plan_drawing.h"
#include "support/recording_painter.h"

using namespace roofcalc;
using namespace roofcalc::document;
using roofcalc::testing::RecordingPaintDevice;

namespace {

const QRectF kFrame(20, 40, 175, 135);  // as on the document's page

struct Roof {
  double length, width, slope;
  double central, edge;  // sheet widths
};

// Region V on 12 m of terrain A: the edge spacing is computed (36 cm), the central one held at
// 50 cm, so the two zones' spacings and rates differ.
struct Figures {
  FastenerInput input;
  FastenerResult result;
};

Figures fastenerOf(const Roof& roof) {
  FastenerInput in;
  in.F = 60;
  in.t = 1.2;
  in.bc = roof.central;
  in.be = roof.edge;
  in.regionValue = 0.06f;
  in.A = roof.length;
  in.B = roof.width;
  in.phi = roof.slope;
  in.H = 12;
  in.Z = 5;
  return {in, ComputeFastener(in)};
}

std::unique_ptr<RecordingPaintDevice> plan(const Figures& f, const std::string& separator = ",") {
  auto device = std::make_unique<RecordingPaintDevice>();
  QPainter painter(device.get());
  painter.scale(RecordingPaintDevice::kPixelsPerMm, RecordingPaintDevice::kPixelsPerMm);
  drawFastenerZonePlan(painter, kFrame, f.input, f.result, separator);
  return device;
}

// The texts of one line joined in order: Qt hands a line over in pieces of one script each.
QStringList lines(const RecordingPaintDevice& device) {
  std::map<long, std::vector<const testing::PaintedText*>> byBaseline;
  for (const auto& t : device.texts)
    if (t.angle == 0) byBaseline[std::lround(t.baseline.y() * 100)].push_back(&t);
  QStringList joined;
  for (auto& [y, pieces] : byBaseline) {
    std::sort(pieces.begin(), pieces.end(),
              [](auto* a, auto* b) { return a->baseline.x() < b->baseline.x(); });
    QString line;
    for (const auto* p : pieces) line += p->text;
    joined << line;
  }
  return joined;
}

const QString kNumber = QStringLiteral("([0-9]+(?:,[0-9]+)?)");

// The numbers, as written, of the one line that matches `pattern` (%1 standing for a number).
// Where no line or two match, it says so and gives empty texts, which no figure equals.
QStringList numbersOf(const QStringList& lines, const QString& pattern) {
  const QRegularExpression re(QString(pattern).replace(QStringLiteral("%1"), kNumber));
  QStringList found;
  int matches = 0;
  for (const QString& line : lines)
    if (const auto m = re.match(line); m.hasMatch()) {
      ++matches;
      found = m.capturedTexts().mid(1);
    }
  if (matches == 1) return found;
  qWarning("%d lines match %s in:\n%s", matches, qPrintable(pattern), qPrintable(lines.join('\n')));
  return QStringList(re.captureCount(), QString());
}

long long hundredths(const QString& written) {
  return std::llround(QString(written).replace(',', '.').toDouble() * 100);
}

double scaleOf(const RecordingPaintDevice& device) {
  for (const auto& t : device.texts)
    if (t.text.startsWith(QStringLiteral("М 1:"))) return t.text.mid(4).toDouble();
  qFatal("no scale");
}

// The roof's outline on paper: the edge zone's tinted strips together.
QRectF roofOf(const RecordingPaintDevice& device) {
  QRectF roof;
  for (const auto& r : device.rects)
    if (r.fill == kEdgeZoneTint && r.rect.left() > kFrame.left() + 8) roof |= r.rect;
  return roof;
}

bool near(double a, double b, double tolerance = 1e-6) {
  return std::abs(a - b) <= tolerance;
}

}  // namespace

Q_DECLARE_METATYPE(Roof)

class ZonePlanTest : public QObject {
  Q_OBJECT

 private slots:
  void legendAddsUpToTheRoofAndCountsAsTheReport_data() {
    QTest::addColumn<Roof>("roof");
    // Sides that no sheet width divides, a slope that makes the length on it differ from the
    // plan's, and a roof too narrow for a central zone.
    QTest::newRow("47,3 x 20,7 m, 3°") << Roof{47.3, 20.7, 3, 1.5, 1.0};
    QTest::newRow("72 x 36 m, flat") << Roof{72, 36, 0, 2.0, 1.5};
    QTest::newRow("30 x 2,6 m, all edge") << Roof{30, 2.6, 2, 2.0, 1.0};
  }
  void legendAddsUpToTheRoofAndCountsAsTheReport() {
    QFETCH(Roof, roof);
    const Figures f = fastenerOf(roof);
    const QStringList legend = lines(*plan(f));
    QStringList report;
    for (const std::string& line : FastenerReportLines(f.input, f.result, ","))
      report << QString::fromStdString(line);

    // The zones drawn, on the slope as the calculation measures the roof, add up to its Sk.
    const QString central =
        numbersOf(legend, QStringLiteral("^Центральная зона: .*площадь %1 м²$"))[0];
    const QString edge = numbersOf(legend, QStringLiteral("^Краевая зона .*площадь %1 м²$"))[0];
    const QStringList sum =
        numbersOf(legend, QStringLiteral("^Вместе %1 \\+ %1 = %1 м², вся площадь кровли"));
    QCOMPARE(sum[0], central);
    QCOMPARE(sum[1], edge);
    const QString sk =
        numbersOf(report, QStringLiteral("^Площадь кровли в центральной зоне, Sk - %1 м2$"))[0];
    QCOMPARE(sum[2], sk);
    QCOMPARE(hundredths(central) + hundredths(edge), hundredths(sk));
    const double onSlope = roof.length / std::cos(roof.slope * M_PI / 180);
    const double centralArea = std::max(0.0, onSlope - 3) * std::max(0.0, roof.width - 3);
    QVERIFY2(std::abs(hundredths(central) - centralArea * 100) <= 0.51, qPrintable(central));
    QVERIFY2(std::abs(hundredths(edge) - (onSlope * roof.width - centralArea) * 100) <= 1.01,
             qPrintable(edge));

    // How the count takes them: the report's Sk and Sp, rates and spacings, and its total.
    QCOMPARE(numbersOf(legend, QStringLiteral("всю кровлю, Sk = %1 м²"))[0], sk);
    QCOMPARE(
        numbersOf(legend, QStringLiteral("краевую полосу, Sp = %1 м²"))[0],
        numbersOf(report, QStringLiteral(
                              "^Площадь кровли в краевой \\(парапетной\\) зоне, Sp - %1 м2$"))[0]);
    QCOMPARE(
        numbersOf(legend,
                  QStringLiteral("^Центральная зона: .*шаг крепления %1 см, %1 шт\\./м² \\(G1\\)")),
        numbersOf(report, QStringLiteral("^шаг крепления в центральной зоне - %1 cм$")) +
            numbersOf(report,
                      QStringLiteral(
                          "^Количество крепежа на 1 кв\\. м в центральной зоне, G1 - %1 шт\\.$")));
    QCOMPARE(numbersOf(legend,
                       QStringLiteral("^Краевая зона .*шаг крепления %1 см, %1 шт\\./м² \\(G2\\)")),
             numbersOf(report, QStringLiteral("^шаг крепления в краевой зоне - %1 cм$")) +
                 numbersOf(report,
                           QStringLiteral(
                               "^Количество крепежа на 1 кв\\. м в краевой зоне, G2 - %1 шт\\.$")));
    QCOMPARE(
        numbersOf(
            legend,
            QStringLiteral(
                "^Всего крепежа с запасом 5 %: \\(G1 · Sk \\+ G2 · Sp\\) · 1,05 = %1 шт\\.$"))[0],
        numbersOf(report, QStringLiteral("^Потребуется всего крепежа - %1 шт\\.$"))[0]);
  }

  // The dimension spans the strip of a long side, 1,5 m at the plan's scale, and says so in
  // the locale's numbers; on a roof narrower than two strips there is no such strip to measure.
  void edgeStripHasItsDimension() {
    for (const char* separator : {",", "."}) {
      const auto deviceOwned = plan(fastenerOf({72, 36, 1.5, 2.0, 1.5}), separator);
      const RecordingPaintDevice& device = *deviceOwned;
      const QString text = QLatin1String("1") + QLatin1String(separator) + QStringLiteral("5 м");
      const auto label = std::find_if(device.texts.begin(), device.texts.end(),
                                      [&](const auto& t) { return t.text == text; });
      QVERIFY2(label != device.texts.end(), separator);
      const QRectF roof = roofOf(device);
      QVERIFY(label->box.left() > roof.right());
      // Its two extension lines, between the outline and the text.
      std::vector<double> ends;
      for (const QLineF& l : device.lines)
        if (near(l.y1(), l.y2()) && std::min(l.x1(), l.x2()) > roof.right() &&
            std::max(l.x1(), l.x2()) < label->box.left())
          ends.push_back(l.y1());
      QCOMPARE(ends.size(), size_t{2});
      QVERIFY(near(std::min(ends[0], ends[1]), roof.top()));
      QVERIFY(near(std::abs(ends[1] - ends[0]), 1.5 * 1000 / scaleOf(device)));
    }
    const auto narrowOwned = plan(fastenerOf({30, 2.6, 0, 2.0, 1.0}));
    const RecordingPaintDevice& narrow = *narrowOwned;
    for (const auto& t : narrow.texts) QVERIFY(t.text != QStringLiteral("1,5 м"));
  }

  // The bar is as long on paper as the metres it is labelled with are at the stated scale, and
  // each figure stands over its own tick; the scales differ from what the plan needed, so a bar
  // drawn at that would show.
  void scaleBarMatchesTheScale_data() {
    QTest::addColumn<Roof>("roof");
    QTest::addColumn<double>("scale");
    QTest::newRow("72 x 36 m") << Roof{72, 36, 0, 2.0, 1.5} << 500.0;
    QTest::newRow("47,3 x 20,7 m") << Roof{47.3, 20.7, 3, 1.5, 1.0} << 400.0;
    QTest::newRow("500 x 10 m") << Roof{500, 10, 0, 2.0, 1.0} << 4000.0;
    QTest::newRow("1,3 x 0,7 m") << Roof{1.3, 0.7, 0, 2.0, 1.0} << 10.0;
  }
  void scaleBarMatchesTheScale() {
    QFETCH(Roof, roof);
    QFETCH(double, scale);
    const auto deviceOwned = plan(fastenerOf(roof));
    const RecordingPaintDevice& device = *deviceOwned;
    QCOMPARE(scaleOf(device), scale);
    std::vector<QRectF> segments;
    for (const auto& r : device.rects)
      if (r.fill == QColor(Qt::black) || r.fill == QColor(Qt::white)) segments.push_back(r.rect);
    QVERIFY(segments.size() >= 2);
    std::sort(segments.begin(), segments.end(),
              [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (size_t i = 1; i < segments.size(); ++i) {
      QVERIFY(near(segments[i].left(), segments[i - 1].right()));
      QVERIFY(near(segments[i].width(), segments[0].width()));
    }
    const double left = segments.front().left(), right = segments.back().right();
    QVERIFY2(right - left > 16 && right - left <= 40, qPrintable(QString::number(right - left)));
    // The figures over the bar: each one's middle over the tick of its metres, the last with
    // the unit after it.
    const double mmPerMetre = 1000 / scale;
    double labelled = -1;
    for (const auto& t : device.texts) {
      if (t.box.bottom() > segments[0].top() + 0.01 || t.box.top() < segments[0].top() - 5)
        continue;
      QString figure = t.text;
      const bool last = figure.endsWith(QStringLiteral(" м"));
      if (last) figure.chop(2);
      const double metres = figure.replace(',', '.').toDouble();
      const double tick = left + metres * mmPerMetre;
      if (last) {
        QVERIFY2(t.box.left() < tick && tick < t.box.right(), qPrintable(t.text));
        labelled = metres;
      } else {
        QVERIFY2(near(t.box.center().x(), tick, 0.01), qPrintable(t.text));
      }
    }
    QVERIFY(labelled > 0);
    QVERIFY(near(right - left, labelled * mmPerMetre));
  }

  // Both calculations count the edge zone as a strip along the perimeter: on the long sides its
  // seams run along the length, at the ends across it, each one sheet width from the outer edge.
  void edgeSheetsRunAlongTheirEdge() {
    const Roof roof{47.3, 20.7, 0, 1.5, 1.0};
    const auto deviceOwned = plan(fastenerOf(roof));
    const RecordingPaintDevice& device = *deviceOwned;
    const double mm = 1000 / scaleOf(device);
    const QRectF outline = roofOf(device);
    QVERIFY(near(outline.width(), roof.length * mm) && near(outline.height(), roof.width * mm));
    const double strip = 1.5 * mm, sheet = roof.edge * mm;
    const QRectF ends[] = {
        QRectF(outline.left(), outline.top() + strip, strip, outline.height() - 2 * strip),
        QRectF(outline.right() - strip, outline.top() + strip, strip,
               outline.height() - 2 * strip)};
    const QRectF sides[] = {
        QRectF(outline.left(), outline.top(), outline.width(), strip),
        QRectF(outline.left(), outline.bottom() - strip, outline.width(), strip)};
    auto within = [](const QLineF& l, const QRectF& r) {
      return std::min(l.x1(), l.x2()) >= r.left() - 1e-6 &&
             std::max(l.x1(), l.x2()) <= r.right() + 1e-6 &&
             std::min(l.y1(), l.y2()) >= r.top() - 1e-6 &&
             std::max(l.y1(), l.y2()) <= r.bottom() + 1e-6;
    };
    for (int end = 0; end < 2; ++end) {
      const QRectF& r = ends[end];
      const double seamX = end == 0 ? r.left() + sheet : r.right() - sheet;
      int seams = 0;
      for (const QLineF& l : device.lines) {
        if (!within(l, r)) continue;
        if (near(l.x1(), l.x2())) {
          if (near(l.x1(), seamX) && near(std::abs(l.dy()), r.height())) ++seams;
        } else {
          // Nothing runs along the length inside an end strip but its joints with the sides.
          QVERIFY(near(l.y1(), l.y2()));
          QVERIFY(near(l.y1(), r.top()) || near(l.y1(), r.bottom()));
        }
      }
      QCOMPARE(seams, 1);
    }
    for (int side = 0; side < 2; ++side) {
      const QRectF& r = sides[side];
      const double seamY = side == 0 ? r.top() + sheet : r.bottom() - sheet;
      int seams = 0;
      for (const QLineF& l : device.lines)
        if (within(l, r) && near(l.y1(), seamY) && near(l.y2(), seamY) &&
            near(std::abs(l.dx()), outline.width()))
          ++seams;
      QCOMPARE(seams, 1);
    }
  }
};

QTEST_MAIN(ZonePlanTest)
#include "zone_plan_test.moc"
