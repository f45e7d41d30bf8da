#include "shell/welcome_panel.h"

#include <qdrawutil.h>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>

#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"

// The pictures are a resource of a static library, which needs registering by hand; the macro
// works only outside a namespace.
static void initBrandMarks() {
  Q_INIT_RESOURCE(brand_marks);
}

namespace roofcalc::gui {

const QUrl WelcomePanel::kInsulationSite(QStringLiteral("https://www.talviron.example/"));
const QUrl WelcomePanel::kMembraneSite(QStringLiteral("https://www.verdamin.example/"));
const QUrl WelcomePanel::kFastenerSite(QStringLiteral("https://www.korvant.example/"));

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

namespace {

// The panel's face, which the whole program shares (installFontSubstitutions).
QFont panelFont(bool bold) {
  return layoutFont(11, bold);
}

ClickableLabel* addLink(QWidget* panel, const char* name, QPoint at, const QUrl& url) {
  auto* label = new ClickableLabel(url.host(), panel);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(panelFont(false));
  makeTextBlue(label);
  label->setCursor(Qt::PointingHandCursor);
  label->move(at);
  fitLabelToText(label);
  return label;
}

void addImage(QWidget* panel, const char* name, QPoint at, const QPixmap& mark) {
  auto* image = new QLabel(panel);
  image->setObjectName(QString::fromLatin1(name));
  image->setPixmap(mark);
  image->setGeometry(at.x(), at.y(), 240, 60);
}

}  // namespace

// The three brand marks are pictures of our own (240 x 60), compiled into the program: drawing
// them at start-up would load four fonts before the main window could show. They are plain
// pixel maps stored unpacked, so that the pixels are used where they lie in the program's
// image: unpacking or decoding them cost more than laying out the whole panel, and a reader
// left to guess the format loads every image-format plugin installed.
namespace {
QPixmap brandMark(const char* name) {
  const QString path = QStringLiteral(":/brand/%1.ppm").arg(QLatin1String(name));
  constexpr int kWidth = 240, kHeight = 60;
  static constexpr char kHeader[] = "P6\n240 60\n255\n";  // binary RGB, 8 bits a channel
  constexpr qint64 kHeaderSize = sizeof kHeader - 1;
  const QResource resource(path);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
      resource.size() != kHeaderSize + 3 * kWidth * kHeight ||
      QByteArrayView(resource.data(), kHeaderSize) != QByteArrayView(kHeader, kHeaderSize)) {
    QImageReader reader(path, "PPM");  // a picture redrawn in another shape still shows
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
  }
  return QPixmap::fromImage(
      QImage(resource.data() + kHeaderSize, kWidth, kHeight, 3 * kWidth, QImage::Format_RGB888));
}
}  // namespace

QPixmap insulationBrandMark() {
  return brandMark("talviron");
}

QPixmap membraneBrandMark() {
  return brandMark("verdamin");
}

QPixmap fastenerBrandMark() {
  return brandMark("korvant");
}

// The panel's own texts, all in its bold face: drawn by the panel rather than each by a label
// of its own, which measured its text three times over before the main window could show.
namespace {
struct PanelText {
  QPoint at;  // the top-left corner of the text
  const char16_t* text;
  bool blue;
};
constexpr PanelText kPanelTexts[] = {
    {{119, 10}, u"Программа разработана", true},
    {{41, 25}, u"ООО «Кровля-Проект» и НИЦ «Теплозащита»", true},
    {{45, 40}, u"для расчета плоских кровель с использованием:", true},
    {{33, 78}, u"Теплоизоляции", false},
    {{33, 145}, u"Гидроизоляции", false},
    {{33, 203}, u"Крепежа", false},
    {{7, 274}, u"Вопросы и пожелания: info@krovlya-proekt.example", true},
};
}  // namespace

WelcomePanel::WelcomePanel(QWidget* parent) : QFrame(parent) {
  initBrandMarks();
  setObjectName(QStringLiteral("Panel1"));
  resize(433, 297);
  setAutoFillBackground(true);
  connect(addLink(this, "Label1", {49, 91}, kInsulationSite), &ClickableLabel::clicked, this,
          &WelcomePanel::Label1Click);
  addImage(this, "Image2", {176, 65}, insulationBrandMark());
  connect(addLink(this, "Label7", {49, 158}, kMembraneSite), &ClickableLabel::clicked, this,
          &WelcomePanel::Label7Click);
  addImage(this, "Image1", {176, 132}, membraneBrandMark());
  connect(addLink(this, "Label8", {49, 217}, kFastenerSite), &ClickableLabel::clicked, this,
          &WelcomePanel::Label8Click);
  addImage(this, "Image3", {176, 198}, fastenerBrandMark());
}

void WelcomePanel::Label1Click() {
  ui().openUrl(kInsulationSite);
}
void WelcomePanel::Label7Click() {
  ui().openUrl(kMembraneSite);
}
void WelcomePanel::Label8Click() {
  ui().openUrl(kFastenerSite);
}

void WelcomePanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // A lowered outer and a raised inner bevel.
  QPainter p(this);
  qDrawShadePanel(&p, rect(), palette(), true, 1);
  qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
  // Where a label sized to its text would put it: left, at the top of its line.
  p.setFont(panelFont(true));
  for (const PanelText& t : kPanelTexts) {
    p.setPen(t.blue ? QColor(0, 0, 255) : palette().color(QPalette::WindowText));
    p.drawText(QRect(t.at, QPoint(width() - 1, height() - 1)), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf16(t.text));
  }
}

QFrame* createWelcomePanel(QWidget* parent) {
  return new WelcomePanel(parent);
}

}  // namespace roofcalc::gui
