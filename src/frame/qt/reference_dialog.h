#pragma once
// The reference dialogs: fixed content, a fixed border with only a close box, centred on the
// screen, shown modally. Each belongs to the window it is shown from (referenceDialogOf), which
// makes it when first asked for and reuses it for every display; nothing global holds one, so a
// window shows its own wherever it is used.

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace roofcalc::gui {

class ReferenceDialog : public QDialog {
  Q_OBJECT
 public:
  void showModally();

 public slots:
  void Button1Click();

 protected:
  ReferenceDialog(const char* objectName, const QString& caption, QSize clientSize,
                  QWidget* parent);

  QLabel* addLabel(const char* name, QPoint at, const QString& text, const QFont& font);
  // "Закрыть" (Button1), in the dialogs' own font unless given another.
  QPushButton* addCloseButton(QRect geometry);

  // Runs `build` when the dialog is first shown. Whatever needs a font (measuring a label,
  // laying out a text, drawing a picture with lettering) waits until then: start-up need not
  // load fonts for dialogs that may never open.
  void whenFirstShown(std::function<void()> build);

  void showEvent(QShowEvent* event) override;

 private:
  std::vector<std::function<void()>> firstShowWork_;
};

// The window's dialog of this kind, made the first time it is asked for and deleted with the
// window.
template <typename Dialog>
Dialog& referenceDialogOf(QWidget& window) {
  if (auto* dialog = window.findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
    return *dialog;
  return *new Dialog(&window);
}

}  // namespace roofcalc::gui
