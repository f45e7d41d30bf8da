#include "project/project.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string_view>

#include "calc/calculations.h"
#include "files/file_writer.h"
#include "frame/calc_form.h"
#include "frame/json_string.h"
#include "frame/text_encoding.h"
#include "frame/user_action.h"
#include "project/project_json.h"

namespace roofcalc::project {

namespace fs = std::filesystem;

namespace {

// Any text a field can hold, so that whatever the user typed or pasted saves and opens again:
// a line edit takes 32767 UTF-16 units, at most 3 bytes each in UTF-8.
constexpr size_t kMaxText = 128 * 1024;  // bytes of one text
constexpr size_t kMaxReportLines = 10000;
constexpr double kMaxCoordinate = 100000;  // pixels
constexpr double kMaxIndex = 100000;       // a list holds 1000 items

Json placeJson(const WindowPlace& p) {
  return {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
}

Json calculationJson(const SavedCalculation& c) {
  Json edits = Json::object(), lists = Json::object(), radios = Json::object();
  Json report = Json::array();
  // A name given twice keeps its last value, the one the window would show.
  for (const auto& [name, text] : c.edits) edits[name] = text;
  for (const auto& [name, pick] : c.picks)
    lists[name] = {{"index", pick.index}, {"item", pick.item}};
  for (const auto& [name, checked] : c.radioButtons) radios[name] = checked;
  for (const auto& line : c.report) report.push_back(line);
  Json o = {{"edits", std::move(edits)},
            {"lists", std::move(lists)},
            {"radioButtons", std::move(radios)},
            {"report", std::move(report)}};
  if (c.place) o["window"] = placeJson(*c.place);
  if (!c.open) o["open"] = false;
  return o;
}

const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The member of an object; null when there is none or it is no object.
const Json* member(const Json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// The reading of one file: the first problem found stops it, with the path of the field.
class Reader {
 public:
  std::string problem;

  bool fail(const std::string& path, const std::string& what) {
    if (problem.empty()) problem = "поле «" + path + "»: " + what;
    return false;
  }

  bool onlyKeys(const Json& o, const std::string& path, std::initializer_list<const char*> keys) {
    return onlyKeys(o, path, std::vector<const char*>(keys));
  }
  bool onlyKeys(const Json& o, const std::string& path, const std::vector<const char*>& keys) {
    for (const auto& [key, value] : o.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return fail(path.empty() ? key : path + "." + key, "такого поля нет");
    }
    return true;
  }

  // The object under `key`, or an empty one when there is none.
  bool object(const Json& parent, const char* key, const std::string& path, const Json*& out,
              bool required = false) {
    out = &emptyObject();
    const Json* v = member(parent, key);
    if (!v) return required ? fail(path, "нет поля") : true;
    if (!v->is_object()) return fail(path, "ожидается объект");
    out = v;
    return true;
  }

  bool text(const Json* v, const std::string& path, std::string& out) {
    if (!v) return true;
    if (!v->is_string()) return fail(path, "ожидается строка");
    const std::string& utf8 = v->get_ref<const std::string&>();
    if (utf8.size() > kMaxText)
      return fail(path, "строка длиннее " + std::to_string(kMaxText) + " байт");
    out = utf8;
    return true;
  }

  bool integer(const Json* v, const std::string& path, double low, double high, int& out) {
    if (!v || !v->is_number()) return fail(path, "ожидается целое число");
    const double d = v->get<double>();
    if (d != std::trunc(d) || d < low || d > high)
      return fail(path, "ожидается целое число от " + std::to_string(static_cast<long>(low)) +
                            " до " + std::to_string(static_cast<long>(high)));
    out = static_cast<int>(d);
    return true;
  }

  // Group by group, as the fields are declared: "object" holds its own fields and the groups'
  // objects, each group its fields.
  bool objectData(const Json& top, ObjectData& d) {
    for (const ObjectGroup& group : objectGroups()) {
      const bool nested = *group.key != '\0';
      const std::string path = nested ? std::string("object.") + group.key : "object";
      const Json* o = &top;
      if (nested && !object(top, group.key, path, o)) return false;
      std::vector<const char*> keys;
      for (const ObjectField& f : objectFields())
        if (f.group == &group) keys.push_back(f.key);
      if (!nested)
        for (const ObjectGroup& inner : objectGroups())
          if (*inner.key) keys.push_back(inner.key);
      if (!onlyKeys(*o, path, keys)) return false;
      for (const ObjectField& f : objectFields())
        if (f.group == &group && !text(member(*o, f.key), path + "." + f.key, d.*f.member))
          return false;
    }
    return true;
  }

  // The controls are checked against the window's own model, so that a misspelt or foreign
  // name is refused when the file is read, not half-way through a restore; they are kept in
  // the window's order, which is the order they are restored in.
  bool calculation(const Calculation& calc, const Json& o, SavedCalculation& c) {
    const std::string path = std::string("calculations.") + calc.name;
    if (!onlyKeys(o, path, {"edits", "lists", "radioButtons", "report", "window", "open"}))
      return false;
    const Json *edits, *lists, *radios, *window;
    if (!object(o, "edits", path + ".edits", edits) ||
        !object(o, "lists", path + ".lists", lists) ||
        !object(o, "radioButtons", path + ".radioButtons", radios) ||
        !object(o, "window", path + ".window", window))
      return false;
    const auto form = calc.make(".");
    const FormState& state = form->state();
    auto known = [&](const Json& group, const std::string& groupPath,
                     std::initializer_list<ControlKind> kinds) {
      for (const auto& [name, value] : group.items()) {
        const ControlState* control = state.find(name);
        bool fits = false;
        for (ControlKind k : kinds) fits = fits || (control && control->kind == k);
        if (!fits) return fail(groupPath + "." + name, "в окне нет такого элемента");
      }
      return true;
    };
    if (!known(*edits, path + ".edits", {ControlKind::Edit}) ||
        !known(*lists, path + ".lists", {ControlKind::ComboBox, ControlKind::RadioGroup}) ||
        !known(*radios, path + ".radioButtons", {ControlKind::RadioButton}))
      return false;
    c.name = calc.name;
    for (const ControlState& control : state.controls()) {
      const std::string& name = control.name;
      if (const Json* edit = member(*edits, name)) {
        std::string t;
        if (!text(edit, path + ".edits." + name, t)) return false;
        c.edits.emplace_back(name, std::move(t));
      }
      if (const Json* list = member(*lists, name)) {
        const std::string at = path + ".lists." + name;
        if (!list->is_object()) return fail(at, "ожидается объект");
        SavedPick pick;
        if (!onlyKeys(*list, at, {"index", "item"}) ||
            !integer(member(*list, "index"), at + ".index", -1, kMaxIndex, pick.index) ||
            !text(member(*list, "item"), at + ".item", pick.item))
          return false;
        c.picks.emplace_back(name, std::move(pick));
      }
      if (const Json* radio = member(*radios, name)) {
        if (!radio->is_boolean())
          return fail(path + ".radioButtons." + name, "ожидается true или false");
        c.radioButtons.emplace_back(name, radio->get<bool>());
      }
    }
    if (const Json* report = member(o, "report")) {
      if (!report->is_array()) return fail(path + ".report", "ожидается список строк");
      if (report->size() > kMaxReportLines)
        return fail(path + ".report", "строк больше " + std::to_string(kMaxReportLines));
      for (size_t i = 0; i < report->size(); ++i) {
        std::string line;
        const std::string at = path + ".report[" + std::to_string(i) + "]";
        if (!(*report)[i].is_string()) return fail(at, "ожидается строка");
        if (!text(&(*report)[i], at, line)) return false;
        c.report.push_back(std::move(line));
      }
    }
    if (member(o, "window")) {
      const std::string at = path + ".window";
      WindowPlace p;
      if (!onlyKeys(*window, at, {"x", "y", "width", "height"}) ||
          !integer(member(*window, "x"), at + ".x", -kMaxCoordinate, kMaxCoordinate, p.x) ||
          !integer(member(*window, "y"), at + ".y", -kMaxCoordinate, kMaxCoordinate, p.y) ||
          !integer(member(*window, "width"), at + ".width", 0, kMaxCoordinate, p.width) ||
          !integer(member(*window, "height"), at + ".height", 0, kMaxCoordinate, p.height))
        return false;
      c.place = p;
    }
    if (const Json* open = member(o, "open")) {
      if (!open->is_boolean()) return fail(path + ".open", "ожидается true или false");
      c.open = open->get<bool>();
    }
    return true;
  }
};

// The characters Unicode counts as decimal digits come in runs of ten; these are the zeros
// (Unicode 14).
constexpr char32_t kDigitZeros[] = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
    0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0};

bool isDigit(char32_t c) {
  for (const char32_t zero : kDigitZeros)
    if (c >= zero && c < zero + 10) return true;
  return false;
}

// The ASCII blanks and the characters Unicode counts as spaces or line and paragraph ends.
bool isBlank(char32_t c) {
  static constexpr char32_t kBlanks[] = {0x85,   0xA0,   0x1680, 0x2028,
                                         0x2029, 0x202F, 0x205F, 0x3000};
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A)) return true;
  for (const char32_t blank : kBlanks)
    if (c == blank) return true;
  return false;
}

// A separator is what a locale gives: one or two UTF-16 units, none of them a digit, a sign, an
// exponent or a blank, which would make the trading of places in localise() change what a
// number says.
bool plausibleSeparator(std::string_view s) {
  size_t units = 0;
  for (size_t at = 0; at < s.size();) {
    char32_t c;
    const size_t length = decodeUtf8(s, at, c);
    if (length == 0 || c == 0 || isDigit(c) || isBlank(c) || c == '+' || c == '-' || c == 'e' ||
        c == 'E')
      return false;
    units += c > 0xFFFF ? 2 : 1;
    at += length;
  }
  return units >= 1 && units <= 2;
}

// `from` becomes `to` and `to` becomes `from`, left to right.
void tradeSeparators(std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, from.size(), from) == 0) {
      out += to;
      at += from.size();
    } else if (text.compare(at, to.size(), to) == 0) {
      out += from;
      at += to.size();
    } else {
      out += text[at++];
    }
  }
  text = std::move(out);
}

