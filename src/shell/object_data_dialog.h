#pragma once
// "Данные объекта": the object's name, address, customer, designer and date, and its roof typed
// once (length, width, slope, building height, city) for every calculation window of the project.

#include <QDialog>
#include <QStringList>

#include "project/project.h"

class QComboBox;
class QLineEdit;

namespace roofcalc::gui {

class ObjectDataDialog : public QDialog {
  Q_OBJECT
 public:
  // The cities offered are klimat.txt's; a saved city missing from today's file stays offered.
  ObjectDataDialog(const project::ObjectData& data, const QStringList& cities,
                   QWidget* parent = nullptr);

  project::ObjectData data() const;

 private:
  QLineEdit* addText(const char* name, const std::string& value);
  QLineEdit* addNumber(const char* name, const std::string& value);

  QLineEdit *name_, *address_, *customer_, *designer_, *date_;
  QLineEdit *length_, *width_, *slope_, *height_;
  QComboBox* city_;
};

}  // namespace roofcalc::gui
