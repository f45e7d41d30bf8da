/*
 * Builds the thermal-insulation window on CalcWindow around the core's ThermalForm. The top holds
 * the location, room, construction, board type and temperature lists. Below them comes one row per
 * entry of thermal_controls::layerRows, each with a material list, conductivity, thickness and a
 * name field. The constructor places every control at fixed pixels, gives the third material list
 * the typing drop-down, fixes a keyboard order and calls formCreate last. When a row's material
 * pick is shown, userPickShown rewrites that row's name-field hint from the form's state. Here
 * Button2 is "Расчет" and Button3 is "Печать".
 */
#include "windows/Unit3.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calc/thermal_form.h"
#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::gui {

namespace {

const CalcWindowLayout kLayout{
    QString::fromUtf8(ThermalForm::kCaption),
    {775, 589},
    {330, 28, 241, 369},
    15,
    455,
    PagingRule::NewPageAfter36Lines,
    10,
    11,
};

// These per-row tops are indexed by the row number in layerRows, so they need at least as many
// entries as layerRows has rows, as does the r[0]..r[4] keyboard order below. For example, row 1
// has its list at y = 196, its two numbers at 209 and its name at 219, and rows stand about 50
// pixels apart.
constexpr int kRowTops[] = {145, 196, 246, 297, 347};
constexpr int kNumberTops[] = {159, 209, 260, 308, 358};
constexpr int kNameTops[] = {168, 219, 269, 319, 370};
constexpr int kComboHeight = 21;

// One list of the layout drops down as soon as the user types into it, so the typed letters
// search the open list instead of switching the material behind the user's back.
class DropDownOnTyping : public QObject {
 public:
  // Parented to the list, so it is deleted with it. The filter is installed on that list only.
  explicit DropDownOnTyping(QComboBox* combo) : QObject(combo), combo_(combo) {
    combo->installEventFilter(this);
  }

 protected:
  // Only key presses on the watched list are handled, and only ones that produce printable text
  // without Ctrl or Alt, so navigation keys and shortcuts still reach the list as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != combo_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    // The popup opens first so that a copy of the key, sent to its item view, drives the view's
    // keyboard search. Returning true keeps the closed list from acting on the key itself and
    // switching its current item.
    combo_->showPopup();
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), typed);
    QCoreApplication::sendEvent(combo_->view(), &copy);
    return true;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