std::string describeErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "нет прав на чтение файла";
    case ENOENT:
    case ENOTDIR:
      return "файл не найден";
    case EISDIR:
      return "это папка, а не файл";
    default:
      return files::errorInWords(error);
  }
}

}  // namespace

SavedCalculation* Project::find(const std::string& name) {
  for (auto& c : calculations)
    if (c.name == name) return &c;
  return nullptr;
}

const SavedCalculation* Project::find(const std::string& name) const {
  return const_cast<Project*>(this)->find(name);
}

void Project::put(SavedCalculation calculation) {
  if (SavedCalculation* same = find(calculation.name)) {
    *same = std::move(calculation);
    return;
  }
  auto rank = [](const std::string& name) {
    const Calculation* c = findCalculation(name);
    return c ? calculationRank(*c) : roofcalc::calculations().size();
  };
  auto at = calculations.begin();
  while (at != calculations.end() && rank(at->name) < rank(calculation.name)) ++at;
  calculations.insert(at, std::move(calculation));
}

void localise(Project& project, const std::string& separator) {
  const std::string from = project.decimalSeparator;
  project.decimalSeparator = separator;
  if (from == separator || from.empty() || separator.empty()) return;
  for (const ObjectField& f : objectFields())
    if (f.kind == ObjectFieldKind::Number)
      tradeSeparators(project.object.*f.member, from, separator);
  for (SavedCalculation& c : project.calculations) {
    const Calculation* calculation = findCalculation(c.name);
    if (!calculation) continue;
    const auto form = calculation->make(separator);
    for (auto& [name, text] : c.edits)
      if (const ControlState* edit = form->state().find(name); edit && edit->numeric)
        tradeSeparators(text, from, separator);
  }
}

