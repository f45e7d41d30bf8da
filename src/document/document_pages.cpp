/*
 * Lays the object report out into pages of millimetre positions, then paints them.
 * layOutObjectReport drives a Flow, which owns the vertical cursor and appends text runs, rules
 * and figure frames to the last page, opening a new one when the next piece does not fit. The
 * first page, the bill of materials and one page per calculation are written in that order, and
 * the header and footer are added last, once the page count is known. paintPages replays the
 * stored runs and rules and has each figure's calculation row paint it, so painting must get the
 * report that was laid out.
 */
#include "document/document_pages.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "document/page_text.h"

namespace roofcalc::document {

namespace {

constexpr double kBodyWidth = kPageWidth - kMarginLeft - kMarginRight;
// Report lines start at 11 points and shrink in half-point steps, no lower than 8.5, before they
// are wrapped instead.
constexpr double kReportPoints = 11, kSmallestReportPoints = 8.5;

QFont fontOf(const QPaintDevice& device, const TextRun& run) {
  QFont font = pageFont(device, run.points, run.bold);
  font.setItalic(run.italic);
  return font;
}

// Greedy by words; a word wider than the line is broken between characters. Nothing is left
// out: the rows joined give the text back, less the blanks at the breaks.
QStringList wrap(const QPaintDevice& device, const QFont& font, const QString& text, double width) {
  QStringList rows;
  QString row;
  auto fits = [&](const QString& s) { return textWidth(device, font, s) <= width; };
  const QStringList words = text.split(QLatin1Char(' '));
  for (const QString& word : words) {
    const QString joined = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
    if (fits(joined)) {
      row = joined;
      continue;
    }
    // The word does not fit after the row: the row is closed and the word starts a new one, broken
    // between characters only when it is wider than a line alone. A row never stays empty, so a
    // single character wider than the line still goes in.
    if (!row.isEmpty()) rows << row;
    row.clear();
    for (QChar c : word) {
      if (!row.isEmpty() && !fits(row + c)) {
        rows << row;
        row.clear();
      }
      row += c;
    }
  }
  // An empty text still gives one empty row, so a paragraph always advances by one pitch.
  if (!row.isEmpty() || rows.isEmpty()) rows << row;
  return rows;
}

// The vertical cursor of the layout, in millimetres: every piece goes on pages_.back() at y_.
// pages_ refers to the caller's vector, which tableRow and firstPage also write to directly at
// pages.back(), so they must be given the same vector.
class Flow {
 public:
  Flow(const QPaintDevice& device, std::vector<Page>& pages) : device_(device), pages_(pages) {
    newPage();
  }

  void newPage() {
    pages_.emplace_back();
    y_ = kBodyTop;
  }
  bool pageIsEmpty() const {
    const Page& p = pages_.back();
    return p.texts.empty() && p.figures.empty() && p.rules.empty();
  }
  // An empty page takes the piece even when it is taller than the body, so something larger than a
  // page is placed once rather than opening pages forever. skip() does not check the bottom; the
  // next ensure() does.
  void ensure(double height) {
    if (y_ + height > kBodyBottom && !pageIsEmpty()) newPage();
  }
  void skip(double height) { y_ += height; }
  double y() const { return y_; }

  // One paragraph: wrapped into rows at (x, width), each row kept whole on one page.
  void paragraph(const QString& text, double points, bool bold = false, bool italic = false,
                 double x = kMarginLeft, double width = kBodyWidth, double indent = 0) {
    TextRun run{{}, {}, points, bold, italic, 0};
    const QFont font = fontOf(device_, run);
    const double pitch = rowPitch(font);
    bool first = true;
    // All rows, the first too, are wrapped to width less the indent, since later rows start that
    // much further right; the first row stays at x, so a number like "3. " hangs.
    for (const QString& row : wrap(device_, font, text, width - indent)) {
      // Checked row by row: a paragraph may break between pages, a row never.
      ensure(pitch);
      run.topLeft = QPointF(first ? x : x + indent, y_);
      run.text = row;
      run.width = textWidth(device_, font, row);
      pages_.back().texts.push_back(run);
      y_ += pitch;
      if (first) width -= indent;
      first = false;
    }
  }

