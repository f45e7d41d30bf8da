/*
 * Shows the object report in Qt's print preview and adds a "save as PDF" action to its toolbar.
 * showObjectReport computes the report once. The preview's page painting and the save action both
 * read that one report by reference while the modal dialog runs. Saving takes its starting name
 * from suggestedPdfFile, gets the file from the injected chooser and the bytes from
 * exportObjectReportPdf, and any returned message goes to the error box.
 */
#include "document/object_report_preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

#include "document/document_pages.h"
#include "document/object_report.h"
#include "document/pdf_export.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::document {

namespace {

// The chooser used by the real preview; QFileDialog gives an empty string when the user cancels,
// which saveObjectReportPdf treats as "do nothing".
QString chooseWithDialog(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить отчет в PDF"), suggested,
                                      QStringLiteral("Документ PDF (*.pdf)"));
}

}  // namespace

QString suggestedPdfFile(const ObjectReport& report, const std::filesystem::path& projectFile) {
  if (!projectFile.empty()) {
    const QFileInfo project(QString::fromStdString(projectFile.string()));
    // "/work/склад.roof" gives "/work/склад.pdf"; completeBaseName keeps inner dots, so "a.b.roof"
    // gives "a.b.pdf".
    return project.absoluteDir().filePath(project.completeBaseName() + QStringLiteral(".pdf"));
  }
  QString name = QString::fromStdString(report.object.name).trimmed();
  // A name is a file name here: what a file system refuses becomes a blank.
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")),
               QStringLiteral(" "));
  // Only a name that is empty after trimming falls back to the generic title.
  if (name.isEmpty()) name = QStringLiteral("Отчет по объекту");
  return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

void saveObjectReportPdf(QWidget* parent, const ObjectReport& report,
                         const std::filesystem::path& projectFile, const ChoosePdfFile& choose) {
  QString file = choose(parent, suggestedPdfFile(report, projectFile));
  if (file.isEmpty()) return;
  // The check ignores case: "отчет" becomes "отчет.pdf", while "Отчет.PDF" is kept as typed.
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  const std::string problem = exportObjectReportPdf(report, file.toStdString());
  if (!problem.empty()) gui::showError(QString::fromStdString(problem));
}

void addToPreviewToolbar(QDialog& preview, QAction* action) {
  // findChild searches the whole child tree and takes the first toolbar it finds; the action goes
  // after a separator so it stands apart from Qt's buttons.
  if (auto* toolbar = preview.findChild<QToolBar*>()) {
    toolbar->addSeparator();
    toolbar->addAction(action);
    return;
  }
  auto* toolbar = new QToolBar(&preview);
  toolbar->addAction(action);
  // A dialog without a layout gets a vertical one, so that the new toolbar is placed at all.
  if (!preview.layout()) preview.setLayout(new QVBoxLayout);
  preview.layout()->addWidget(toolbar);
}

void showObjectReport(QWidget* parent, const project::Project& project, const DataFolders& folders,
                      const std::filesystem::path& projectFile) {
  // The lambdas below capture this report and projectFile by reference. That holds because exec()
  // blocks until the dialog closes, while these locals are still alive.
  const ObjectReport report = computeObjectReport(project, folders, gui::decimalSeparator());
  QPrinter printer(QPrinter::HighResolution);
  // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
  // area.
  printer.setFullPage(true);
  printer.setDocName(QString::fromStdString(pdfInfoOf(report).title));
  printer.setCreator(QStringLiteral("roofcalc"));
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Отчет по объекту"));
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report](QPrinter* p) { printObjectReport(*p, report); });
  // Parented to the dialog, so it is deleted with it.
  auto* save = new QAction(QStringLiteral("Сохранить PDF…"), &dialog);
  save->setObjectName(QStringLiteral("savePdfAction"));
  QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &report, &projectFile] {
    saveObjectReportPdf(&dialog, report, projectFile, chooseWithDialog);
  });
  addToPreviewToolbar(dialog, save);
  dialog.resize(900, 1000);
  dialog.exec();
}

}  // namespace roofcalc::document
