#pragma once
// "Данные объекта": every field of the object data (calc/object_data.h), group by group: the
// object's name, address, customer, designer and date, and its roof typed once (length, width,
// slope, building height, city) for every calculation window of the project.

#include <QDialog>
#include <QStringList>
#include <utility>
#include <vector>

#include "calc/object_data.h"

class QComboBox;
class QLineEdit;

namespace roofcalc::gui {

class ObjectDataDialog : public QDialog {
  Q_OBJECT
 public:
  // The cities offered are klimat.txt's; a saved city missing from today's file stays offered.
  ObjectDataDialog(const ObjectData& data, const QStringList& cities, QWidget* parent = nullptr);

  ObjectData data() const;

 private:
  QWidget* addField(const ObjectField& field, const std::string& value, const QStringList& cities);

  // Each field with its editor: a QLineEdit, or a QComboBox for a city.
  std::vector<std::pair<const ObjectField*, QWidget*>> editors_;
};

}  // namespace roofcalc::gui
