/*
 * ReferenceDialog is the base of the fixed-size modal dialogs. The constructor sets the size, font
 * and modality; subclasses add labels and a close button and queue font-dependent work with
 * whenFirstShown, which showEvent runs once. showModally centres the dialog on the primary screen
 * and hands it to ui().showModal.
 */
#include "frame/qt/reference_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"

namespace roofcalc::gui {

ReferenceDialog::ReferenceDialog(const char* objectName, const QString& caption, QSize clientSize,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(caption);
  setFont(layoutFont(10));
  // The dialog's size is fixed to clientSize.
  setFixedSize(clientSize);
  setModal(true);
}

void ReferenceDialog::showModally() {
  // Without a primary screen, the dialog keeps its current position.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  ui().showModal(*this);
}

void ReferenceDialog::Button1Click() {
  done(QDialog::Accepted);
}

QLabel* ReferenceDialog::addLabel(const char* name, QPoint at, const QString& text,
                                  const QFont& font) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(at);
  // The label's size is worked out when the dialog is first shown, not when the label is made.
  whenFirstShown([label] { label->adjustSize(); });
  return label;
}

void ReferenceDialog::whenFirstShown(std::function<void()> build) {
  firstShowWork_.push_back(std::move(build));
}

void ReferenceDialog::showEvent(QShowEvent* event) {
  // std::exchange empties the queue before the work runs, so later shows run nothing, and work
  // queued during a build waits for the next show.
  for (const auto& build : std::exchange(firstShowWork_, {})) build();
  QDialog::showEvent(event);
}

QPushButton* ReferenceDialog::addCloseButton(QRect geometry) {
  auto* button = new QPushButton(QStringLiteral("Закрыть"), this);
  // The object name Button1 matches the slot the button is connected to.
  button->setObjectName(QStringLiteral("Button1"));
  button->setGeometry(geometry);
  connect(button, &QPushButton::clicked, this, &ReferenceDialog::Button1Click);
  return button;
}

}  // namespace roofcalc::gui
