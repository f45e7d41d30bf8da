#include "shell/object_data_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "frame/qt/numeric_key_filter.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::gui {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string text(const QLineEdit* edit) {
  return edit->text().trimmed().toStdString();
}

}  // namespace

ObjectDataDialog::ObjectDataDialog(const project::ObjectData& data, const QStringList& cities,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ObjectDataDialog"));
  setWindowTitle(QStringLiteral("Данные объекта"));

  // The rows of the two groups: the field, its label, and whether it takes a number.
  struct Row {
    QLineEdit** field;
    const char* name;
    const char* label;
    const std::string* value;
    bool number;
  };
  const Row objectRows[] = {
      {&name_, "NameEdit", "Наименование:", &data.name, false},
      {&address_, "AddressEdit", "Адрес:", &data.address, false},
      {&customer_, "CustomerEdit", "Заказчик:", &data.customer, false},
      {&designer_, "DesignerEdit", "Проектировщик:", &data.designer, false},
      {&date_, "DateEdit", "Дата:", &data.date, false},
  };
  const Row roofRows[] = {
      {&length_, "LengthEdit", "Длина, м:", &data.length, true},
      {&width_, "WidthEdit", "Ширина, м:", &data.width, true},
      {&slope_, "SlopeEdit", "Угол наклона, °:", &data.slope, true},
      {&height_, "HeightEdit", "Высота здания, м:", &data.height, true},
  };
  auto group = [this](const QString& title, std::span<const Row> rows) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    for (const Row& row : rows) {
      *row.field = row.number ? addNumber(row.name, *row.value) : addText(row.name, *row.value);
      form->addRow(QString::fromUtf8(row.label), *row.field);
    }
    return std::pair{box, form};
  };
  QGroupBox* object = group(QStringLiteral("Объект"), objectRows).first;
  auto [roof, roofForm] = group(QStringLiteral("Кровля (начальные значения окон расчета)"), roofRows);
  city_ = new QComboBox(this);
  city_->setObjectName(QStringLiteral("CityCombo"));
  city_->setMaxVisibleItems(20);
  city_->addItem(QString());  // no city chosen
  city_->addItems(cities);
  if (!data.city.empty()) {
    int at = city_->findText(q(data.city), Qt::MatchExactly);
    if (at < 0) {
      city_->addItem(q(data.city));
      at = city_->count() - 1;
    }
    city_->setCurrentIndex(at);
  }
  roofForm->addRow(QStringLiteral("Город:"), city_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(object);
  layout->addWidget(roof);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

QLineEdit* ObjectDataDialog::addText(const char* name, const std::string& value) {
  auto* edit = new QLineEdit(q(value), this);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QLineEdit* ObjectDataDialog::addNumber(const char* name, const std::string& value) {
  QLineEdit* edit = addText(name, value);
  // As in the calculation windows: digits and the decimal separator only.
  edit->installEventFilter(
      new NumericKeyFilter(QString::fromStdString(decimalSeparator()), edit));
  return edit;
}

project::ObjectData ObjectDataDialog::data() const {
  project::ObjectData d;
  d.name = text(name_);
  d.address = text(address_);
  d.customer = text(customer_);
  d.designer = text(designer_);
  d.date = text(date_);
  d.length = text(length_);
  d.width = text(width_);
  d.slope = text(slope_);
  d.height = text(height_);
  d.city = city_->currentText().toStdString();
  return d;
}

}  // namespace roofcalc::gui