  // A report line as the window shows it: one row, in a smaller face if that is what it takes,
  // and wrapped with an indent only when even that is too wide.
  void reportLine(const QString& text) {
    // Example: a line too wide at 11 points is tried at 10.5, 10, 9.5, 9 and 8.5, stopping at the
    // first size that fits.
    double points = kReportPoints;
    while (points > kSmallestReportPoints &&
           textWidth(device_, pageFont(device_, points), text) > kBodyWidth)
      points -= 0.5;
    // The pitch stays that of 11 points whatever the face, so unwrapped report lines are evenly
    // spaced.
    const double pitch = rowPitch(pageFont(device_, kReportPoints));
    if (textWidth(device_, pageFont(device_, points), text) <= kBodyWidth) {
      ensure(pitch);
      TextRun run{QPointF(kMarginLeft, y_), text, points, false, false, 0};
      run.width = textWidth(device_, pageFont(device_, points), text);
      pages_.back().texts.push_back(run);
      y_ += pitch;
      return;
    }
    // Too wide even at 8.5 points: wrapped at that size, continuation rows 6 mm in.
    paragraph(text, points, false, false, kMarginLeft, kBodyWidth, 6);
  }

  void rule(double x1, double x2) { pages_.back().rules.emplace_back(x1, y_, x2, y_); }

  // A figure of this height, on this page if it fits, else at the top of the next.
  void figure(FigureKind kind, double height, size_t calculation) {
    ensure(height);
    // calculation is the index into report.calculations by which paintPages finds the form to
    // paint.
    pages_.back().figures.push_back(
        {kind, QRectF(kMarginLeft, y_, kBodyWidth, height), calculation});
    y_ += height;
  }

  double rowPitch(const QFont& font) const { return lineHeight(device_, font) * 1.08; }

  const QPaintDevice& device() const { return device_; }