SavedCalculation capture(const Calculation& calculation, const CalcForm& form, ReportLines report,
                         std::optional<WindowPlace> place) {
  SavedCalculation saved;
  saved.name = calculation.name;
  for (const ControlState& c : form.state().controls()) {
    switch (c.kind) {
      case ControlKind::Edit:
        saved.edits.emplace_back(c.name, c.text);
        break;
      case ControlKind::ComboBox:
      case ControlKind::RadioGroup:
        // A saved pick that today's data lacks stays in the project until the user picks
        // another, so that the same file with the item back in the data has it again.
        saved.picks.emplace_back(
            c.name, c.missingPick() ? SavedPick{-1, c.missingItem}
                                    : SavedPick{c.index, form.state().selectedItem(c.name)});
        break;
      case ControlKind::RadioButton:
        saved.radioButtons.emplace_back(c.name, c.checked);
        break;
      case ControlKind::Memo:
        break;
    }
  }
  saved.report = std::move(report);
  saved.place = place;
  return saved;
}

std::string restore(CalcForm& form, const Calculation& calculation, const SavedCalculation& saved) {
  std::vector<std::string> lost;
  auto act = [&](const std::string& control, std::string value) {
    const std::string problem = applyUserAction(form, {control, std::move(value)});
    if (!problem.empty()) lost.push_back(problem);
  };
  for (const auto& [name, pick] : saved.picks) {
    // Nothing was picked (a user cannot unpick either), or no item is named, at whatever place
    // (no list holds an empty one): the window keeps its own pick.
    if (pick.item.empty()) continue;
    if (std::string problem = pickSaved(form, name, pick); !problem.empty())
      lost.push_back(std::move(problem));
  }
  for (const auto& [name, checked] : saved.radioButtons)
    if (checked) act(name, "1");
  for (const auto& [name, text] : saved.edits) {
    const ControlState* edit = form.state().find(name);
    if (!edit || !edit->enabled || !edit->visible) continue;
    act(name, text);
  }
  // A list that lost its pick leaves its fields as no pick of today's data put them; what was
  // typed there (a layer's thickness) is kept as saved, so that it comes back with a pick and
  // a save in between does not put a default in its place.
  for (const auto& [list, pick] : saved.picks) {
    const ControlState* state = form.state().find(list);
    if (!state || !state->missingPick()) continue;
    for (std::string_view field : form.fieldsOfList(list)) {
      ControlState* edit = form.state().find(field);
      if (!edit || (edit->enabled && edit->visible)) continue;
      for (const auto& [name, text] : saved.edits)
        if (name == field) edit->text = text;
    }
  }
  if (ControlState* memo = form.state().find(kReportMemo); memo && !saved.report.empty())
    memo->items = saved.report;
  if (lost.empty()) return {};
  std::string message = "В окне «" + std::string(calculation.caption) + "» не восстановлено: ";
  for (size_t i = 0; i < lost.size(); ++i) message += (i ? "; " : "") + lost[i];
  return message + ".";
}

