#pragma once
// The client's document as a PDF file, the same pages the preview shows, with the object's
// name as its title, the designer as its author, a subject and the program as its creator.

#include <QByteArray>
#include <filesystem>
#include <string>

#include "document/object_report.h"

namespace roofcalc::document {

struct PdfInfo {
  std::string title, author, subject, creator;
};
PdfInfo pdfInfoOf(const ObjectReport& report);

// The document's bytes; empty when the PDF could not be made.
QByteArray objectReportPdf(const ObjectReport& report);

// Gives a finished PDF an information dictionary with these fields, as an incremental update
// appended to the file (the pages stay byte for byte). False when the file's end is not the
// plain cross-reference table and trailer this needs.
bool setPdfInfo(QByteArray& pdf, const PdfInfo& info);

// Writes the PDF whole or not at all: "" when done, else a Russian message naming the file.
std::string exportObjectReportPdf(const ObjectReport& report, const std::filesystem::path& file);

}  // namespace roofcalc::document
