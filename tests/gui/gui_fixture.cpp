/*
 * Stands in for the desktop's user interface during window tests and drives calculation windows as
 * a user would. The constructor replaces each UI service with a lambda that records the call into
 * the fixture's public fields and answers from what the test queued there. It also points settings
 * and XDG folders into a per-test temporary folder, so it must run before any window reads
 * settings. WindowDriver sends clicks, keys and list moves to named controls and mirrors each
 * resulting value into a core form model through applyUserAction. The PDF helpers run pdftotext
 * and pdfinfo as child processes and parse what they print.
 */
#include "gui/gui_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include "frame/qt/program_style.h"
#include "frame/qt/radio_group_box.h"
#include "frame/qt/ui_services.h"
#include "frame/user_action.h"

#ifndef ROOFCALC_SOURCE_SHARE
#error "ROOFCALC_SOURCE_SHARE must name the folder of the shipped data files"
#endif

namespace roofcalc::gui::testing {

// With no model, nothing is mirrored; a refused action fails the current test with the model's own
// message, and QVERIFY2 then returns from this function.
void WindowDriver::mirror(std::string_view name, const QString& value) const {
  if (!model) return;
  const std::string problem = applyUserAction(*model, {name, value.toStdString()});
  QVERIFY2(problem.empty(), problem.c_str());
}

void WindowDriver::click(std::string_view name) const {
  QWidget* w = child(name);
  QTest::mouseClick(w, Qt::LeftButton);
  // A click selects a radio button, so the model gets "1"; clicks on other widgets change nothing
  // in the model.
  if (qobject_cast<QRadioButton*>(w)) mirror(name, QStringLiteral("1"));
}

void WindowDriver::retype(std::string_view edit, const QString& text) const {
  auto* e = child<QLineEdit>(edit);
  e->selectAll();
  // The field's text is selected and deleted, then the new text is typed through the key filter;
  // the model is then given whatever the field shows, which can differ from `text`.
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, text);
  mirror(edit, e->text());
}

