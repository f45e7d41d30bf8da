#include "cli/cli_run.h"

#include "calc/calculations.h"
#include "cli/state_json.h"
#include "frame/calc_error.h"
#include "frame/text_encoding.h"
#include "frame/user_action.h"

namespace roofcalc::cli {

namespace {

// The command line as the user typed it is the one thing the help cannot translate: the
// calculation names, NAME=VALUE and the options stay as they are typed.
const char kSynopsis[] =
    "Использование: roofcalc-cli CALC [NAME=VALUE ...] [--state] [--encoding=utf-8|cp1251]\n";

std::string calculationNames() {
  std::string names;
  for (const auto& c : calculations()) {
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

std::string help() {
  return std::string(kSynopsis) +
         "Выполняет расчеты программы roofcalc без окна: задает элементам окна расчета\n"
         "значения NAME=VALUE по порядку, как это сделал бы пользователь, и нажимает «Расчет».\n"
         "\n"
         "CALC — один из расчетов:\n"
         "  fastener    крепеж кровельной мембраны\n"
         "  membrane    кровельная мембрана и рулоны\n"
         "  thermal     теплотехнический расчет\n"
         "  insulation  плиты утеплителя\n"
         "  vapour      пароизоляция\n"
         "\n"
         "Параметры:\n"
         "  NAME=VALUE  элемент окна NAME (Edit2, RegionComboBox, RadioButton3, ...): поле\n"
         "              ввода получает текст VALUE, список или группа переключателей —\n"
         "              пункт с номером VALUE (с нуля), переключатель выбирается значением 1\n"
         "  --state     вместо расчета вывести состояние элементов окна (JSON)\n"
         "  --encoding=utf-8|cp1251\n"
         "              кодировка вывода, по умолчанию utf-8\n"
         "  --help, -h  эта справка\n"
         "  --version   версия программы\n"
         "\n"
         "Отчет выводится в stdout, код возврата 0. Ошибка расчета выводится в stderr,\n"
         "код возврата 1; ошибка в командной строке — код возврата 2.\n";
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

}  // namespace

int runCli(const std::vector<std::string>& args, const DataFolders& folders,
           const std::string& separator, CliOutput& output) {
  bool printState = false;
  bool cp1251 = lastEncodingIsCp1251(args);
  const Calculation* calculation = nullptr;
  std::vector<UserAction> actions;

  auto encode = [&cp1251](const std::string& utf8) { return cp1251 ? utf8ToCp1251(utf8) : utf8; };
  auto usageError = [&](const std::string& problem) {
    output.err += encode("roofcalc-cli: " + problem + "\n" + usage());
    return kUsageError;
  };

  for (const auto& arg : args) {
    if (arg == "--state") {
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
  if (!calculation) return usageError("не указан расчет");

  auto form = calculation->make(separator);
  Messages messages;
  form->create(folders, messages);
  for (const auto& m : messages) output.err += encode(m.text) + "\n";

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
  try {
    for (const auto& line : form->calculate()) output.out += encode(line) + "\n";
  } catch (const CalcError& e) {
    output.err += encode(e.what()) + "\n";
    return kCalculationFailed;
  }
  return kOk;
}

}  // namespace roofcalc::cli