std::string pickSaved(CalcForm& form, const std::string& name, const SavedPick& pick) {
  ControlState* list = form.state().find(name);
  if (!list || (list->kind != ControlKind::ComboBox && list->kind != ControlKind::RadioGroup))
    return "в окне нет списка «" + name + "»";
  const auto& items = list->items;
  const bool inPlace = pick.index >= 0 && static_cast<size_t>(pick.index) < items.size() &&
                       items[static_cast<size_t>(pick.index)] == pick.item;
  const int index = inPlace ? pick.index : form.state().itemIndex(name, pick.item);
  if (index >= 0) return applyUserAction(form, {name, std::to_string(index)});
  list->index = -1;
  list->missingItem = pick.item;
  const std::string_view source = form.listSource(name);
  return "в списке «" + name + "» нет пункта «" + pick.item + "»" +
         (source.empty() ? "" : " (его нет в файле " + std::string(source) + ")") +
         ", в списке ничего не выбрано";
}

std::string toJson(const Project& project) {
  // Every field, also the empty ones, so that a person sees what the file can hold.
  Json object = Json::object();
  for (const ObjectGroup& group : objectGroups()) {
    Json& fields = *group.key ? (object[group.key] = Json::object()) : object;
    for (const ObjectField& f : objectFields())
      if (f.group == &group) fields[f.key] = project.object.*f.member;
  }
  // Written by hand at the top, so that the format and version come first where a person
  // (or a file manager) looks, and the calculations in the order of the menu; JSON objects
  // themselves are written in the order of their keys.
  std::string json = "{\n    \"format\": ";
  appendJsonString(json, kFormatName);
  json += ",\n    \"version\": " + std::to_string(kFormatVersion) + ",\n    \"decimalSeparator\": ";
  appendJsonString(json, project.decimalSeparator);
  json += ",\n    \"object\": ";
  appendLaidOut(json, object, 1);
  json += ",\n    \"calculations\": {";
  for (size_t i = 0; i < project.calculations.size(); ++i) {
    const SavedCalculation& c = project.calculations[i];
    json += i ? ",\n        " : "\n        ";
    appendJsonString(json, c.name);
    json += ": ";
    appendLaidOut(json, calculationJson(c), 2);
  }
  json += project.calculations.empty() ? "}\n}\n" : "\n    }\n}\n";
  return json;
}

