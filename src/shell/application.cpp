#include "shell/application.h"

#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>
#include <exception>

#include "frame/qt/program_style.h"
#include "frame/qt/ui_services.h"
#include "shell/Mainunit.h"

// The icon is a resource of a static library, which needs registering by hand; the macro works
// only outside a namespace.
static void initWindowIconResource() {
  Q_INIT_RESOURCE(window_icon);
}

namespace roofcalc::gui {

ApplicationWindows::ApplicationWindows(const DataFolders& folders)
    : mainForm(std::make_unique<TMainForm>(folders)) {
  MainForm = mainForm.get();
}

ApplicationWindows::~ApplicationWindows() {
  if (MainForm == mainForm.get()) MainForm = nullptr;
}

RoofcalcApplication::RoofcalcApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool RoofcalcApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  } catch (...) {
    showError(QString());
  }
  exit(1);
  return false;
}

void installWindowIcon() {
  initWindowIconResource();
  // Read as PNG by the built-in reader: QIcon::addFile guesses each file's format, which
  // loads every image-format plugin installed before the main window can show.
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    QImageReader reader(QStringLiteral(":/icon/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("roofcalc"));
}

void loadQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}

void installFontSubstitutions() {
  const QStringList sans{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                         QStringLiteral("Liberation Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                             {QStringLiteral("Liberation Serif")});
  // The whole program speaks in the family its windows are laid out in; the menu, the captions
  // and the message boxes share the welcome panel's regular 11-pixel face, so start-up loads
  // two faces (regular and bold) rather than a third system one.
  // Every text of the program is Russian or Latin, which the substituted families cover; without
  // merging, Qt skips working out fallback fonts for each family at start-up.
  QFont font = layoutFont(11);
  font.setStyleStrategy(QFont::NoFontMerging);
  QApplication::setFont(font);
}

}  // namespace roofcalc::gui
