#include "frame/qt/form_binding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTextBlock>
#include <stdexcept>

#include "frame/form_state.h"
#include "frame/qt/radio_group_box.h"

namespace roofcalc::gui {

namespace {

constexpr qsizetype kLongList = 50;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QStringList toQt(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& s : items) list << q(s);
  return list;
}

bool hasKind(QWidget* w, ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return qobject_cast<QLineEdit*>(w);
    case ControlKind::ComboBox:
      return qobject_cast<QComboBox*>(w);
    case ControlKind::RadioGroup:
      return qobject_cast<RadioGroupBox*>(w);
    case ControlKind::RadioButton:
      return qobject_cast<QRadioButton*>(w);
    case ControlKind::Memo:
      return qobject_cast<QPlainTextEdit*>(w);
  }
  return false;
}

}  // namespace

QStringList reportText(const ReportLines& lines) {
  return toQt(lines);
}

QStringList memoLines(const QPlainTextEdit* memo) {
  QStringList lines;
  for (QTextBlock b = memo->document()->firstBlock(); b.isValid(); b = b.next()) lines << b.text();
  return lines;
}

void FormBinding::attach(FormState& state, QWidget* root) {
  state_ = &state;
  bound_.clear();
  for (const ControlState& c : state.controls()) {
    auto* w = root->findChild<QWidget*>(q(c.name));
    if (!w || !hasKind(w, c.kind))
      throw std::logic_error("the window has no widget for the control " + c.name);
    bound_.push_back({c.name, w});
  }
}

void FormBinding::push() const {
  // Lists of the same items (the thermal window's four layers pick from one catalogue) share
  // one converted copy.
  const std::vector<std::string>* convertedItems = nullptr;
  QStringList converted;
  for (const Bound& b : bound_) {
    const ControlState& c = state_->at(b.name);
    switch (c.kind) {
      case ControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(b.widget);
        if (edit->text() != q(c.text)) edit->setText(q(c.text));
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(b.widget);
        const QSignalBlocker quiet(combo);
        if (b.pushedItems != c.items) {
          if (!convertedItems || *convertedItems != c.items) {
            converted = toQt(c.items);
            convertedItems = &c.items;
          }
          // A long list goes in as plain strings: the combo's own item model makes an object of
          // every item, most of the cost of opening a window with a thousand cities. A short
          // one keeps that model, cheaper than replacing it.
          auto* model = qobject_cast<QStringListModel*>(combo->model());
          if (!model && converted.size() > kLongList) {
            model = new QStringListModel(combo);
            combo->setModel(model);
          }
          if (model) {
            model->setStringList(converted);
          } else {
            combo->clear();
            combo->addItems(converted);
          }
          b.pushedItems = c.items;
        }
        combo->setCurrentIndex(c.index);
        break;
      }
      case ControlKind::RadioGroup: {
        auto* group = static_cast<RadioGroupBox*>(b.widget);
        group->setItems(toQt(c.items));
        group->setItemIndex(c.index);
        break;
      }
      case ControlKind::RadioButton:
        static_cast<QRadioButton*>(b.widget)->setChecked(c.checked);
        break;
      case ControlKind::Memo: {
        // Setting the text again would scroll the report back to its top after every pick.
        // A hidden memo (the thermal window's copy of the materials catalogue) gets its text
        // when a push shows it: a text document of the whole catalogue made a third of the
        // window's opening, for nothing the user sees.
        if (!c.visible) break;
        auto* memo = static_cast<QPlainTextEdit*>(b.widget);
        const QStringList lines = toQt(c.items);
        if (memoLines(memo) != lines) memo->setPlainText(lines.join(u'\n'));
        break;
      }
    }
    b.widget->setEnabled(c.enabled);
    b.widget->setHidden(!c.visible);
  }
}

void FormBinding::pull() const {
  for (const Bound& b : bound_) {
    ControlState& c = state_->at(b.name);
    switch (c.kind) {
      case ControlKind::Edit:
        c.text = static_cast<QLineEdit*>(b.widget)->text().toStdString();
        break;
      case ControlKind::ComboBox:
        c.index = static_cast<QComboBox*>(b.widget)->currentIndex();
        break;
      case ControlKind::RadioGroup:
        c.index = static_cast<RadioGroupBox*>(b.widget)->itemIndex();
        break;
      case ControlKind::RadioButton:
        c.checked = static_cast<QRadioButton*>(b.widget)->isChecked();
        break;
      case ControlKind::Memo:
        // Read-only: the form writes the memos, the widgets only show them.
        break;
    }
  }
}

void FormBinding::onUserPick(const std::function<void(const std::string& name)>& onPick) {
  for (const Bound& b : bound_) {
    const std::string name = b.name;
    if (auto* combo = qobject_cast<QComboBox*>(b.widget))
      QObject::connect(combo, &QComboBox::activated, combo, [onPick, name] { onPick(name); });
    else if (auto* group = qobject_cast<RadioGroupBox*>(b.widget))
      QObject::connect(group, &RadioGroupBox::itemPicked, group, [onPick, name] { onPick(name); });
    else if (auto* radio = qobject_cast<QRadioButton*>(b.widget))
      QObject::connect(radio, &QRadioButton::clicked, radio, [onPick, name] { onPick(name); });
  }
}

}  // namespace roofcalc::gui
