/*
 * Builds the moisture check window over a MoistureForm. It lays out one row of μ, ρ and Δw fields
 * per entry of layerRows, then the inside air humidity, then two film blocks (vapour barrier and
 * membrane), and places the buttons below them. The construction comes from a callback set through
 * setConstructionSource; refreshConstruction applies it when the window activates and before each
 * calculation, and then showRows copies row captions and data placeholders from the form. When
 * printing, the report lines are wrapped to the page width.
 */
#include "windows/moisture_window.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

#include "calc/moisture_form.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::gui {

namespace {

const CalcWindowLayout kLayout{
    QString::fromUtf8(MoistureForm::kCaption),
    {900, 614},
    {452, 26, 420, 450},
    13,
    480,
    PagingRule::FillPages,
    11,
    11,
};

// Row i starts at kRowTop + i * kRowStep; the third row (i = 2) has its fields at 192 and its
// caption at 195.
constexpr int kRowTop = 140;
constexpr int kRowStep = 26;
constexpr int kCaptionWidth = 214;
constexpr int kColumns[] = {236, 304, 372};  // μ, ρ, Δw
constexpr int kFieldWidth = 62;
constexpr int kFieldHeight = 21;

// Breaks a line that is wider than the page at its last blank that fits; the rest follows,
// indented, on lines of its own. A word wider than the page is left whole.
QStringList wrapped(const QStringList& lines, const QFontMetricsF& metrics, qreal width) {
  QStringList out;
  const QString indent = QStringLiteral("   ");
  for (QString line : lines) {
    bool continued = false;
    while (metrics.horizontalAdvance(line) > width) {
      qsizetype cut = -1;
      // The search starts at 1, so a blank in the first position is never a cut point; the loop
      // ends when indexOf returns -1.
      for (qsizetype at = line.indexOf(u' ', 1); at > 0; at = line.indexOf(u' ', at + 1)) {
        if (metrics.horizontalAdvance(line.left(at)) > width) break;
        // A prefix made only of blanks is skipped, so an indent is never emitted as a line of its
        // own. Example: on a page seven characters wide, "aaa bbb ccc" has fitting cuts at 3 and
        // 7, so it gives "aaa bbb" and then "   ccc".
        if (!line.left(at).trimmed().isEmpty()) cut = at;
      }
      // On a continued line, a cut inside the indent would emit only blanks and rebuild the same
      // line, looping forever; such a line, like one with no fitting blank, is left whole.
      if (cut <= 0 || (continued && cut <= indent.size())) break;
      out << line.left(cut);
      // The blank at the cut is dropped, and the rest is indented by three spaces.
      line = indent + line.mid(cut + 1);
      continued = true;
    }
    out << line;
  }
  return out;
}

}  // namespace

