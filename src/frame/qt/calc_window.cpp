#include "frame/qt/calc_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <stdexcept>

#include "frame/qt/numeric_key_filter.h"
#include "frame/qt/program_style.h"
#include "frame/qt/qt_print_device.h"
#include "frame/qt/radio_group_box.h"
#include "frame/qt/ui_services.h"
#include "frame/report_lines.h"

namespace roofcalc::gui {

namespace {

// A drop-down list whose open list is as wide as its longest item, so that a long material
// name reads whole instead of being cut in the middle.
class ListComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    QAbstractItemView* list = view();
    // The view's own size hint measures only the rows it has laid out; every item counts here.
    int longest = 0;
    for (int i = 0; i < count(); ++i)
      longest = qMax(longest, list->fontMetrics().horizontalAdvance(itemText(i)));
    const int textMargins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int needed = qMax(list->sizeHintForColumn(0), longest + textMargins) +
                       list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    list->setMinimumWidth(qMax(width(), needed));
    QComboBox::showPopup();
  }
};

// The report always prints whole. The dialog's options say so (printMemo), but Qt's own dialog
// on Linux (6.4) shows its page range group ("Страницы с … по") whatever they say, and every time
// it is shown; a range chosen there would be ignored, so the group goes each time the dialog
// appears. Qt offers no other way to it than its name among the dialog's children: the test
// printDialogOffersNoPageRangeAndTitlesThePdf looks at the dialog as shown and fails for a Qt
// that names or places the group otherwise.
class ReportPrintDialog : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    if (auto* range = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) range->hide();
  }
};

}  // namespace

QString objectNameOf(std::string_view controlName) {
  return QString::fromLatin1(controlName.data(), static_cast<qsizetype>(controlName.size()));
}

CalcWindow::CalcWindow(const CalcWindowLayout& layout, std::unique_ptr<CalcForm> form,
                       QWidget* parent)
    : QMdiSubWindow(parent),
      layout_(layout),
      screenDpi_(logicalDpiY()),
      form_(std::move(form)),
      client_(new QWidget),
      memo_(new QPlainTextEdit(client_)),
      keyFilter_(new NumericKeyFilter(QLocale::system().decimalPoint(), this)) {
  // A title and a sizeable frame, but no system menu and no buttons in the title bar. The
  // system menu the MDI frame makes regardless would still open on a right click on the
  // caption, and offer to minimise or close the window past "Закрыть"; it goes.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setSystemMenu(nullptr);
  setWindowTitle(layout.caption);
  client_->setObjectName(QStringLiteral("client"));
  client_->setFont(layoutFont(scaled(layout.windowFontPixels)));
  setWidget(client_);

  memo_->setObjectName(objectNameOf(kReportMemo));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont memoFont(installedFamily(QStringLiteral("Arial")));
  memoFont.setPixelSize(scaled(layout.memoFontPixels));
  memo_->setFont(memoFont);
  memo_->setGeometry(scaled(layout.memoGeometry));
  memo_->setPlainText(QString::fromUtf8(kNoReportYet));

  resize(layout.outerSize);
}

CalcWindow::~CalcWindow() = default;

QStringList CalcWindow::reportLines() const {
  return memoLines(memo_);
}

int CalcWindow::scaled(int designPixels) const {
  return qRound(static_cast<double>(designPixels) * screenDpi_ / layout_.designDpi);
}

QPoint CalcWindow::scaled(QPoint designPosition) const {
  return {scaled(designPosition.x()), scaled(designPosition.y())};
}

// The right and bottom edges scale like the left and top, so controls that touch still touch.
QRect CalcWindow::scaled(QRect g) const {
  const QPoint topLeft = scaled(g.topLeft());
  return {topLeft, QPoint(scaled(g.x() + g.width()), scaled(g.y() + g.height())) - QPoint(1, 1)};
}

void CalcWindow::setKeyboardOrder(std::initializer_list<std::string_view> names) {
  hasKeyboardOrder_ = true;
  QWidget* previous = nullptr;
  for (std::string_view name : names) {
    auto* widget = client_->findChild<QWidget*>(objectNameOf(name));
    if (!widget) throw std::logic_error("no control " + std::string(name) + " to order");
    if (previous)
      QWidget::setTabOrder(previous, widget);
    else
      widget->setFocus();
    previous = widget;
  }
}

int CalcWindow::clientHeight() const {
  return contentsRect().height();
}

void CalcWindow::formCreate(const DataFolders& folders) {
  // Without an order of its own, Tab goes through the inputs and buttons in the order they were
  // laid out; the report last.
  QWidget* previous = nullptr;
  for (QWidget* w : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (hasKeyboardOrder_) break;
    if (w == memo_ || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
  if (previous) setTabOrder(previous, memo_);

  Messages messages;
  guarded([&] {
    binding_.attach(form_->state(), client_);
    binding_.onUserPick([this](const std::string& name) { userPicked(name); });
    for (QLineEdit* edit : client_->findChildren<QLineEdit*>())
      connect(edit, &QLineEdit::textEdited, this, &CalcWindow::inputsEdited);
    FormResize();
    form_->create(folders, messages);
    binding_.push();
  });
  showMessages(messages);
}

void CalcWindow::FormResize() {
  int width = this->width() - layout_.memoWidthOffset;
  int height = clientHeight() - 85;
  if (width < kMemoMinWidth) width = kMemoMinWidth;
  if (height < kMemoMinHeight) height = kMemoMinHeight;
  memo_->resize(width, height);
}

void CalcWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  FormResize();
}

void CalcWindow::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  // The style draws a focus frame only once the keyboard has moved the focus in the top-level
  // window. Four windows open with the focus on "Закрыть": a user who presses Space or Enter
  // straight away must be able to see what it will press.
  window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

void CalcWindow::userPicked(const std::string& name) {
  guarded([&] {
    binding_.pull();
    form_->changed(name);
    binding_.push();
    userPickShown(name);
  });
  emit inputsEdited();
}

const CalcForm& CalcWindow::currentForm() {
  binding_.pull();
  return *form_;
}

void CalcWindow::changeInputs(const std::function<void(CalcForm&)>& change) {
  binding_.pull();
  change(*form_);
  binding_.push();
  // What a pick shows beside the form's state (hints) follows every list, as after a user's pick.
  for (const ControlState& c : form_->state().controls())
    if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::RadioGroup) userPickShown(c.name);
}

