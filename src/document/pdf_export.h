#pragma once
// The client's document as a PDF file, the same pages the preview shows, with the object's
// name as its title, the designer as its author, a subject and the program as its creator.

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <string>

#include "document/object_report.h"

namespace roofcalc::document {

struct PdfInfo {
  std::string title, author, subject, creator;
};
PdfInfo pdfInfoOf(const ObjectReport& report);

// Gives a finished PDF an information dictionary with these fields, as an incremental update
// appended to the file (the pages stay byte for byte). False, and the bytes left as they were,
// when the file's end is not the plain cross-reference table and trailer this needs.
[[nodiscard]] bool setPdfInfo(QByteArray& pdf, const PdfInfo& info);
using AddPdfInfo = std::function<bool(QByteArray& pdf, const PdfInfo& info)>;

// The document's bytes; empty when the pages could not be made. The title and the creator are
// given to Qt's PDF writer; the author and the subject, for which it has no setter, are added
// after it by `addInfo`. Should that fail (a Qt version that ends its files otherwise), the
// document is made all the same, without them.
[[nodiscard]] QByteArray objectReportPdf(const ObjectReport& report,
                                         const AddPdfInfo& addInfo = setPdfInfo);

// Writes the PDF whole or not at all: "" when done, else a Russian message naming the file.
[[nodiscard]] std::string exportObjectReportPdf(const ObjectReport& report,
                                                const std::filesystem::path& file);

}  // namespace roofcalc::document
