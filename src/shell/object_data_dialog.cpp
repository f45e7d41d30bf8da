/*
 * Builds the object-data form from the tables of groups and fields. Each group becomes a box in
 * the left or right column, and each field becomes an editor chosen by its kind: a row of radio
 * buttons, a combo box or a line edit. Every editor is kept in editors_ beside its field. data()
 * reads the editors back through each field's member pointer, and accept() closes the dialog only
 * once objectDataProblem finds nothing wrong.
 */
#include "shell/object_data_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frame/qt/numeric_key_filter.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::gui {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// "LengthEdit", "CityCombo", "TerrainRadio": the field's group and key with the kind of its
// editor ("SkylightsLengthEdit"); the first group's fields by their key alone.
QString editorName(const ObjectField& field) {
  // Only the first letter is raised and the rest is kept as it stands, so a key "windRegion" gives
  // "WindRegion".
  auto capital = [](const char* s) {
    QString text = QString::fromLatin1(s);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
  };
  const QString group = QString::fromLatin1(field.group->key);
  // A group with an empty key or the key "roof" adds no prefix, so its editors are named by the
  // field key alone.
  const bool prefixed = !group.isEmpty() && group != QLatin1String("roof");
  const QString suffix = field.kind == ObjectFieldKind::Radio ? QStringLiteral("Radio")
                         : field.isPick()                     ? QStringLiteral("Combo")
                                                              : QStringLiteral("Edit");
  return (prefixed ? capital(field.group->key) : QString()) + capital(field.key) + suffix;
}

// The groups in two columns: who and what on the left, the roof's parts on the right.
bool leftColumn(const ObjectGroup& group) {
  const QLatin1String key(group.key);
  return key.isEmpty() || key == QLatin1String("document") || key == QLatin1String("roof");
}

}  // namespace

ObjectDataDialog::ObjectDataDialog(const ObjectData& data, const QStringList& cities,
                                   const QStringList& windRegions, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ObjectDataDialog"));
  setWindowTitle(QStringLiteral("Данные объекта"));
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  // Equal stretch factors give both columns the same share of the dialog's width.
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  layout->addLayout(columns);
  for (const ObjectGroup& group : objectGroups()) {
    auto* box = new QGroupBox(QString::fromUtf8(group.title), this);
    auto* form = new QFormLayout(box);
    for (const ObjectField& field : objectFields()) {
      if (field.group != &group) continue;
      // The editor starts from the field's current value, read out of data through the field's
      // member pointer.
      QWidget* editor = addField(field, data.*field.member, cities, windRegions);
      if (*field.hint) editor->setToolTip(QString::fromUtf8(field.hint));
      form->addRow(q(field.labelWithUnit() + ":"), editor);
      // editors_ keeps the order of groups, then fields, so data() fills the fields and accept()
      // searches them in the same order the form shows them.
      editors_.emplace_back(&field, editor);
    }
    (leftColumn(group) ? left : right)->addWidget(box);
  }
  // The stretches push the boxes to the top, so a shorter column does not spread its boxes out.
  left->addStretch();
  right->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(900);
}

QWidget* ObjectDataDialog::addField(const ObjectField& field, const std::string& value,
                                    const QStringList& cities, const QStringList& windRegions) {
  if (field.kind == ObjectFieldKind::Radio) {
    // "не задан" first, so that a choice once made can be taken back.
    auto* box = new QWidget(this);
    box->setObjectName(editorName(field));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    auto* none = new QRadioButton(QStringLiteral("не задан"), box);
    // The "не задан" button gets a negative id, which data() turns back into an empty value.
    group->addButton(none, -1);
    row->addWidget(none);
    none->setChecked(true);
    for (size_t i = 0; i < field.items.size(); ++i) {
      auto* button = new QRadioButton(QString::fromUtf8(field.items[i]), box);
      button->setObjectName(editorName(field) + QString::fromUtf8(field.items[i]));
      group->addButton(button, static_cast<int>(i));
      row->addWidget(button);
      // The group is exclusive, so checking a matching item unchecks "не задан". A value that
      // matches no item leaves "не задан" checked.
      if (value == field.items[i]) button->setChecked(true);
    }
    row->addStretch();
    return box;
  }
  if (field.isPick()) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(editorName(field));
    combo->setMaxVisibleItems(20);
    // The empty first item stays current when the value is empty.
    combo->addItem(QString());  // nothing chosen
    if (field.kind == ObjectFieldKind::City)
      combo->addItems(cities);
    else if (field.kind == ObjectFieldKind::WindRegion)
      combo->addItems(windRegions);
    else
      for (std::string_view item : field.items) combo->addItem(q(std::string(item)));
    if (!value.empty()) {
      int at = combo->findText(q(value), Qt::MatchExactly);
      // A stored value that is not in the list is appended and chosen, so pressing OK keeps it.
      // For example, a city "X" with three cities listed becomes item 4, after the empty item and
      // the three cities.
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
    if (field->kind == ObjectFieldKind::Radio) {
      // The radio row's box owns exactly one QButtonGroup, created in addField.
      const int id = editor->findChild<QButtonGroup*>()->checkedId();
      d.*field->member = id >= 0 ? std::string(field->items[static_cast<size_t>(id)]) : "";
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      d.*field->member = combo->currentText().toStdString();
    } else {
      // Only line edits are trimmed; a combo's text is taken exactly as shown.
      d.*field->member = static_cast<QLineEdit*>(editor)->text().trimmed().toStdString();
    }
  }
  return d;
}

void ObjectDataDialog::accept() {
  // Nothing is taken while a field is wrong: the windows are filled from what OK returns.
  const std::string problem = objectDataProblem(data(), decimalSeparator());
  if (!problem.empty()) {
    showError(q("Данные объекта не приняты. " + problem));
    for (const auto& [field, editor] : editors_) {
      // Each field is checked alone in an otherwise empty ObjectData, so focus lands on the first
      // field that is wrong by itself. A problem that only arises from several fields together
      // moves the focus nowhere.
      ObjectData one;
      one.*field->member = data().*field->member;
      if (!objectDataProblem(one, decimalSeparator()).empty()) {
        editor->setFocus();
        break;
      }
    }
    return;
  }
  QDialog::accept();
}

}  // namespace roofcalc::gui
