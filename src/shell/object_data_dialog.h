#pragma once
// "Данные объекта": every field of the object data (calc/object_data.h), group by group: the
// object and the document's particulars, and the roof typed once for every calculation window
// of the project (its sizes, city, wind region and terrain, skylights, parapets, membrane
// widths, the rooms under it and the insulation boards). OK keeps the dialog open with a
// message while a field holds what it may not, so nothing out of range reaches the windows.

#include <QDialog>
#include <QStringList>
#include <utility>
#include <vector>

#include "calc/object_data.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace roofcalc::gui {

class ObjectDataDialog : public QDialog {
  Q_OBJECT
 public:
  // The cities and wind regions offered are klimat.txt's and wind.txt's; a saved one missing
  // from today's file stays offered.
  ObjectDataDialog(const ObjectData& data, const QStringList& cities,
                   const QStringList& windRegions, QWidget* parent = nullptr);

  ObjectData data() const;

  void accept() override;

 private:
  QWidget* addField(const ObjectField& field, const std::string& value, const QStringList& cities,
                    const QStringList& windRegions);

  // Each field with its editor: a QLineEdit, a QComboBox for a pick, or a box of radio buttons.
  std::vector<std::pair<const ObjectField*, QWidget*>> editors_;
};

}  // namespace roofcalc::gui
