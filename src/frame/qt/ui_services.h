#pragma once
// What the windows ask of the desktop that a test must be able to stand in for: message
// boxes, the beep of the key filter, modal dialogs, the print dialog and the browser. The program
// uses the real ones; the tests swap the members so that nothing waits in a modal loop.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "frame/messages.h"

class QDialog;
class QPrintDialog;
class QUrl;
class QWidget;

namespace roofcalc::gui {

// The application title: the caption of every message box.
inline const QString kApplicationTitle = QStringLiteral("Расчет ТАЛВИРОН");

// The answers to "Сохранить изменения …?".
enum class SaveAnswer { Save, Discard, Cancel };

// What a file chooser is asked for.
enum class FileChoice { OpenProject, SaveProject };

struct UiServices {
  std::function<void(MessageKind kind, const QString& text)> showMessage;
  std::function<void()> beep;
  std::function<void(QDialog& dialog)> showModal;
  // True when the user confirmed the dialog.
  std::function<bool(QPrintDialog& dialog)> runPrintDialog;
  // Opens a web site in the user's browser; the outcome is not reported.
  std::function<void(const QUrl& url)> openUrl;
  // A question with the three answers Сохранить / Не сохранять / Отмена.
  std::function<SaveAnswer(const QString& question)> askToSave;
  // A question with the buttons named, in their order, `preset` the one Enter presses: the
  // index of the one pressed, or `escape` when the box was closed with Escape or its title bar.
  std::function<int(const QString& question, const QStringList& buttons, int preset, int escape)>
      ask;
  // The file the user chose, or an empty text when the chooser was cancelled. `suggested` is the
  // folder or file the chooser starts at.
  std::function<QString(QWidget* parent, FileChoice choice, const QString& suggested)> chooseFile;
};

UiServices& ui();
void restoreDesktopUiServices();

void showError(const QString& text);
void showInformation(const QString& text);
void showMessages(const Messages& messages);

// Runs the body of an event handler. An exception never leaves a slot: a CalcError shows its
// text, anything else the error box as well (an unknown exception with no text).
void guarded(const std::function<void()>& body);

// The decimal separator of the user's numeric locale ("." when the locale gives none).
std::string decimalSeparator();

}  // namespace roofcalc::gui