MoistureWindow::MoistureWindow(const DataFolders& folders, QWidget* parent)
    : CalcWindow(kLayout, std::make_unique<MoistureForm>(decimalSeparator()), parent) {
  using namespace moisture_controls;
  setObjectName(QStringLiteral("FormMoisture"));
  const bool bold = true;
  const QString mu = QStringLiteral(
      "Расчетная паропроницаемость μ, мг/(м·ч·Па): по данным программы, а где их нет — по "
      "документации на материал");
  const QString rho = QStringLiteral("Плотность ρ, кг/м³ (нужна, если слой увлажняется)");
  const QString dw = QStringLiteral(
      "Предельно допустимое приращение влажности Δwср, % по массе (нужно, если слой "
      "увлажняется)");
  const QString humidity = QStringLiteral(
      "Расчетная относительная влажность внутреннего воздуха: 55 % жилые, 50 % общественные "
      "здания; для производственного здания — по технологии");
  const QString film = QStringLiteral(
      "Строка таблицы листовых материалов или свое значение: сопротивление паропроницанию Rп "
      "или эквивалентная толщина воздуха Sd по данным изготовителя");
  const QString filmValue = QStringLiteral("Rп, м²·ч·Па/мг, или Sd, м — как выбрано в списке");
  const QString filmName = QStringLiteral("Название изделия, для отчета");

  addLabel("Label1", {16, 8}, QStringLiteral("Проверяемая конструкция"), bold);
  addLabel("Label2", {452, 8}, QStringLiteral("Результаты расчета"), bold);
  QPlainTextEdit* construction = addMemo(ConstructionMemo, {16, 26, 424, 86});
  // The construction is shown here but edited only in the thermal window.
  construction->setReadOnly(true);
  construction->setToolTip(
      QStringLiteral("Слои, город и помещение задаются в окне теплотехнического расчета"));

  addLabel("Label3", {16, 120}, QStringLiteral("Слои от помещения наружу"), bold);
  addLabel("Label4", {kColumns[0], 122}, QStringLiteral("μ"), false, mu);
  addLabel("Label5", {kColumns[1], 122}, QStringLiteral("ρ, кг/м³"), false, rho);
  addLabel("Label6", {kColumns[2], 122}, QStringLiteral("Δwср, %"), false, dw);
  for (size_t i = 0; i < layerRows.size(); ++i) {
    const int top = kRowTop + static_cast<int>(i) * kRowStep;
    QLabel* caption = addLabel("RowLabel" + std::to_string(i + 1), {16, top + 3}, QString());
    // The fixed width is what showRows trims each caption to.
    caption->setFixedWidth(scaled(kCaptionWidth));
    // rowLabels_ keeps the order of layerRows, so label i shows form.rowCaption(i).
    rowLabels_ << caption;
    const LayerRow& row = layerRows[i];
    addEdit(row.permeability, {kColumns[0], top, kFieldWidth, kFieldHeight}, mu);
    addEdit(row.density, {kColumns[1], top, kFieldWidth, kFieldHeight}, rho);
    addEdit(row.increment, {kColumns[2], top, kFieldWidth, kFieldHeight}, dw);
  }

  // The air block sits 8 below the last row; with four rows it would start at 140 + 104 + 8 = 252.
  const int air = kRowTop + static_cast<int>(layerRows.size()) * kRowStep + 8;
  addLabel("Label7", {16, air}, QStringLiteral("Внутренний воздух"), bold);
  addLabel("Label8", {16, air + 24}, QStringLiteral("влажность φв, %"), false, humidity);
  addEdit(HumidityEdit, {kColumns[0], air + 20, kFieldWidth, kFieldHeight}, humidity);

  int top = air + 52;
  // The two film blocks share one layout; each of their labels is named after its control with
  // "Label" appended, and each block takes 76 pixels.
  for (const auto& [controls, caption] :
       {std::pair{Barrier, QStringLiteral("Пароизоляция")},
        std::pair{Membrane, QStringLiteral("Кровельная мембрана")}}) {
    addLabel(std::string(controls.list) + "Label", {16, top}, caption, bold);
    addComboBox(controls.list, {16, top + 18, 418, kFieldHeight}, film);
    addLabel(std::string(controls.value) + "Label", {16, top + 48}, QStringLiteral("значение"),
             false, filmValue);
    addEdit(controls.value, {84, top + 44, kFieldWidth, kFieldHeight}, filmValue);
    addLabel(std::string(controls.name) + "Label", {160, top + 48}, QStringLiteral("название"),
             false, filmName);
    addEdit(controls.name, {226, top + 44, 208, kFieldHeight}, filmName, false);
    top += 76;
  }

  connect(addButton("Button2", {16, top + 8, 75, 25}, QStringLiteral("Расчет")),
          &QPushButton::clicked, this, &MoistureWindow::Button2Click);
  connect(addButton("CloseButton", {106, top + 8, 75, 25}, QStringLiteral("Закрыть")),
          &QPushButton::clicked, this, &MoistureWindow::CloseButtonClick);
  connect(addButton("Button3", {196, top + 8, 75, 25}, QStringLiteral("Печать")),
          &QPushButton::clicked, this, &MoistureWindow::Button3Click);

  // Whatever changed in the thermal window meanwhile shows as soon as this one is in front.
  connect(this, &QMdiSubWindow::aboutToActivate, this, &MoistureWindow::refreshConstruction);
  formCreate(folders);
  // showRows reads the form, so it runs after formCreate has loaded the data.
  showRows();
}

void MoistureWindow::setConstructionSource(std::function<void(MoistureForm&)> source) {
  source_ = std::move(source);
}

void MoistureWindow::refreshConstruction() {
  // With no source set, the form keeps what it has and the rows are not redrawn.
  if (!source_) return;
  guarded(
      [&] { changeInputs([&](CalcForm& form) { source_(static_cast<MoistureForm&>(form)); }); });
  showRows();
}

void MoistureWindow::showRows() {
  const auto& form = static_cast<const MoistureForm&>(this->form());
  for (qsizetype i = 0; i < rowLabels_.size(); ++i) {
    const QString caption = QString::fromStdString(form.rowCaption(static_cast<size_t>(i)));
    QLabel* label = rowLabels_[i];
    label->setToolTip(caption);
    // Long captions are cut to the label's fixed width; the full text stays in the tooltip.
    label->setText(label->fontMetrics().elidedText(caption, Qt::ElideRight, label->width()));
    // Only the caption label hides when the caption is empty; its three edits stay.
    label->setVisible(!caption.isEmpty());
  }
  // Each edit's placeholder is the form's data value looked up by the edit's object name, and this
  // includes the name edits of the film blocks.
  for (QLineEdit* edit : client()->findChildren<QLineEdit*>())
    edit->setPlaceholderText(
        QString::fromStdString(form.dataValue(edit->objectName().toStdString())));
}

void MoistureWindow::Button2Click() {
  // The construction is re-read first, so the check never runs on a stale copy from the thermal
  // window.
  refreshConstruction();
  runCalculation();
}

void MoistureWindow::Button3Click() {
  printMemo();
}

QStringList MoistureWindow::printedLines(QPrinter& printer) {
  // As the printing routine sets its font and margins: Times New Roman 12 pt, 15 mm on the left;
  // as much again is left on the right.
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPointSize(12);
  const QFontMetricsF metrics(font, &printer);
  // 15 mm converted to inches and then to device pixels; at 600 dpi this is about 354 pixels.
  const qreal margin = printer.logicalDpiX() * 15 / 25.4;
  const qreal width =
      printer.pageLayout().paintRectPixels(printer.resolution()).width() - 2 * margin;
  // The lines are measured with a font bound to the printer, so they wrap in the printer's own
  // pixels.
  return wrapped(CalcWindow::printedLines(printer), metrics, width);
}

}  // namespace roofcalc::gui
