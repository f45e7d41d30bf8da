/*
 * Builds the report PDF in memory, adds an information dictionary as an incremental update, and
 * writes the result to a file. objectReportPdf paints the pages through printObjectReport into a
 * QPdfWriter. It then calls addInfo, setPdfInfo by default, which reads only the last trailer and
 * startxref of Qt's output. exportObjectReportPdf ties the two together and turns a failure into a
 * message. pdfInfoOf gives the same fields to both the writer and the dictionary.
 */
#include "document/pdf_export.h"

#include <QBuffer>
#include <QDateTime>
#include <QPdfWriter>
#include <QRegularExpression>

#include "document/document_pages.h"
#include "files/file_writer.h"

namespace roofcalc::document {

namespace {

// A PDF text string: UTF-16BE with its byte order mark, in hex, so any text is safe in it.
QByteArray pdfText(const std::string& utf8) {
  const QString s = QString::fromStdString(utf8);
  // Example: "Аб" becomes <FEFF04100431>. Iterating QChar yields UTF-16 code units, so a character
  // beyond the basic plane comes out as its surrogate pair, as UTF-16BE requires.
  QByteArray bytes("FEFF");
  for (QChar c : s) bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return '<' + bytes + '>';
}

}  // namespace

PdfInfo pdfInfoOf(const ObjectReport& report) {
  // An unnamed object gets the generic title; an empty designer is later left out of the
  // dictionary rather than written as an empty author.
  return {report.object.name.empty() ? "Отчет по объекту" : report.object.name,
          report.object.designer, "Отчет по объекту: расчеты плоской кровли", "roofcalc"};
}

QByteArray objectReportPdf(const ObjectReport& report, const AddPdfInfo& addInfo) {
  const PdfInfo info = pdfInfoOf(report);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromStdString(info.title));
    writer.setCreator(QString::fromStdString(info.creator));
    writer.setResolution(600);
    // Returning inside the scope yields an empty array, the one case exportObjectReportPdf reports
    // as a failure.
    if (!printObjectReport(writer, report)) return {};
  }
  // A document without its author is still the client's document.
  static_cast<void>(addInfo(bytes, info));
  return bytes;
}

bool setPdfInfo(QByteArray& pdf, const PdfInfo& info) {
  // The last trailer names the catalogue and the information dictionary; the new dictionary
  // takes the old one's object number, so every reader that follows /Prev sees it.
  const qsizetype trailerAt = pdf.lastIndexOf("trailer");
  const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
  // Both searches run from the end of the file, and startxref must follow the trailer, or nothing
  // is changed.
  if (trailerAt < 0 || startxrefAt < trailerAt) return false;
  const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startxrefAt - trailerAt));
  const QString tail = QString::fromLatin1(pdf.mid(startxrefAt));
  const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
  const auto root =
      QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
  const auto infoRef =
      QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).match(trailer);
  const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
  // /Size, /Root and the previous xref offset are required; /Info is optional.
  if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch()) return false;
  // Without an old dictionary, the new one is the next object.
  const int object = infoRef.hasMatch() ? infoRef.captured(1).toInt() : size.captured(1).toInt();
  const int newSize = std::max(size.captured(1).toInt(), object + 1);

  if (!pdf.endsWith('\n')) pdf += '\n';
  // The offset is taken after the added newline, so the xref entry points at the object's first
  // byte.
  const qsizetype objectAt = pdf.size();
  QByteArray update;
  update += QByteArray::number(object) + " 0 obj\n<<\n";
  update += "/Title " + pdfText(info.title) + "\n";
  if (!info.author.empty()) update += "/Author " + pdfText(info.author) + "\n";
  update += "/Subject " + pdfText(info.subject) + "\n";
  update += "/Creator " + pdfText(info.creator) + "\n";
  update += "/Producer " + pdfText(info.creator) + "\n";
  update += "/CreationDate (D:" +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
            "Z)\n>>\nendobj\n";
  const qsizetype xrefAt = objectAt + update.size();
  // A one-entry subsection: each entry is 20 bytes, a 10-digit offset, generation 00000, "n", a
  // space and a newline.
  update += "xref\n" + QByteArray::number(object) + " 1\n" +
            QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
  // The new trailer repeats /Root, points /Info at the new object, links the previous table
  // through /Prev, and startxref gives the offset of the new table.
  update += "trailer\n<<\n/Size " + QByteArray::number(newSize) + "\n/Root " +
            root.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
            prev.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
            "\n%%EOF\n";
  pdf += update;
  return true;
}

std::string exportObjectReportPdf(const ObjectReport& report, const std::filesystem::path& file) {
  const QByteArray pdf = objectReportPdf(report);
  // The message names the target file even though nothing was written.
  if (pdf.isEmpty())
    return "Не удалось составить отчет в формате PDF для файла «" + file.string() + "».";
  files::FileWriter writer;
  return files::writeFileWhole(file, std::string_view(pdf.constData(), pdf.size()), writer,
                               "отчет");
}

}  // namespace roofcalc::document