void WindowDriver::typeKeys(std::string_view name, const QString& text) const {
  QWidget* w = child(name);
  for (QChar ch : text) {
    // Key_unknown with the character as the event's text lets keys of any script reach the widget,
    // one press and one release each.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) mirror(name, e->text());
}

void WindowDriver::pick(std::string_view list, int index) const {
  auto* c = child<QComboBox>(list);
  // Each arrow key moves one item and each step is mirrored, so going from 0 to 2 runs the model's
  // change handler at 1 and then at 2. The check below stops the loop when the list cannot move,
  // for example at a target index past its end.
  while (c->currentIndex() != index) {
    const int before = c->currentIndex();
    QTest::keyClick(c, before < index ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY2(c->currentIndex() != before, "the list did not move");
    mirror(list, QString::number(c->currentIndex()));
  }
}

void WindowDriver::pickRadio(std::string_view group, int index) const {
  // Buttons are taken in the order findChildren returns them, and the model gets the same index as
  // the item of its group.
  QTest::mouseClick(child<RadioGroupBox>(group)->findChildren<QRadioButton*>().at(index),
                    Qt::LeftButton);
  mirror(group, QString::number(index));
}

GuiFixture::GuiFixture() {
  installProgramStyle();  // the windows look and behave as in the program
  UiServices& s = ui();
  s.showMessage = [this](MessageKind kind, const QString& text) {
    messages.push_back({kind, text});
  };
  s.beep = [this] { ++beeps; };
  s.showModal = [this](QDialog& dialog) {
    modalDialogs.push_back(&dialog);
    if (inModal) inModal(dialog);
  };
  // With no printDialog set, the dialog counts as confirmed.
  s.runPrintDialog = [this](QPrintDialog& dialog) { return !printDialog || printDialog(dialog); };
  s.openUrl = [this](const QUrl& url) { openedUrls.push_back(url); };
  s.askToSave = [this](const QString& question) {
    questions.push_back(question);
    return saveAnswer;
  };
  // Each question with its own buttons takes the next press. With buttons {"Да", "Нет"} and
  // presses {"Нет"}, it answers 1; the next question finds presses empty and gets `escape`. A text
  // that is not among the buttons also gets `escape`.
  s.ask = [this](const QString& question, const QStringList& buttons, int, int escape) {
    questions.push_back(question);
    questionButtons.push_back(buttons);
    if (presses.empty()) return escape;
    const QString pressed = presses.front();
    presses.erase(presses.begin());
    const int at = static_cast<int>(buttons.indexOf(pressed));
    return at < 0 ? escape : at;
  };
  s.chooseFile = [this](QWidget*, FileChoice choice, const QString& suggested) {
    fileChoosers.push_back(choice);
    suggestedFiles.push_back(suggested);
    // With no files left, an empty text is returned, which cancels the chooser.
    if (chosenFiles.empty()) return QString();
    const QString file = chosenFiles.front();
    chosenFiles.erase(chosenFiles.begin());
    return file;
  };
  // Qt keeps the settings path of its first use; set it for this test.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     userFolders_.filePath(QStringLiteral("config")));
  // The state folder here is the parent of the folder stateFolder names.
  qputenv("XDG_CONFIG_HOME", userFolders_.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_STATE_HOME", userFolders_.filePath(QStringLiteral("state")).toLocal8Bit());
}

QString GuiFixture::stateFolder() const {
  return userFolders_.filePath(QStringLiteral("state/roofcalc"));
}

GuiFixture::~GuiFixture() {
  // The MDI area, with any windows still in it, is destroyed while the recording services are
  // still installed, before the desktop ones are restored.
  mdiArea_.reset();
  restoreDesktopUiServices();
}

void GuiFixture::useDataFolder(const std::vector<std::pair<QString, QByteArray>>& files) {
  // Each call makes a new folder; the previous one goes with the old QTemporaryDir. A file that
  // cannot be opened is skipped without a word.
  folder_ = std::make_unique<QTemporaryDir>();
  for (const auto& [name, bytes] : files) {
    QFile f(folder_->filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  dataFolders_ = DataFolders{{folder_->path().toStdString()}};
}

void GuiFixture::useShippedDataFolder() {
  std::vector<std::pair<QString, QByteArray>> files;
  for (const char* name :
       {"wind.txt", "klimat.txt", "materials.txt", "climate_monthly.txt", "permeability.txt",
        "thin_layers.txt", "moisture_increment.txt", "maximum_moisture_plane.txt"})
    files.emplace_back(QString::fromLatin1(name), shippedFile(QString::fromLatin1(name)));
  useDataFolder(files);
}

QByteArray GuiFixture::shippedFile(const QString& name) {
  QFile f(QStringLiteral(ROOFCALC_SOURCE_SHARE "/") + name);
  // A shipped file that cannot be read yields empty bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList GuiFixture::leftoverWindows() {
  // Windows passed to deleteLater are deleted first, so only those truly left are listed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList left;
  for (QWidget* w : QApplication::topLevelWidgets())
    left << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
  return left;
}

QMdiArea& GuiFixture::mdiArea() {
  // The area is made on first use at 1200×900 and shown.
  if (!mdiArea_) {
    mdiArea_ = std::make_unique<QMdiArea>();
    mdiArea_->resize(1200, 900);
    mdiArea_->show();
  }
  return *mdiArea_;
}

PdfText readPdfText(const QString& path) {
  PdfText result;
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // The process gets 30 seconds; on a timeout or a nonzero exit, the error holds Qt's error text
  // followed by the tool's stderr.
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    result.error = QStringLiteral("pdftotext failed: ") + pdftotext.errorString() +
                   QString::fromUtf8(pdftotext.readAllStandardError());
    return result;
  }
  QXmlStreamReader xml(pdftotext.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attr = xml.attributes();
    if (xml.name() == u"page") {
      result.pages.emplace_back(attr.value(QLatin1String("width")).toDouble(),
                                attr.value(QLatin1String("height")).toDouble());
    } else if (xml.name() == u"word") {
      // A word's page is the count of pages seen so far, so it is 1-based.
      PdfWord w{static_cast<int>(result.pages.size()),
                attr.value(QLatin1String("xMin")).toDouble(),
                attr.value(QLatin1String("yMin")).toDouble(),
                attr.value(QLatin1String("xMax")).toDouble(),
                attr.value(QLatin1String("yMax")).toDouble(),
                QString()};
      w.text = xml.readElementText();
      result.words.push_back(w);
    }
  }
  // On a parse error, the pages and words read before it are kept.
  if (xml.hasError()) result.error = xml.errorString();
  return result;
}

QString readPdfTitle(const QString& path) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
  if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) return {};
  for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed();
  return {};
}

}  // namespace roofcalc::gui::testing
