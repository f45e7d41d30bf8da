#include "shell/object_data_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

  auto* object = new QGroupBox(QStringLiteral("Объект"), this);
  auto* objectForm = new QFormLayout(object);
  name_ = addText("NameEdit", data.name);
  address_ = addText("AddressEdit", data.address);
  customer_ = addText("CustomerEdit", data.customer);
  designer_ = addText("DesignerEdit", data.designer);
  date_ = addText("DateEdit", data.date);
  objectForm->addRow(QStringLiteral("Наименование:"), name_);
  objectForm->addRow(QStringLiteral("Адрес:"), address_);
  objectForm->addRow(QStringLiteral("Заказчик:"), customer_);
  objectForm->addRow(QStringLiteral("Проектировщик:"), designer_);
  objectForm->addRow(QStringLiteral("Дата:"), date_);

  auto* roof = new QGroupBox(QStringLiteral("Кровля (начальные значения окон расчета)"), this);
  auto* roofForm = new QFormLayout(roof);
  length_ = addNumber("LengthEdit", data.length);
  width_ = addNumber("WidthEdit", data.width);
  slope_ = addNumber("SlopeEdit", data.slope);
  height_ = addNumber("HeightEdit", data.height);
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
  roofForm->addRow(QStringLiteral("Длина, м:"), length_);
  roofForm->addRow(QStringLiteral("Ширина, м:"), width_);
  roofForm->addRow(QStringLiteral("Угол наклона, °:"), slope_);
  roofForm->addRow(QStringLiteral("Высота здания, м:"), height_);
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