TForm3::TForm3(const DataFolders& folders, QWidget* parent)
    : CalcWindow(kLayout, std::make_unique<ThermalForm>(decimalSeparator()), parent) {
  using namespace thermal_controls;
  setObjectName(QStringLiteral("Form3"));
  const QString region = QStringLiteral("Выбор района строительства");
  const QString room = QStringLiteral("Выбор типа помещения");
  const QString boards = QStringLiteral("Тип плит ТАЛВИРОН");
  const QString temperature =
      QStringLiteral("Расчетная средняя температура внутреннего воздуха здания, град.");
  const QString materials =
      QStringLiteral("Выбор материалов, которые присутствуют в \"пироге\" конструкции");
  const QString conductivity = QStringLiteral("Расчетный коэффициент теплопроводности");
  const QString thickness = QStringLiteral("толщина материала, мм");
  const QString name = QString::fromUtf8(ThermalForm::nameEditHint(1));

  // Labels whose hint the layout keeps but never shows get none here.
  addLabel("Label17", {16, 8}, QStringLiteral("Местонахождение"), true, region);
  addLabel("Label1", {178, 8}, QStringLiteral("Тип помещения"), true);
  addLabel("Label4", {332, 8}, QStringLiteral("Результаты расчеты"), true);
  addLabel("Label2", {16, 48}, QStringLiteral("Тип ограждающей конструкции"), true);
  addLabel("Label3", {16, 85}, QStringLiteral("Тип плит"), true, boards);
  addLabel("Label5", {228, 85}, QStringLiteral("Температура"), true, temperature);
  addLabel("Label7", {16, 129}, QStringLiteral("Состав \"пирога\""), true);
  // The layout writes λ as "l" in the Symbol font; without a font of that name the Greek
  // letter itself stands in the window's font.
  QLabel* lambda = addLabel("Label8", {205, 132}, QString(), true);
  // The same 13-pixel size is set in both cases. fitLabelToText runs only after the text and font
  // are final, so the label fits whichever glyph is shown.
  QFont lambdaFont = lambda->font();
  lambdaFont.setPixelSize(13);
  if (QFontDatabase::families().contains(QStringLiteral("Symbol"))) {
    lambdaFont.setFamily(QStringLiteral("Symbol"));
    lambda->setText(QStringLiteral("l"));
  } else {
    lambda->setText(QString(QChar(0x03BB)));
  }
  lambda->setFont(lambdaFont);
  fitLabelToText(lambda);
  addLabel("Label19", {213, 136}, QStringLiteral(", Вт/м*°С"));
  addLabel("Label6", {267, 136}, QStringLiteral("Толщина"));

  addComboBox(RegionCombo, {16, 24, 141, kComboHeight}, region);
  addComboBox(PomCombo, {178, 24, 141, kComboHeight}, room);
  // The layout gives this list the hint of the city list.
  addComboBox(OgrCombo, {16, 63, 297, kComboHeight}, region);
  addComboBox(TipCombo, {16, 99, 167, kComboHeight}, boards);
  addComboBox(TemCombo, {221, 99, 94, kComboHeight}, temperature);
  for (size_t i = 0; i < layerRows.size(); ++i) {
    const LayerRow& row = layerRows[i];
    QComboBox* list = addComboBox(row.material, {16, kRowTops[i], 183, kComboHeight}, materials);
    if (i == 2) new DropDownOnTyping(list);
    addEdit(row.conductivity, {204, kNumberTops[i], 59, 21}, conductivity);
    addEdit(row.thickness, {271, kNumberTops[i], 48, 21}, thickness);
    // Every name field starts with the hint for pick index 1, and userPickShown later replaces it
    // row by row.
    addEdit(row.name, {16, kNameTops[i], 179, 21}, name, false);
  }
  addMemo(Memo2, {208, 24, 384, 27});

  connect(addButton("Button2", {16, 404, 61, 20}, QStringLiteral("Расчет")), &QPushButton::clicked,
          this, &TForm3::Button2Click);
  connect(addButton("CloseButton", {91, 404, 61, 20}, QStringLiteral("Закрыть")),
          &QPushButton::clicked, this, &TForm3::CloseButtonClick);
  connect(addButton("Button3", {186, 404, 61, 20}, QStringLiteral("Печать")), &QPushButton::clicked,
          this, &TForm3::Button3Click);

  const auto& r = layerRows;
  // Tab order follows this list. Starting at "Закрыть", it takes each row's thickness before its
  // conductivity and its material after both, and leaves all five name fields and Memo2 to the
  // end.
  setKeyboardOrder({"CloseButton",     Memo1,
                    r[0].thickness,    r[0].conductivity,
                    "Button2",         "Button3",
                    RegionCombo,       PomCombo,
                    OgrCombo,          TipCombo,
                    TemCombo,          r[0].material,
                    r[1].thickness,    r[1].conductivity,
                    r[1].material,     r[2].thickness,
                    r[2].conductivity, r[2].material,
                    r[3].thickness,    r[3].conductivity,
                    r[3].material,     r[4].thickness,
                    r[4].conductivity, r[4].material,
                    r[0].name,         r[1].name,
                    r[2].name,         r[3].name,
                    r[4].name,         Memo2});

  formCreate(folders);
}

void TForm3::Button2Click() {
  runCalculation();
}

void TForm3::Button3Click() {
  printMemo();
}

// For each row whose material list is the one named, finds the row's name field in the client area
// by object name. It sets that field's hint from the index the form's state now holds under that
// name. A name matching no row, or a field not found, changes nothing.
void TForm3::userPickShown(const std::string& name) {
  // The name field's hint is no part of the form's state: it tells what the row's pick put
  // there (the density of a catalogue material, or the user's own name).
  for (const thermal_controls::LayerRow& row : thermal_controls::layerRows) {
    if (name != row.material) continue;
    if (auto* field = client()->findChild<QLineEdit*>(objectNameOf(row.name)))
      field->setToolTip(QString::fromUtf8(ThermalForm::nameEditHint(form().state().index(name))));
  }
}

}  // namespace roofcalc::gui
