#pragma once
// "Проект" → "Отчет по объекту…": the client's document in a print preview, from which the
// user prints it or saves it as a PDF straight to a file of their choice.

#include <QString>
#include <filesystem>
#include <functional>

#include "data/data_file.h"
#include "project/project.h"

class QAction;
class QDialog;
class QWidget;

namespace roofcalc::document {

struct ObjectReport;

// Shows the modal preview of the project's document, every saved calculation computed afresh
// from its saved inputs with the data files of the folders. `projectFile` is where the project
// is kept, empty while it was never saved.
void showObjectReport(QWidget* parent, const project::Project& project, const DataFolders& folders,
                      const std::filesystem::path& projectFile);

// Puts an action of the preview on its toolbar, beside Qt's own buttons. Qt gives no way to that
// toolbar but the dialog's children: a preview built without one (a Qt version to come) gets a
// toolbar of the program's own under its pages, so that the action never goes missing.
void addToPreviewToolbar(QDialog& preview, QAction* action);

// Where "Сохранить PDF…" starts: beside the project, under its name (склад.roof → склад.pdf),
// where the user looks for what belongs to the roof; for a project never saved, the object's
// name in the home folder.
QString suggestedPdfFile(const ObjectReport& report, const std::filesystem::path& projectFile);

// The preview's "Сохранить PDF…": asks for the file (suggestedPdfFile; a name without .pdf
// gets it) and writes the PDF whole; a failure goes to the error box. The file dialog can be
// replaced, for tests; it returns "" when the user cancels.
using ChoosePdfFile = std::function<QString(QWidget* parent, const QString& suggested)>;
void saveObjectReportPdf(QWidget* parent, const ObjectReport& report,
                         const std::filesystem::path& projectFile, const ChoosePdfFile& choose);

}  // namespace roofcalc::document