void CalcWindow::runCalculation() {
  guarded([&] {
    binding_.pull();
    form_->state().at(kReportMemo).items = form_->calculate();
    binding_.push();
  });
  emit inputsEdited();
}

QPrinter& CalcWindow::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void CalcWindow::printMemo() {
  guarded([&] {
    // A PDF written through "Печать в файл" is titled with the window's caption rather than
    // left untitled.
    printer().setDocName(windowTitle());
    ReportPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (!ui().runPrintDialog(dialog)) return;
    const QStringList lines = printedLines(printer());
    QtPrintDevice device(printer());
    printReport(device, lines, layout_.paging);
  });
}

QStringList CalcWindow::printedLines(QPrinter&) {
  // The report as the form holds it, line for line, not as the memo happens to wrap it.
  return reportText(form_->state().at(kReportMemo).items);
}

void CalcWindow::CloseButtonClick() {
  closing_ = true;
  setAttribute(Qt::WA_DeleteOnClose);
  close();
  // The MDI frame still lays out the hidden window before it goes, eliding its caption each
  // time; it is never painted again, so it needs none.
  setWindowTitle(QString());
  emit closed();
}

void CalcWindow::closeEvent(QCloseEvent* event) {
  // Only "Закрыть" closes a calculation window, so the main window's bookkeeping stays right.
  if (!closing_) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

namespace {

// A new control of the client area under its form model's name, with its hint.
template <typename W>
W* named(W* widget, std::string_view name, const QString& hint) {
  widget->setObjectName(objectNameOf(name));
  widget->setToolTip(hint);
  return widget;
}

}  // namespace

QLabel* CalcWindow::addLabel(std::string_view name, QPoint at, const QString& text, bool bold,
                             const QString& hint) {
  auto* label = named(new QLabel(text, client_), name, hint);
  if (bold) {
    QFont f = label->font();
    f.setBold(true);
    if (layout_.boldFontPixels > 0) f.setPixelSize(scaled(layout_.boldFontPixels));
    label->setFont(f);
  }
  label->move(scaled(at));
  fitLabelToText(label);
  return label;
}

QLineEdit* CalcWindow::addEdit(std::string_view name, QRect geometry, const QString& hint,
                               bool numeric) {
  auto* edit = named(new QLineEdit(client_), name, hint);
  edit->setGeometry(scaled(geometry));
  if (numeric) edit->installEventFilter(keyFilter_);
  return edit;
}

QComboBox* CalcWindow::addComboBox(std::string_view name, QRect geometry, const QString& hint) {
  auto* combo = named(new ListComboBox(client_), name, hint);
  // Eight items at a time; the program's style opens the list below the field.
  combo->setMaxVisibleItems(kListDropDownCount);
  combo->setGeometry(scaled(geometry));
  return combo;
}

QPushButton* CalcWindow::addButton(std::string_view name, QRect geometry, const QString& text,
                                   const QString& hint) {
  auto* button = named(new QPushButton(text, client_), name, hint);
  button->setGeometry(scaled(geometry));
  button->setAutoDefault(false);
  return button;
}

QPushButton* CalcWindow::addInfoButton(std::string_view name, QRect geometry, int letterPixels) {
  QPushButton* button =
      addButton(name, geometry, QStringLiteral("i"), QStringLiteral("Дополнительная информация"));
  QFont f(installedFamily(QStringLiteral("Times New Roman")));
  f.setPixelSize(scaled(letterPixels));
  f.setBold(true);
  button->setFont(f);
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, p.color(QPalette::Link));
  button->setPalette(p);
  return button;
}

RadioGroupBox* CalcWindow::addRadioGroup(std::string_view name, QRect geometry,
                                         const QString& caption, const QString& hint) {
  auto* group = named(new RadioGroupBox(caption, client_), name, hint);
  group->setGeometry(scaled(geometry));
  return group;
}

QGroupBox* CalcWindow::addGroupFrame(std::string_view name, QRect geometry, const QString& caption,
                                     const QString& hint) {
  auto* frame = named(new QGroupBox(caption, client_), name, hint);
  frame->setGeometry(scaled(geometry));
  return frame;
}

QRadioButton* CalcWindow::addRadioButton(std::string_view name, QPoint at, const QString& text,
                                         const QString& hint) {
  auto* radio = named(new QRadioButton(text, client_), name, hint);
  radio->move(scaled(at));
  radio->adjustSize();
  return radio;
}

QPlainTextEdit* CalcWindow::addMemo(std::string_view name, QRect geometry) {
  auto* memo = named(new QPlainTextEdit(client_), name, QString());
  memo->setGeometry(scaled(geometry));
  return memo;
}

}  // namespace roofcalc::gui