ParseResult parse(const std::string& bytes) {
  if (bytes.empty()) return {std::nullopt, "файл пуст"};
  JsonText json = readJson(bytes);
  if (!json.document)
    return {std::nullopt, "файл поврежден или обрезан (ошибка JSON у байта " +
                              std::to_string(json.errorByte) + ")"};
  const Json& root = *json.document;
  const Json* format = member(root, "format");
  if (!format || !format->is_string() || *format != kFormatName)
    return {std::nullopt, "это не файл проекта roofcalc"};
  const Json* version = member(root, "version");
  const double number = version && version->is_number() ? version->get<double>() : 0;
  if (number < 1 || number != std::trunc(number))
    return {std::nullopt, "неверный номер версии формата"};
  if (number > kFormatVersion)
    return {std::nullopt, "файл записан более новой версией программы (версия формата " +
                              std::to_string(static_cast<long long>(std::min(number, 1e15))) +
                              ", эта программа читает версию " + std::to_string(kFormatVersion) +
                              ")"};
  if (!json.strictProblem.empty()) return {std::nullopt, std::move(json.strictProblem)};
  Reader r;
  Project p;
  const Json *object, *calcs;
  if (!r.onlyKeys(root, "", {"format", "version", "decimalSeparator", "object", "calculations"}))
    return {std::nullopt, r.problem};
  if (const Json* separator = member(root, "decimalSeparator")) {
    if (!separator->is_string() || !plausibleSeparator(separator->get_ref<const std::string&>()))
      return {std::nullopt,
              "поле «decimalSeparator»: ожидается десятичный разделитель, "
              "например \",\" или \".\""};
    p.decimalSeparator = separator->get<std::string>();
  }
  if (!r.object(root, "object", "object", object) || !r.objectData(*object, p.object) ||
      !r.object(root, "calculations", "calculations", calcs))
    return {std::nullopt, r.problem};
  for (const auto& [name, value] : calcs->items())
    if (!findCalculation(name)) return {std::nullopt, "неизвестный расчет «" + name + "»"};
  for (const Calculation& calc : calculations()) {
    const Json* v = member(*calcs, calc.name);
    if (!v) continue;
    if (!v->is_object()) {
      r.fail(std::string("calculations.") + calc.name, "ожидается объект");
      return {std::nullopt, r.problem};
    }
    SavedCalculation c;
    if (!r.calculation(calc, *v, c)) return {std::nullopt, r.problem};
    p.calculations.push_back(std::move(c));
  }
  return {std::move(p), {}};
}

std::string saveProject(const fs::path& target, const Project& project, files::FileWriter& writer,
                        std::optional<files::FileStamp>* written) {
  const std::string json = toJson(project);
  // A file that reading would refuse could not be opened again; better to say so now, while
  // the previous file is still there.
  std::string problem;
  if (json.size() > kMaxFileBytes) {
    problem = "проект больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
              " МБ, программа не сможет открыть его снова";
  } else if (const ParseResult back = parse(json); !back.project) {
    problem = back.problem;
  }
  if (!problem.empty()) return files::notSavedBecause(target, "проект", problem);
  return files::writeFileWhole(target, json, writer, "проект", written);
}

std::string saveProject(const fs::path& target, const Project& project) {
  files::FileWriter writer;
  return saveProject(target, project, writer);
}

bool exists(const fs::path& file) {
  std::error_code ec;
  // Anything but a plain "no such file" counts as there, so that reading it says what is wrong.
  return fs::status(file, ec).type() != fs::file_type::not_found;
}

ReadResult read(const fs::path& file) {
  auto failed = [&](const std::string& what) {
    return ReadResult{
        std::nullopt, "Не удалось открыть проект «" + file.string() + "»: " + what + ".", {}};
  };
  // Without blocking: a named pipe given by mistake must be refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(describeErrno(errno));
  std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat status {};
  if (::fstat(fd, &status) != 0) return failed(describeErrno(errno));
  if (S_ISDIR(status.st_mode)) return failed("это папка, а не файл");
  if (!S_ISREG(status.st_mode)) return failed("это не обычный файл");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(describeErrno(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxFileBytes)
      return failed("файл больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                    " МБ, это не проект");
  }
  ParseResult parsed = parse(bytes);
  if (!parsed.project) return failed(parsed.problem);
  return {std::move(parsed.project), {}, files::stampOfOpen(fd)};
}

}  // namespace roofcalc::project
