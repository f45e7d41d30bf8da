#pragma once
// roofcalc --export-pdf PROJECT OUT.pdf: the project's document written as a PDF without a
// window, for scripts and servers; no display is needed.

namespace roofcalc::gui {

inline constexpr const char* kExportPdfOption = "--export-pdf";

// The whole program in that mode: 0 when OUT.pdf holds the document and every calculation
// computed; 1 with a message on stderr otherwise (OUT.pdf is then either whole or untouched);
// 2 for a wrong command line.
int exportPdfCommand(int argc, char** argv);

}  // namespace roofcalc::gui
