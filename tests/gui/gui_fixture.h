#pragma once
// The one fixture of the window tests: message boxes, beeps, modal dialogs, the print dialog
// and the browser are recorded instead of shown, so no test waits in a modal loop; a test's
// data files live in a temporary folder of its own; and no window may outlive its test.

#include <QDialog>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "frame/messages.h"
#include "frame/qt/calc_window.h"
#include "frame/qt/ui_services.h"

class QMdiArea;
class QPrintDialog;

namespace roofcalc::gui::testing {

// A control of a calculation window by its name; a missing one ends the test program.
template <typename W = QWidget, typename Window>
W* control(Window* window, const QString& name) {
  W* w = window->client()->template findChild<W*>(name);
  if (!w) qFatal("no control %s", qPrintable(name));
  return w;
}

// Drives a calculation window as a user does, by its controls' names: mouse clicks, typed keys,
// list picks with the arrow keys. With a model beside it (the core's form of the same
// calculation, created from the same data), every typed text and every pick is applied to the
// model too, as the same user's action, so that the window's report can be compared with the
// model's.
class WindowDriver {
 public:
  CalcWindow* window = nullptr;
  CalcForm* model = nullptr;

  template <typename W = QWidget>
  W* child(std::string_view name) const {
    return control<W>(window, objectNameOf(name));
  }
  template <typename W = QWidget>
  W* child(const char* name) const {
    return child<W>(std::string_view(name));
  }
  template <typename W = QWidget>
  W* child(const QString& name) const {
    return control<W>(window, name);
  }

  // A mouse click; a radio button is selected in the model too.
  void click(std::string_view name) const;
  // Selects the field's text, deletes it and types the new text key by key (through the key
  // filter); the model takes what the field then shows.
  void retype(std::string_view edit, const QString& text) const;
  // Text of any script, one key press per character (QTest::keyClicks knows only ASCII); an
  // edit's resulting text goes to the model.
  void typeKeys(std::string_view name, const QString& text) const;
  // Picks with the arrow keys: every item passed on the way is picked in turn, in the window
  // and in the model alike.
  void pick(std::string_view list, int index) const;
  // Clicks the radio group's button of that item.
  void pickRadio(std::string_view group, int index) const;

 private:
  void mirror(std::string_view name, const QString& value) const;
};

struct RecordedMessage {
  MessageKind kind;
  QString text;
};

class GuiFixture {
 public:
  GuiFixture();
  ~GuiFixture();
  GuiFixture(const GuiFixture&) = delete;
  GuiFixture& operator=(const GuiFixture&) = delete;

  std::vector<RecordedMessage> messages;
  int beeps = 0;
  std::vector<QDialog*> modalDialogs;
  // What the user does in a modal dialog while it is shown (fills in fields, accepts it); by
  // default nothing, which leaves it rejected.
  std::function<void(QDialog&)> inModal;
  std::vector<QUrl> openedUrls;
  // What the user does in the print dialog; by default confirms it.
  std::function<bool(QPrintDialog&)> printDialog;
  // Every question asked (save changes, or one with buttons of its own), in order, and the
  // answers the test gives: by default "Не сохранять". At a question with buttons of its own the
  // test presses the next of `presses` by its text; with none left (or none of that text) the
  // box is closed with Escape. The buttons each such question offered are kept too.
  std::vector<QString> questions;
  SaveAnswer saveAnswer = SaveAnswer::Discard;
  std::vector<QString> presses;
  std::vector<QStringList> questionButtons;
  // The files the user chooses, one per chooser shown; an empty text (or none left) cancels it.
  // What each chooser was shown first (the folder or the suggested file) is kept.
  std::vector<QString> chosenFiles;
  std::vector<FileChoice> fileChoosers;
  std::vector<QString> suggestedFiles;

  // Makes a fresh temporary folder with these data files (name, bytes) the only data folder.
  void useDataFolder(const std::vector<std::pair<QString, QByteArray>>& files);
  // The same with the data files as the program ships them: the three of the windows and the
  // five of the moisture check.
  void useShippedDataFolder();
  // What the windows of a test are created with; none until useDataFolder.
  const DataFolders& dataFolders() const { return dataFolders_; }
  // A data file as the program ships it (wind.txt, klimat.txt, materials.txt).
  static QByteArray shippedFile(const QString& name);
  static QByteArray shippedWindFile() { return shippedFile(QStringLiteral("wind.txt")); }

  // Top-level widgets still alive after deferred deletions, by class and objectName.
  static QStringList leftoverWindows();
  // The folder the program keeps its autosave in during this test ($XDG_STATE_HOME/roofcalc).
  QString stateFolder() const;

  // A shown MDI area to open calculation windows in, as the main window does.
  QMdiArea& mdiArea();

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  // The user's settings and state folders during the test (recent projects, the autosave), so
  // that no test reads or writes the real ones.
  QTemporaryDir userFolders_;
  DataFolders dataFolders_;
  std::unique_ptr<QMdiArea> mdiArea_;
};

// One word of a PDF as pdftotext -bbox reads it back; positions in points from the top-left
// corner of the sheet.
struct PdfWord {
  int page;
  double xMin, yMin;
  double xMax, yMax;  // the reader's box spans the font's ascent and descent
  QString text;
};

struct PdfText {
  std::vector<QSizeF> pages;
  std::vector<PdfWord> words;
  QString error;  // set when the file could not be read
};

PdfText readPdfText(const QString& path);

// The document title a PDF file carries (empty when it has none or cannot be read).
QString readPdfTitle(const QString& path);

}  // namespace roofcalc::gui::testing
