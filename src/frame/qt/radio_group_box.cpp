/*
 * RadioGroupBox keeps a QButtonGroup whose button ids are the item indices 0 to n-1, so checkedId
 * is the selected index and -1 when none is checked. setItems rebuilds the buttons only when the
 * texts change, and arrangeItems spreads them evenly down the frame again on every resize. A
 * user's click reaches itemPicked through idClicked; setChecked from code does not.
 */
#include "frame/qt/radio_group_box.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace roofcalc::gui {

RadioGroupBox::RadioGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroupBox::itemPicked);
}

void RadioGroupBox::setItems(const QStringList& items) {
  // An unchanged list returns early and keeps the checked button.
  if (items == this->items()) return;
  for (QAbstractButton* b : buttons_->buttons()) {
    buttons_->removeButton(b);
    delete b;
  }
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    buttons_->addButton(b, i);
    b->show();
  }
  arrangeItems();
}

QStringList RadioGroupBox::items() const {
  QStringList texts;
  for (QAbstractButton* b : buttons_->buttons()) texts << b->text();
  return texts;
}

int RadioGroupBox::itemIndex() const {
  return buttons_->checkedId();
}

void RadioGroupBox::setItemIndex(int index) {
  // An index with no button, such as -1, clears the selection.
  if (QAbstractButton* b = buttons_->button(index)) {
    b->setChecked(true);
  } else if (QAbstractButton* checked = buttons_->checkedButton()) {
    // An exclusive group refuses to uncheck its last button.
    buttons_->setExclusive(false);
    checked->setChecked(false);
    buttons_->setExclusive(true);
  }
}

void RadioGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeItems();
}

void RadioGroupBox::arrangeItems() {
  const QList<QAbstractButton*> all = buttons_->buttons();
  if (all.isEmpty()) return;
  const int top = fontMetrics().height();
  // The height below the caption is shared out equally: a 100-pixel box with a 16-pixel font and
  // three items gives (100 - 16 - 4) / 3 = 26 pixels per slot, and each button is centred in its
  // slot, eight pixels in from the left.
  const int step = (height() - top - 4) / static_cast<int>(all.size());
  for (int i = 0; i < all.size(); ++i) {
    QAbstractButton* b = all[i];
    const int h = b->sizeHint().height();
    b->setGeometry(8, top + i * step + (step - h) / 2, b->sizeHint().width(), h);
  }
}

}  // namespace roofcalc::gui
