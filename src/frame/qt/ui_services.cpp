/*
 * Fills UiServices with real Qt dialogs and keeps one process-wide instance, which tests may
 * overwrite member by member and restoreDesktopUiServices resets. The show and guard helpers all
 * go through ui().showMessage, so a replaced member catches every message they send. Each box is
 * parented to the active window and shows its text as plain text.
 */
#include "frame/qt/ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>
#include <vector>

namespace roofcalc::gui {

namespace {

void showDesktopMessage(MessageKind kind, const QString& text) {
  // The plain "not found" messages carry no icon; errors carry the error icon.
  const QMessageBox::Icon icon =
      kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
  QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
  // Messages quote what the user typed; "<b>12</b>" in a field must read as typed, not bold.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The buttons are named here rather than left to the translation, which words them otherwise.
QMessageBox::StandardButton askDesktop(
    const QString& question,
    std::initializer_list<std::pair<QMessageBox::StandardButton, QString>> buttons,
    QMessageBox::StandardButton escape) {
  QMessageBox box(QMessageBox::Question, kApplicationTitle, question, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // Standard buttons keep their StandardButton value, so exec() returns it and askDesktopToSave
  // can switch on it; only the caption is replaced.
  for (const auto& [button, text] : buttons) box.addButton(button)->setText(text);
  // Escape, and closing the box, answer as this button.
  box.setEscapeButton(escape);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

SaveAnswer askDesktopToSave(const QString& question) {
  switch (askDesktop(question,
                     {{QMessageBox::Save, QStringLiteral("Сохранить")},
                      {QMessageBox::Discard, QStringLiteral("Не сохранять")},
                      {QMessageBox::Cancel, QStringLiteral("Отмена")}},
                     QMessageBox::Cancel)) {
    case QMessageBox::Save:
      return SaveAnswer::Save;
    case QMessageBox::Discard:
      return SaveAnswer::Discard;
    // Anything else, including a closed box, counts as Cancel, the answer that changes nothing.
    default:
      return SaveAnswer::Cancel;
  }
}

int askDesktopChoice(const QString& question, const QStringList& buttons, int preset, int escape) {
  QMessageBox box(QMessageBox::Question, kApplicationTitle, question, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  std::vector<QPushButton*> pushed;
  for (const QString& text : buttons)
    pushed.push_back(box.addButton(text, QMessageBox::ActionRole));
  // An out-of-range preset or escape, such as -1, leaves Qt's own default and escape handling in
  // place.
  auto fits = [&](int i) { return i >= 0 && i < static_cast<int>(pushed.size()); };
  if (fits(preset)) box.setDefaultButton(pushed[preset]);
  if (fits(escape)) box.setEscapeButton(pushed[escape]);
  box.exec();
  const auto at = std::find(pushed.begin(), pushed.end(), box.clickedButton());
  // When no listed button was clicked, the caller's escape index comes back unchanged, even an
  // out-of-range one such as -1.
  return at == pushed.end() ? escape : static_cast<int>(at - pushed.begin());
}

QString chooseDesktopFile(QWidget* parent, FileChoice choice, const QString& suggested) {
  const QString filter = QStringLiteral("Проекты кровли (*.roof);;Все файлы (*)");
  if (choice == FileChoice::OpenProject)
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть проект"), suggested,
                                        filter);
  QFileDialog dialog(parent, QStringLiteral("Сохранить проект"), suggested, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets ".roof", so the file shows in the chooser next time.
  dialog.setDefaultSuffix(QStringLiteral("roof"));
  // A cancelled dialog, or one accepted with no file, yields the empty text that callers take as a
  // cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

UiServices desktopServices() {
  UiServices s;
  s.showMessage = showDesktopMessage;
  s.beep = [] { QApplication::beep(); };
  s.showModal = [](QDialog& dialog) { dialog.exec(); };
  s.runPrintDialog = [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  s.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  s.askToSave = askDesktopToSave;
  s.ask = askDesktopChoice;
  s.chooseFile = chooseDesktopFile;
  return s;
}

}  // namespace

UiServices& ui() {
  // Built on first use and then shared; a member a test replaces stays replaced until
  // restoreDesktopUiServices.
  static UiServices services = desktopServices();
  return services;
}

void restoreDesktopUiServices() {
  // Overwrites every member at once, so a partial replacement is undone too.
  ui() = desktopServices();
}

void showError(const QString& text) {
  ui().showMessage(MessageKind::Error, text);
}

void showInformation(const QString& text) {
  ui().showMessage(MessageKind::Information, text);
}

void showMessages(const Messages& messages) {
  for (const Message& m : messages) ui().showMessage(m.kind, QString::fromStdString(m.text));
}

// Nothing thrown by the handler gets past here: a std::exception shows its what() text read as
// UTF-8, and any other exception shows an error box with empty text.
void guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  } catch (...) {
    showError(QString());
  }
}

std::string decimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // toStdString gives UTF-8, so a multi-byte separator stays whole.
  return point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace roofcalc::gui