 private:
  const QPaintDevice& device_;
  std::vector<Page>& pages_;
  double y_ = kBodyTop;
};

// Rows of a table with columns side by side: each cell wraps within its column, the row is as
// tall as its tallest cell and stays whole on one page.
struct Column {
  double x, width;
  bool alignRight;
};
// cells needs one entry per column. The note goes in 9-point italics under the tallest cell, at
// the first column entry's position and width.
void tableRow(Flow& flow, std::vector<Page>& pages, const std::vector<Column>& columns,
              const std::vector<QString>& cells, double points, bool bold,
              const QString& note = {}) {
  const QPaintDevice& device = flow.device();
  const QFont font = pageFont(device, points, bold);
  const double pitch = flow.rowPitch(font);
  std::vector<QStringList> wrapped;
  size_t rows = 1;
  for (size_t i = 0; i < columns.size(); ++i) {
    wrapped.push_back(wrap(device, font, cells[i], columns[i].width));
    rows = std::max(rows, static_cast<size_t>(wrapped.back().size()));
  }
  QStringList noteRows;
  QFont noteFont = pageFont(device, 9);
  noteFont.setItalic(true);
  if (!note.isEmpty()) noteRows = wrap(device, noteFont, note, columns[0].width);
  const double notePitch = flow.rowPitch(noteFont);
  // The whole row with its note and padding is fitted at once, so it is never split between pages.
  flow.ensure(rows * pitch + noteRows.size() * notePitch + 1.5);
  const double top = flow.y() + 0.8;
  for (size_t i = 0; i < columns.size(); ++i) {
    for (qsizetype k = 0; k < wrapped[i].size(); ++k) {
      const double w = textWidth(device, font, wrapped[i][k]);
      const double x = columns[i].alignRight ? columns[i].x + columns[i].width - w : columns[i].x;
      pages.back().texts.push_back(
          {QPointF(x, top + k * pitch), wrapped[i][k], points, bold, false, w});
    }
  }
  for (qsizetype k = 0; k < noteRows.size(); ++k)
    pages.back().texts.push_back({QPointF(columns[0].x, top + rows * pitch + k * notePitch),
                                  noteRows[k], 9, false, true,
                                  textWidth(device, noteFont, noteRows[k])});
  // The cursor moves past the row, then a full-width rule goes at the new cursor, which the next
  // row starts under.
  flow.skip(rows * pitch + noteRows.size() * notePitch + 1.6);
  flow.rule(kMarginLeft, kMarginLeft + kBodyWidth);
}

// "1, 3": the numbers of the checks a summary row is concerned by.
QString checkNumbers(const std::vector<size_t>& checks) {
  QStringList numbers;
  for (size_t n : checks) numbers << QString::number(n);
  return numbers.join(QStringLiteral(", "));
}

// Title, particulars, name, fields, checks, summary and signatures, in this order and all flowing;
// a long summary goes on to a further page.
void firstPage(Flow& flow, std::vector<Page>& pages, const ObjectReport& report) {
  const ObjectData& object = report.object;
  flow.paragraph(QStringLiteral("ОТЧЕТ ПО ОБЪЕКТУ"), 16, true);
  QStringList particulars;
  if (!object.documentNumber.empty())
    particulars << QStringLiteral("Шифр документа: ") + q(object.documentNumber);
  if (!object.revision.empty()) particulars << QStringLiteral("Редакция: ") + q(object.revision);
  if (!particulars.isEmpty()) flow.paragraph(particulars.join(QStringLiteral("     ")), 11);
  flow.skip(2);
  if (!object.name.empty()) {
    flow.paragraph(q(object.name), 14, true);
    flow.skip(3);
  }
  // The object's fields two to a row: the page keeps room for the checks and the summary. The
  // document's own particulars stand above and below, not among them.
  std::vector<std::pair<std::string, std::string>> fields;
  // Each ObjectField reads its value through its member pointer. Empty values are dropped before
  // pairing, so the pairs close up.
  for (const ObjectField& f : roofcalc::objectFields())
    if (const std::string& value = object.*f.member;
        !value.empty() && std::string_view(f.group->key) != "document")
      fields.emplace_back(f.labelWithUnit(), value);
  // Two label-value pairs a row with a 6 mm gutter: each half is half the body less 3 mm, its
  // first 44 mm for the label and the rest, after 1 mm, for the value.
  const double half = (kBodyWidth - 6) / 2;
  const std::vector<Column> fieldColumns{{kMarginLeft, 44, false},
                                         {kMarginLeft + 45, half - 45, false},
                                         {kMarginLeft + half + 6, 44, false},
                                         {kMarginLeft + half + 51, half - 45, false}};
  for (size_t i = 0; i < fields.size(); i += 2) {
    std::vector<QString> cells{q(fields[i].first), q(fields[i].second), {}, {}};
    if (i + 1 < fields.size()) {
      cells[2] = q(fields[i + 1].first);
      cells[3] = q(fields[i + 1].second);
    }
    tableRow(flow, pages, fieldColumns, cells, 9.5, false);
  }
  flow.skip(5);

  flow.paragraph(QStringLiteral("Проверки"), 13, true);
  flow.skip(1);
  const std::vector<DocumentCheck> checks = documentChecks(report);
  if (checks.empty()) flow.paragraph(QStringLiteral("Расхождений нет."), 11);
  for (size_t i = 0; i < checks.size(); ++i)
    flow.paragraph(QStringLiteral("%1. ").arg(i + 1) + q(checks[i].text), 10, false, false,
                   kMarginLeft, kBodyWidth, 5);
  flow.skip(5);

  flow.paragraph(QStringLiteral("Сводка результатов"), 13, true);
  flow.skip(1);
  const std::vector<Column> summaryColumns{{kMarginLeft, 100, false},
                                           {kMarginLeft + 102, 48, true},
                                           {kMarginLeft + 154, kBodyWidth - 154, false}};
  flow.rule(kMarginLeft, kMarginLeft + kBodyWidth);
  tableRow(flow, pages, summaryColumns,
           {QStringLiteral("Показатель"), QStringLiteral("Значение"), QStringLiteral("Ед.")}, 11,
           true);
  for (const SummaryRow& row : summaryRows(report)) {
    QString note = q(row.note);
    QString value = q(row.value);
    // Example: a row concerned by checks 1 and 3 gets " *" after its value and "* см. «Проверки»,
    // п. 1, 3" after any note of its own, joined by "; ".
    if (!row.checks.empty()) {
      value += QStringLiteral(" *");
      note += (note.isEmpty() ? QString() : QStringLiteral("; ")) +
              QStringLiteral("* см. «Проверки», п. ") + checkNumbers(row.checks);
    }
    tableRow(flow, pages, summaryColumns, {q(row.label), value, q(row.unit)}, 11, false, note);
  }

  // The signatures, with the names the object data gives and room to sign by hand.
  flow.skip(10);
  const std::vector<Column> signColumns{{kMarginLeft, 30, false},
                                        {kMarginLeft + 32, 60, false},
                                        {kMarginLeft + 96, 40, false},
                                        {kMarginLeft + 140, kBodyWidth - 140, false}};
  for (const auto& [role, name] : {std::pair{QStringLiteral("Разработал"), q(object.developedBy)},
                                   std::pair{QStringLiteral("Проверил"), q(object.checkedBy)}}) {
    // Opens a new page first when less than 9 mm remain, so the 4 mm gap is not left alone at the
    // bottom of a page.
    flow.ensure(9);
    flow.skip(4);
    const double line = flow.y() + 4.5;
    pages.back().rules.emplace_back(kMarginLeft + 96, line, kMarginLeft + 136, line);
    pages.back().rules.emplace_back(kMarginLeft + 140, line, kMarginLeft + kBodyWidth, line);
    tableRow(flow, pages, signColumns, {role, name, {}, {}}, 11, false);
    pages.back().rules.pop_back();  // the table's own rule: the signature lines stand alone
  }
}

// "Спецификация материалов": what each calculation asks to buy, with the window it comes from.
void billPage(Flow& flow, std::vector<Page>& pages, const ObjectReport& report) {
  flow.newPage();
  flow.paragraph(QStringLiteral("Спецификация материалов"), 13, true);
  flow.skip(3);
  const std::vector<Column> columns{{kMarginLeft, 8, false},
                                    {kMarginLeft + 9, 68, false},
                                    {kMarginLeft + 78, 22, true},
                                    {kMarginLeft + 102, 10, false},
                                    {kMarginLeft + 114, kBodyWidth - 114, false}};
  flow.rule(kMarginLeft, kMarginLeft + kBodyWidth);
  tableRow(flow, pages, columns,
           {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Кол-во"),
            QStringLiteral("Ед."), QStringLiteral("Из окна")},
           10, true);
  const std::vector<BillRow> rows = billOfMaterials(report);
  for (size_t i = 0; i < rows.size(); ++i) {
    const BillRow& row = rows[i];
    // The note goes under the material's name, in its own column.
    std::vector<Column> noted = columns;
    std::swap(noted[0], noted[1]);
    std::vector<QString> cells{q(row.line.material), QString::number(i + 1), q(row.line.quantity),
                               q(row.line.unit), q(row.source)};
    tableRow(flow, pages, noted, cells, 10, false, q(row.line.note));
  }
  if (rows.empty())
    flow.paragraph(QStringLiteral("Ни один расчет количества не выполнен: спецификации нет."), 11);
  flow.skip(4);
  flow.paragraph(QStringLiteral("Количества — по отчетам окон, округленные вверх, как в отчетах; "
                                "расчеты, не выполненные или отсутствующие в проекте, в "
                                "спецификацию не вошли."),
                 9, false, true);
}

QString footerDate(const ObjectReport& report) {
  // The date typed in the object data as it stands, else the current date when the layout is made.
  if (!report.object.date.empty()) return q(report.object.date);
  return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

std::vector<Page> layOutObjectReport(const ObjectReport& report, const QPaintDevice& device) {
  std::vector<Page> pages;
  Flow flow(device, pages);
  firstPage(flow, pages, report);
  billPage(flow, pages, report);
  for (size_t i = 0; i < report.calculations.size(); ++i) {
    const ComputedCalculation& c = report.calculations[i];
    flow.newPage();
    flow.paragraph(q(c.caption), 13, true);
    flow.skip(2);
    if (!c.notes.empty()) {
      for (const QString& note : q(c.notes).split(QLatin1Char('\n')))
        flow.paragraph(note, 9, false, true);
      flow.skip(2);
    }
    // A failed calculation shows its reason only: no report, drawing or after-drawing lines.
    if (!c.computed()) {
      flow.paragraph(QStringLiteral("Расчет не выполнен: ") + q(c.failure), 11, true);
      continue;
    }
    for (const std::string& line : c.report) flow.reportLine(q(line));
    flow.skip(4);
    const CalculationPages* p = calculationPages(*c.calculation);
    if (p && p->drawing) flow.figure(p->drawing->kind, p->drawing->height, i);
    if (p && p->afterDrawing) {
      flow.skip(4);
      // The first line is a heading, and so is a line in capitals after a blank one.
      const ReportLines lines = p->afterDrawing(report, c);
      // Example: moistureConclusion's {"ВЫВОД", verdict, zone} gives one heading, "ВЫВОД"; a blank
      // line adds a 2 mm gap and no text.
      for (size_t k = 0; k < lines.size(); ++k) {
        auto blank = [](const std::string& line) { return line.empty() || line == kBlankLine; };
        if (blank(lines[k])) {
          flow.skip(2);
          continue;
        }
        const QString text = q(lines[k]);
        const bool heading = k == 0 || (blank(lines[k - 1]) && text == text.toUpper());
        flow.paragraph(text, heading ? 11 : 10, heading, false, kMarginLeft, kBodyWidth, 5);
      }
    }
  }

  // The header and the footer, now that the pages are counted.
  const QString name = q(report.object.name);
  const QString date = footerDate(report);
  const int total = static_cast<int>(pages.size());
  for (int n = 0; n < total; ++n) {
    Page& page = pages[n];
    if (!name.isEmpty()) {
      // The whole name is on the first page; the header shortens a name too long for one line.
      QFont font = fittedFont(device, 9, name, kBodyWidth);
      const QString shown =
          QFontMetricsF(font, &device).elidedText(name, Qt::ElideRight, kBodyWidth);
      page.texts.push_back({QPointF(kMarginLeft, 9), shown,
                            font.pointSizeF() * device.logicalDpiY() / 25.4, false, true,
                            textWidth(device, font, shown)});
    }
    // Rules 14.5 mm from the top edge under the header and 2.5 mm below the body, the footer text
    // 1 mm under the latter.
    page.rules.emplace_back(kMarginLeft, 14.5, kMarginLeft + kBodyWidth, 14.5);
    page.rules.emplace_back(kMarginLeft, kBodyBottom + 2.5, kMarginLeft + kBodyWidth,
                            kBodyBottom + 2.5);
    const QFont footer = pageFont(device, 9);
    page.texts.push_back({QPointF(kMarginLeft, kBodyBottom + 3.5), date, 9, false, false,
                          textWidth(device, footer, date)});
    // For example "Стр. 2 из 5", placed by its width to end at the body's right edge.
    const QString number = QStringLiteral("Стр. %1 из %2").arg(n + 1).arg(total);
    const double w = textWidth(device, footer, number);
    page.texts.push_back(
        {QPointF(kMarginLeft + kBodyWidth - w, kBodyBottom + 3.5), number, 9, false, false, w});
  }
  return pages;
}

// newPage is asked before each page but the first, and a false answer stops the painting there.
// Each page is painted in millimetres, the transform reset and scaled by dots per millimetre
// between save and restore, so the caller's painter state comes back unchanged.
void paintPages(QPainter& painter, const std::vector<Page>& pages, const ObjectReport& report,
                const std::function<bool()>& newPage) {
  const QPaintDevice& device = *painter.device();
  for (size_t n = 0; n < pages.size(); ++n) {
    if (n > 0 && !newPage()) return;
    painter.save();
    painter.resetTransform();
    painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    const Page& page = pages[n];
    painter.setPen(QPen(Qt::black, 0.2));
    for (const QLineF& rule : page.rules) painter.drawLine(rule);
    for (const TextRun& run : page.texts) {
      painter.setFont(fontOf(device, run));
      drawTextAt(painter, run.topLeft.x(), run.topLeft.y(), run.text);
    }
    // Figures are painted last, over text and rules. The layout placed a figure only for a row
    // with a drawing, so this lookup finds one when report is the one laid out.
    for (const Figure& f : page.figures) {
      const ComputedCalculation& c = report.calculations[f.calculation];
      calculationPages(*c.calculation)->drawing->paint(painter, f.frame, *c.form, report.separator);
    }
    painter.restore();
  }
}

bool printObjectReport(QPagedPaintDevice& device, const ObjectReport& report) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const std::vector<Page> pages = layOutObjectReport(report, device);
  paintPages(painter, pages, report, [&] { return device.newPage(); });
  return painter.end();
}

}  // namespace roofcalc::document
