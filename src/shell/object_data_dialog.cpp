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

// "LengthEdit", "CityCombo": the field's key with the kind of its editor.
QString editorName(const ObjectField& field) {
  QString name = QString::fromLatin1(field.key);
  name[0] = name[0].toUpper();
  return name +
         (field.kind == ObjectFieldKind::City ? QStringLiteral("Combo") : QStringLiteral("Edit"));
}

}  // namespace

ObjectDataDialog::ObjectDataDialog(const ObjectData& data, const QStringList& cities,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ObjectDataDialog"));
  setWindowTitle(QStringLiteral("Данные объекта"));
  auto* layout = new QVBoxLayout(this);
  for (const ObjectGroup& group : objectGroups()) {
    auto* box = new QGroupBox(QString::fromUtf8(group.title), this);
    auto* form = new QFormLayout(box);
    for (const ObjectField& field : objectFields()) {
      if (field.group != &group) continue;
      QWidget* editor = addField(field, data.*field.member, cities);
      form->addRow(q(field.labelWithUnit() + ":"), editor);
      editors_.emplace_back(&field, editor);
    }
    layout->addWidget(box);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(460);
}

QWidget* ObjectDataDialog::addField(const ObjectField& field, const std::string& value,
                                    const QStringList& cities) {
  if (field.kind == ObjectFieldKind::City) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(editorName(field));
    combo->setMaxVisibleItems(20);
    combo->addItem(QString());  // no city chosen
    combo->addItems(cities);
    if (!value.empty()) {
      int at = combo->findText(q(value), Qt::MatchExactly);
      if (at < 0) {
        combo->addItem(q(value));
        at = combo->count() - 1;
      }
      combo->setCurrentIndex(at);
    }
    return combo;
  }
  auto* edit = new QLineEdit(q(value), this);
  edit->setObjectName(editorName(field));
  // As in the calculation windows: digits and the decimal separator only.
  if (field.kind == ObjectFieldKind::Number)
    edit->installEventFilter(
        new NumericKeyFilter(QString::fromStdString(decimalSeparator()), edit));
  return edit;
}

ObjectData ObjectDataDialog::data() const {
  ObjectData d;
  for (const auto& [field, editor] : editors_) {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      d.*field->member = combo->currentText().toStdString();
    else
      d.*field->member = static_cast<QLineEdit*>(editor)->text().trimmed().toStdString();
  }
  return d;
}

}  // namespace roofcalc::gui
