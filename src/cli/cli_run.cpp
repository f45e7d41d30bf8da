#include "cli/cli_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "calc/calculations.h"
#include "cli/state_json.h"
#include "files/file_writer.h"
#include "frame/calc_error.h"
#include "frame/text_encoding.h"
#include "frame/user_action.h"
#include "project/checked_construction.h"
#include "project/object_defaults.h"
#include "project/project.h"

namespace roofcalc::cli {

namespace {

// The command line as the user typed it is the one thing the help cannot translate: the
// calculation names, NAME=VALUE and the options stay as they are typed.
const char kSynopsis[] =
    "Использование: roofcalc-cli CALC [NAME=VALUE ...] [--state] [--encoding=utf-8|cp1251]\n";

// Those of the menu "Вид расчета": a usage error reads as it always has. The calculations of a
// project alone are in the help.
std::string calculationNames() {
  std::string names;
  for (const auto& c : calculations()) {
    if (c.menu.place != MenuPlace::CalculationKinds) continue;
    if (!names.empty()) names += ' ';
    names += c.name;
  }
  return names;
}

// What a usage error prints after its own line: enough to retype the command.
std::string usage() {
  return std::string(kSynopsis) + "CALC — один из расчетов: " + calculationNames() +
         "\nПодробнее: roofcalc-cli --help\n";
}

// Each calculation's name and what it calculates, the names in a column wide enough for them.
std::string calculationLines() {
  size_t width = 0;
  for (const Calculation& c : calculations())
    width = std::max(width, std::string_view(c.name).size());
  std::string lines;
  for (const Calculation& c : calculations())
    lines += "  " + std::string(c.name) +
             std::string(width + 2 - std::string_view(c.name).size(), ' ') + c.help + "\n";
  return lines;
}

std::string help() {
  return std::string(kSynopsis) +
         "Выполняет расчеты программы roofcalc без окна: задает элементам окна расчета\n"
         "значения NAME=VALUE по порядку, как это сделал бы пользователь, и нажимает «Расчет».\n"
         "\n"
         "CALC — один из расчетов:\n" +
         calculationLines() +
         "\n"
         "Параметры:\n"
         "  NAME=VALUE  элемент окна NAME (Edit2, RegionComboBox, RadioButton3, ...): поле\n"
         "              ввода получает текст VALUE, список или группа переключателей —\n"
         "              пункт с номером VALUE (с нуля) или с текстом VALUE, переключатель\n"
         "              выбирается значением 1\n"
         "  --project FILE\n"
         "              сначала восстановить данные этого расчета, сохраненные в проекте FILE\n"
         "  --save FILE\n"
         "              после успешного расчета записать его данные и отчет в проект FILE\n"
         "  --state     вместо расчета вывести состояние элементов окна (JSON)\n"
         "  --encoding=utf-8|cp1251\n"
         "              кодировка вывода, по умолчанию utf-8\n"
         "  --help, -h  эта справка\n"
         "  --version   версия программы\n"
         "\n"
         "Отчет выводится в stdout, код возврата 0. Ошибка расчета выводится в stderr,\n"
         "код возврата 1; ошибка в командной строке — код возврата 2.\n"
         "\n"
         "roofcalc-cli report FILE выводит данные объекта и отчеты всех расчетов проекта FILE.\n"
         "\n"
         "roofcalc-cli batch читает расчеты из stdin, по одному в строке (JSON Lines):\n"
         "  {\"calc\": \"fastener\", \"actions\": [\"Edit2=36\", \"RegionComboBox=3\"]}\n"
         "(по желанию и \"project\": \"FILE\") и на каждую строку выводит одну строку JSON:\n"
         "{\"report\": [...]} — отчет, как его выводит roofcalc-cli CALC NAME=VALUE ..., или\n"
         "{\"error\": \"...\", \"exit\": 1} — сообщение и код возврата. Файлы данных читаются\n"
         "один раз; код возврата 0, если все строки дали отчет, иначе 1.\n";
}

// The last --encoding decides, as in the loop below; known before the loop so that a usage
// error found early still reaches a code page 1251 console readable.
bool lastEncodingIsCp1251(const std::vector<std::string>& args) {
  bool cp1251 = false;
  for (const auto& arg : args) {
    if (arg == "--encoding=utf-8" || arg == "--encoding=UTF-8") cp1251 = false;
    if (arg == "--encoding=cp1251" || arg == "--encoding=CP1251") cp1251 = true;
  }
  return cp1251;
}

// A calculation's form as its window opens (the data files, with what the window would say on
// stderr), with what it checks of the project and the inputs the project saved for it put back
// where there are any.
std::unique_ptr<CalcForm> openForm(const Calculation& calculation, const DataFolders& folders,
                                   const std::string& separator, const project::Project* project,
                                   const project::SavedCalculation* saved,
                                   const std::function<std::string(const std::string&)>& encode,
                                   std::string& err) {
  auto form = calculation.make(separator);
  Messages messages;
  form->create(folders, messages);
  for (const auto& m : messages) err += encode(m.text) + "\n";
  if (project)
    if (const std::string lost = project::giveProjectInputs(*form, *project, folders);
        !lost.empty())
      err += encode(lost) + "\n";
  if (saved) {
    if (const std::string lost = project::restore(*form, calculation, *saved); !lost.empty())
      err += encode(lost) + "\n";
  } else if (project) {
    // Not saved yet (a calculation of the project alone): it starts from the object's data, as
    // its window opened in the project does.
    if (const std::string lost = project::applyObjectData(*form, calculation, project->object);
        !lost.empty())
      err += encode("Из данных объекта не взято: " + lost + ".") + "\n";
  }
  return form;
}

// The object's data, then each saved calculation computed afresh from its inputs, in the
// order of the menu. A calculation that fails still lets the others print.
int printProject(const std::filesystem::path& file, const DataFolders& folders,
                 const std::string& separator,
                 const std::function<std::string(const std::string&)>& encode, CliOutput& output) {
  project::ReadResult read = project::read(file);
  if (!read.project) {
    output.err += encode("roofcalc-cli: " + read.error + "\n");
    return kCalculationFailed;
  }
  project::localise(*read.project, separator);
  // Sections apart by a blank line; a project without object data starts with its first report.
  std::string section;
  for (const ObjectField& f : objectFields())
    if (const std::string& value = read.project->object.*f.member; !value.empty())
      section += std::string(f.label) + ": " + value + "\n";
  if (!section.empty()) output.out += encode("Данные объекта\n" + section);
  int status = kOk;
  for (const Calculation& calculation : calculations()) {
    const project::SavedCalculation* saved = read.project->find(calculation.name);
    if (!saved) continue;
    auto form =
        openForm(calculation, folders, separator, &*read.project, saved, encode, output.err);
    if (!output.out.empty()) output.out += "\n";
    output.out += encode(calculation.caption) + "\n";
    try {
      for (const auto& line : form->calculate()) output.out += encode(line) + "\n";
    } catch (const CalcError& e) {
      output.err += encode(std::string(calculation.caption) + ": " + e.what()) + "\n";
      status = kCalculationFailed;
    }
  }
  return status;
}

}  // namespace

int runCli(const std::vector<std::string>& args, const DataFolders& folders,
           const std::string& separator, CliOutput& output) {
  bool printState = false;
  bool cp1251 = lastEncodingIsCp1251(args);
  const Calculation* calculation = nullptr;
  std::vector<UserAction> actions;
  bool printReport = false;  // "report FILE"
  std::optional<std::string> projectFile, saveFile, reportFile;

  auto encode = [&cp1251](const std::string& utf8) { return cp1251 ? utf8ToCp1251(utf8) : utf8; };
  auto usageError = [&](const std::string& problem) {
    output.err += encode("roofcalc-cli: " + problem + "\n" + usage());
    return kUsageError;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--project FILE" and "--project=FILE" alike; the file name is taken as it is typed.
    auto fileOption = [&](const char* option, std::optional<std::string>& file) {
      const std::string name = option;
      if (arg == name) {
        if (i + 1 == args.size()) return false;
        file = args[++i];
        return true;
      }
      if (arg.starts_with(name + "=")) file = arg.substr(name.size() + 1);
      return file.has_value() && !file->empty();
    };
    if (arg == "--project" || arg.starts_with("--project=")) {
      if (!fileOption("--project", projectFile))
        return usageError("после --project нужно имя файла");
    } else if (arg == "--save" || arg.starts_with("--save=")) {
      if (!fileOption("--save", saveFile)) return usageError("после --save нужно имя файла");
    } else if (arg == "--state") {
      printState = true;
    } else if (arg == "--encoding=utf-8" || arg == "--encoding=UTF-8") {
      cp1251 = false;
    } else if (arg == "--encoding=cp1251" || arg == "--encoding=CP1251") {
      cp1251 = true;
    } else if (arg == "--help" || arg == "-h") {
      output.out += encode(help());
      return kOk;
    } else if (arg == "--version") {
      output.out += "roofcalc-cli " ROOFCALC_VERSION "\n";
      return kOk;
    } else if (arg.starts_with("--")) {
      return usageError("неизвестный параметр «" + arg + "»");
    } else if (printReport) {
      if (reportFile) return usageError("лишний аргумент «" + arg + "»");
      reportFile = arg;
    } else if (!calculation && arg == "batch") {
      return usageError("batch читает расчеты из stdin и не принимает других аргументов");
    } else if (!calculation && arg == "report") {
      printReport = true;
    } else if (!calculation) {
      calculation = findCalculation(arg);
      if (!calculation) return usageError("неизвестный расчет «" + arg + "»");
    } else {
      const auto eq = arg.find('=');
      if (eq == std::string::npos || eq == 0)
        return usageError("ожидается NAME=VALUE, а не «" + arg + "»");
      actions.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
  }
  if (printReport) {
    if (!reportFile) return usageError("после report нужно имя файла проекта");
    if (printState || projectFile || saveFile)
      return usageError("report FILE не принимает --state, --project и --save");
    return printProject(*reportFile, folders, separator, encode, output);
  }
  if (!calculation) return usageError("не указан расчет");
  if (calculation->menu.place == MenuPlace::ProjectOnly && !projectFile)
    return usageError("расчет «" + std::string(calculation->name) +
                      "» выполняется только в проекте: укажите --project FILE");
  if (printState && saveFile)
    return usageError("--save сохраняет расчет и не сочетается с --state");

  // Read before anything is computed: a file that would be refused at the end must not cost
  // the user a calculation first, nor be overwritten. Another program saving into the same
  // project meanwhile would have its part dropped by the write below, so the read, the
  // calculation and the write are one turn under the project's lock; what is not a plain file
  // (which the read refuses) takes no lock beside it.
  std::optional<project::Project> saveInto;
  std::optional<files::SaveLock> saveLock;
  if (saveFile) {
    struct stat there {};
    if (::stat(saveFile->c_str(), &there) != 0 || S_ISREG(there.st_mode)) {
      std::string problem;
      saveLock = files::SaveLock::acquire(*saveFile, files::SaveLock::kPatience, problem);
      if (!saveLock) {
        output.err += encode("roofcalc-cli: " + problem + "\n");
        return kCalculationFailed;
      }
    }
    if (!project::exists(*saveFile)) {
      saveInto.emplace();
      saveInto->decimalSeparator = separator;
    } else {
      project::ReadResult existing = project::read(*saveFile);
      if (!existing.project) {
        output.err += encode("roofcalc-cli: " + existing.error + " Файл не изменен.\n");
        return kCalculationFailed;
      }
      saveInto = std::move(existing.project);
      // One separator for the whole file: the calculations already in it join this one's.
      project::localise(*saveInto, separator);
    }
  }
  std::optional<project::Project> opened;
  const project::SavedCalculation* restored = nullptr;
  if (projectFile) {
    project::ReadResult read = project::read(*projectFile);
    if (!read.project) {
      output.err += encode("roofcalc-cli: " + read.error + "\n");
      return kCalculationFailed;
    }
    opened = std::move(read.project);
    project::localise(*opened, separator);
    restored = opened->find(calculation->name);
    // A calculation of the project alone starts from its defaults where the project has not
    // saved it yet: what it checks comes from the project.
    if (!restored && calculation->menu.place != MenuPlace::ProjectOnly) {
      output.err += encode("roofcalc-cli: в проекте «" + *projectFile + "» нет расчета «" +
                           calculation->name + "».\n");
      return kCalculationFailed;
    }
  }

  auto form = openForm(*calculation, folders, separator, opened ? &*opened : nullptr, restored,
                       encode, output.err);

  for (const auto& action : actions) {
    const std::string problem = applyUserAction(*form, action);
    if (!problem.empty()) {
      output.err += encode("roofcalc-cli: " + problem + "\n");
      return kUsageError;
    }
  }

  // JSON is UTF-8 by definition, whatever encoding the report would be written in.
  if (printState) {
    output.out += stateJson(form->state());
    return kOk;
  }
  ReportLines report;
  try {
    report = form->calculate();
  } catch (const CalcError& e) {
    output.err += encode(e.what()) + "\n";
    return kCalculationFailed;
  }
  // Saved before anything is printed: a run that ends in a failure prints no report.
  if (saveInto) {
    // The window's place and whether it was open, if the desktop program saved them, stay: the
    // command line has no window.
    project::SavedCalculation saved = project::capture(*calculation, *form, report);
    if (const project::SavedCalculation* before = saveInto->find(calculation->name)) {
      saved.place = before->place;
      saved.open = before->open;
    }
    saveInto->put(std::move(saved));
    if (const std::string problem = project::saveProject(*saveFile, *saveInto); !problem.empty()) {
      output.err += encode("roofcalc-cli: " + problem + "\n");
      return kCalculationFailed;
    }
  }
  for (const auto& line : report) output.out += encode(line) + "\n";
  return kOk;
}

}  // namespace roofcalc::cli
