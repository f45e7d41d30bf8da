#include "project/project.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>
#include <set>
#include <string_view>

#include "calc/calculations.h"
#include "files/file_writer.h"
#include "frame/calc_form.h"
#include "frame/user_action.h"

namespace roofcalc::project {

namespace fs = std::filesystem;

namespace {

// Any text a field can hold, so that whatever the user typed or pasted saves and opens again:
// a line edit takes 32767 UTF-16 units, at most 3 bytes each in UTF-8.
constexpr qsizetype kMaxText = 128 * 1024;  // bytes of one text
constexpr qsizetype kMaxReportLines = 10000;
constexpr double kMaxCoordinate = 100000;  // pixels
constexpr double kMaxIndex = 100000;       // a list holds 1000 items

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QJsonObject placeJson(const WindowPlace& p) {
  return {{"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}};
}

QJsonObject calculationJson(const SavedCalculation& c) {
  QJsonObject edits, lists, radios;
  QJsonArray report;
  for (const auto& [name, text] : c.edits) edits.insert(q(name), q(text));
  for (const auto& [name, pick] : c.picks)
    lists.insert(q(name), QJsonObject{{"index", pick.index}, {"item", q(pick.item)}});
  for (const auto& [name, checked] : c.radioButtons) radios.insert(q(name), checked);
  for (const auto& line : c.report) report.append(q(line));
  QJsonObject o{{"edits", edits}, {"lists", lists}, {"radioButtons", radios}, {"report", report}};
  if (c.place) o.insert("window", placeJson(*c.place));
  if (!c.open) o.insert("open", false);
  return o;
}

// An object indented as if it stood `depth` levels deep.
std::string nested(const QJsonObject& o, int depth) {
  const std::string flat = QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
  const std::string indent(static_cast<size_t>(depth) * 4, ' ');
  std::string out;
  for (size_t at = 0; at < flat.size();) {
    size_t end = flat.find('\n', at);
    if (end == std::string::npos) end = flat.size();
    if (at) out += "\n" + indent;
    out += flat.substr(at, end - at);
    at = end + 1;
  }
  return out;
}

// The reading of one file: the first problem found stops it, with the path of the field.
class Reader {
 public:
  std::string problem;

  bool fail(const QString& path, const std::string& what) {
    if (problem.empty()) problem = "поле «" + path.toStdString() + "»: " + what;
    return false;
  }

  bool onlyKeys(const QJsonObject& o, const QString& path,
                std::initializer_list<const char*> keys) {
    return onlyKeys(o, path, std::vector<const char*>(keys));
  }
  bool onlyKeys(const QJsonObject& o, const QString& path, const std::vector<const char*>& keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == QLatin1String(k);
      if (!known) return fail(path.isEmpty() ? it.key() : path + "." + it.key(), "такого поля нет");
    }
    return true;
  }

  bool object(const QJsonObject& parent, const char* key, const QString& path, QJsonObject& out,
              bool required = false) {
    const QJsonValue v = parent.value(QLatin1String(key));
    if (v.isUndefined()) return required ? fail(path, "нет поля") : true;
    if (!v.isObject()) return fail(path, "ожидается объект");
    out = v.toObject();
    return true;
  }

  bool text(const QJsonValue& v, const QString& path, std::string& out) {
    if (v.isUndefined()) return true;
    if (!v.isString()) return fail(path, "ожидается строка");
    const QByteArray utf8 = v.toString().toUtf8();
    if (utf8.size() > kMaxText)
      return fail(path, "строка длиннее " + std::to_string(kMaxText) + " байт");
    out = utf8.toStdString();
    return true;
  }

  bool integer(const QJsonValue& v, const QString& path, double low, double high, int& out) {
    if (!v.isDouble()) return fail(path, "ожидается целое число");
    const double d = v.toDouble();
    if (d != std::trunc(d) || d < low || d > high)
      return fail(path, "ожидается целое число от " + std::to_string(static_cast<long>(low)) +
                            " до " + std::to_string(static_cast<long>(high)));
    out = static_cast<int>(d);
    return true;
  }

  // Group by group, as the fields are declared: "object" holds its own fields and the groups'
  // objects, each group its fields.
  bool objectData(const QJsonObject& top, ObjectData& d) {
    for (const ObjectGroup& group : objectGroups()) {
      const bool nested = *group.key != '\0';
      const QString path =
          nested ? QStringLiteral("object.") + group.key : QStringLiteral("object");
      QJsonObject o;
      if (!nested)
        o = top;
      else if (!object(top, group.key, path, o))
        return false;
      std::vector<const char*> keys;
      for (const ObjectField& f : objectFields())
        if (f.group == &group) keys.push_back(f.key);
      if (!nested)
        for (const ObjectGroup& inner : objectGroups())
          if (*inner.key) keys.push_back(inner.key);
      if (!onlyKeys(o, path, keys)) return false;
      for (const ObjectField& f : objectFields())
        if (f.group == &group && !text(o.value(f.key), path + "." + f.key, d.*f.member))
          return false;
    }
    return true;
  }

  // The controls are checked against the window's own model, so that a misspelt or foreign
  // name is refused when the file is read, not half-way through a restore; they are kept in
  // the window's order, which is the order they are restored in.
  bool calculation(const Calculation& calc, const QJsonObject& o, SavedCalculation& c) {
    const QString path = QStringLiteral("calculations.") + calc.name;
    if (!onlyKeys(o, path, {"edits", "lists", "radioButtons", "report", "window", "open"}))
      return false;
    QJsonObject edits, lists, radios, window;
    if (!object(o, "edits", path + ".edits", edits) ||
        !object(o, "lists", path + ".lists", lists) ||
        !object(o, "radioButtons", path + ".radioButtons", radios) ||
        !object(o, "window", path + ".window", window))
      return false;
    const auto form = calc.make(".");
    const FormState& state = form->state();
    auto known = [&](const QJsonObject& group, const QString& groupPath,
                     std::initializer_list<ControlKind> kinds) {
      for (auto it = group.begin(); it != group.end(); ++it) {
        const ControlState* control = state.find(it.key().toStdString());
        bool fits = false;
        for (ControlKind k : kinds) fits = fits || (control && control->kind == k);
        if (!fits) return fail(groupPath + "." + it.key(), "в окне нет такого элемента");
      }
      return true;
    };
    if (!known(edits, path + ".edits", {ControlKind::Edit}) ||
        !known(lists, path + ".lists", {ControlKind::ComboBox, ControlKind::RadioGroup}) ||
        !known(radios, path + ".radioButtons", {ControlKind::RadioButton}))
      return false;
    c.name = calc.name;
    for (const ControlState& control : state.controls()) {
      const QString name = q(control.name);
      if (edits.contains(name)) {
        std::string t;
        if (!text(edits.value(name), path + ".edits." + name, t)) return false;
        c.edits.emplace_back(control.name, std::move(t));
      }
      if (lists.contains(name)) {
        const QString at = path + ".lists." + name;
        if (!lists.value(name).isObject()) return fail(at, "ожидается объект");
        const QJsonObject p = lists.value(name).toObject();
        SavedPick pick;
        if (!onlyKeys(p, at, {"index", "item"}) ||
            !integer(p.value("index"), at + ".index", -1, kMaxIndex, pick.index) ||
            !text(p.value("item"), at + ".item", pick.item))
          return false;
        c.picks.emplace_back(control.name, std::move(pick));
      }
      if (radios.contains(name)) {
        if (!radios.value(name).isBool())
          return fail(path + ".radioButtons." + name, "ожидается true или false");
        c.radioButtons.emplace_back(control.name, radios.value(name).toBool());
      }
    }
    const QJsonValue report = o.value("report");
    if (!report.isUndefined()) {
      if (!report.isArray()) return fail(path + ".report", "ожидается список строк");
      const QJsonArray lines = report.toArray();
      if (lines.size() > kMaxReportLines)
        return fail(path + ".report", "строк больше " + std::to_string(kMaxReportLines));
      for (qsizetype i = 0; i < lines.size(); ++i) {
        std::string line;
        const QString at = path + ".report[" + QString::number(i) + "]";
        if (!lines[i].isString()) return fail(at, "ожидается строка");
        if (!text(lines[i], at, line)) return false;
        c.report.push_back(std::move(line));
      }
    }
    if (o.contains("window")) {
      const QString at = path + ".window";
      WindowPlace p;
      if (!onlyKeys(window, at, {"x", "y", "width", "height"}) ||
          !integer(window.value("x"), at + ".x", -kMaxCoordinate, kMaxCoordinate, p.x) ||
          !integer(window.value("y"), at + ".y", -kMaxCoordinate, kMaxCoordinate, p.y) ||
          !integer(window.value("width"), at + ".width", 0, kMaxCoordinate, p.width) ||
          !integer(window.value("height"), at + ".height", 0, kMaxCoordinate, p.height))
        return false;
      c.place = p;
    }
    if (const QJsonValue open = o.value("open"); !open.isUndefined()) {
      if (!open.isBool()) return fail(path + ".open", "ожидается true или false");
      c.open = open.toBool();
    }
    return true;
  }
};

// A separator is one character of a locale: not a digit, a sign, an exponent or a blank, which
// would make the trading of places in localise() change what a number says.
bool plausibleSeparator(const QString& s) {
  if (s.isEmpty() || s.size() > 2) return false;
  for (QChar c : s)
    if (c.isDigit() || c.isSpace() || c.isNull() || QStringLiteral("+-eE").contains(c))
      return false;
  return true;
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

// Qt's JSON reader lets through what JSON forbids or leaves to the reader: of a key given twice
// it keeps the last, and it takes raw control characters and lone surrogates (half of a
// UTF-16 pair, no character at all) in strings. None of these comes from this program's
// writer; a file that holds one was made or edited elsewhere, and what it means is not clear,
// so it is refused, naming the field. Syntax errors are left to Qt's reader, which says where.
class StrictJson {
 public:
  explicit StrictJson(std::string_view bytes) : s_(bytes) {}

  // "" when nothing is wrong that Qt's reader would let through.
  std::string problem() {
    value("", 0);
    return problem_;
  }

 private:
  // Far deeper than any project; deeper structures are refused by the schema anyway.
  static constexpr int kMaxDepth = 32;

  // Each returns false to stop: at a problem, or at a syntax error (left to Qt).
  bool fail(const std::string& path, const std::string& what) {
    problem_ = "поле «" + path + "»: " + what;
    return false;
  }
  bool more() const { return at_ < s_.size(); }
  void space() {
    while (more() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  bool value(const std::string& path, int depth) {
    space();
    if (!more() || depth > kMaxDepth) return false;
    switch (s_[at_]) {
      case '{':
        return object(path, depth);
      case '[':
        return array(path, depth);
      case '"':
        return string(path, nullptr);
      default:
        while (more() && s_[at_] != ',' && s_[at_] != ']' && s_[at_] != '}' && s_[at_] != ' ' &&
               s_[at_] != '\t' && s_[at_] != '\n' && s_[at_] != '\r')
          ++at_;
        return true;
    }
  }

  bool object(const std::string& path, int depth) {
    ++at_;
    space();
    if (more() && s_[at_] == '}') return ++at_, true;
    std::set<std::string> keys;
    for (;;) {
      space();
      if (!more() || s_[at_] != '"') return false;
      std::string key;
      if (!string(path, &key)) return false;
      const std::string field = join(path, key);
      if (!keys.insert(key).second) return fail(field, "встречается в файле дважды");
      space();
      if (!more() || s_[at_] != ':') return false;
      ++at_;
      if (!value(field, depth + 1)) return false;
      space();
      if (!more()) return false;
      if (s_[at_] == '}') return ++at_, true;
      if (s_[at_] != ',') return false;
      ++at_;
    }
  }

  bool array(const std::string& path, int depth) {
    ++at_;
    space();
    if (more() && s_[at_] == ']') return ++at_, true;
    for (size_t index = 0;; ++index) {
      if (!value(path + "[" + std::to_string(index) + "]", depth + 1)) return false;
      space();
      if (!more()) return false;
      if (s_[at_] == ']') return ++at_, true;
      if (s_[at_] != ',') return false;
      ++at_;
    }
  }

  // Four hex digits after "\u", or -1.
  int hex4() {
    if (s_.size() - at_ < 4) return -1;
    int code = 0;
    const auto [end, ec] = std::from_chars(s_.data() + at_, s_.data() + at_ + 4, code, 16);
    if (ec != std::errc() || end != s_.data() + at_ + 4) return -1;
    at_ += 4;
    return code;
  }

  static void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  // A string at `path`; its text, decoded, into `out` when given (a key, to compare).
  bool string(const std::string& path, std::string* out) {
    ++at_;
    while (more()) {
      const unsigned char c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') return ++at_, true;
      if (c < 0x20) return fail(path, "в строке управляющий символ без экранирования");
      if (c != '\\') {
        if (out) *out += static_cast<char>(c);
        ++at_;
        continue;
      }
      if (++at_ == s_.size()) return false;
      const char escaped = s_[at_++];
      if (escaped != 'u') {
        static constexpr std::string_view kFrom = "bfnrt", kTo = "\b\f\n\r\t";
        const size_t at = kFrom.find(escaped);
        if (out) *out += at == std::string_view::npos ? escaped : kTo[at];
        continue;
      }
      const size_t start = at_ - 2;
      const int code = hex4();
      if (code < 0) return false;
      char32_t c32 = static_cast<char32_t>(code);
      auto lone = [&] {
        return fail(path, "в строке " + std::string(s_.substr(start, 6)) +
                              " — половина суррогатной пары, такого символа нет");
      };
      if (code >= 0xDC00 && code <= 0xDFFF) return lone();
      if (code >= 0xD800 && code <= 0xDBFF) {
        if (s_.substr(at_, 2) != "\\u") return lone();
        at_ += 2;
        const int low = hex4();
        if (low < 0) return false;
        if (low < 0xDC00 || low > 0xDFFF) return lone();
        c32 = 0x10000 + ((c32 - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
      }
      if (out) appendUtf8(*out, c32);
    }
    return false;
  }

  std::string_view s_;
  size_t at_ = 0;
  std::string problem_;
};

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
    // Nothing was picked; a user cannot unpick either.
    if (pick.index < 0 && pick.item.empty()) continue;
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
  QJsonObject object;
  for (const ObjectGroup& group : objectGroups()) {
    QJsonObject fields;
    for (const ObjectField& f : objectFields())
      if (f.group == &group) fields.insert(QLatin1String(f.key), q(project.object.*f.member));
    if (*group.key)
      object.insert(QLatin1String(group.key), fields);
    else
      for (auto it = fields.begin(); it != fields.end(); ++it) object.insert(it.key(), it.value());
  }
  // Written by hand at the top, so that the format and version come first where a person
  // (or a file manager) looks, and the calculations in the order of the menu; JSON objects
  // themselves would sort their keys.
  // The separator through the JSON writer, which escapes whatever a locale may give.
  const QByteArray separator =
      QJsonDocument(QJsonArray{q(project.decimalSeparator)}).toJson(QJsonDocument::Compact);
  std::string json =
      "{\n    \"format\": \"" + std::string(kFormatName) +
      "\",\n    \"version\": " + std::to_string(kFormatVersion) +
      ",\n    \"decimalSeparator\": " + separator.mid(1, separator.size() - 2).toStdString() +
      ",\n    \"object\": " + nested(object, 1) + ",\n    \"calculations\": {";
  for (size_t i = 0; i < project.calculations.size(); ++i) {
    const SavedCalculation& c = project.calculations[i];
    // The names are the program's own identifiers: nothing in them needs escaping.
    json += std::string(i ? "," : "") + "\n        \"" + c.name +
            "\": " + nested(calculationJson(c), 2);
  }
  json += project.calculations.empty() ? "}\n}\n" : "\n    }\n}\n";
  return json;
}

ParseResult parse(const std::string& bytes) {
  if (bytes.empty()) return {std::nullopt, "файл пуст"};
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
  if (error.error != QJsonParseError::NoError)
    return {std::nullopt, "файл поврежден или обрезан (ошибка JSON у байта " +
                              std::to_string(error.offset) + ")"};
  const QJsonObject root = doc.object();
  const QJsonValue format = root.value("format");
  if (!doc.isObject() || !format.isString() || format.toString() != QLatin1String(kFormatName))
    return {std::nullopt, "это не файл проекта roofcalc"};
  const QJsonValue version = root.value("version");
  if (!version.isDouble() || version.toDouble() < 1 ||
      version.toDouble() != std::trunc(version.toDouble()))
    return {std::nullopt, "неверный номер версии формата"};
  if (version.toDouble() > kFormatVersion)
    return {std::nullopt,
            "файл записан более новой версией программы (версия формата " +
                std::to_string(static_cast<long long>(std::min(version.toDouble(), 1e15))) +
                ", эта программа читает версию " + std::to_string(kFormatVersion) + ")"};
  if (std::string strict = StrictJson(bytes).problem(); !strict.empty())
    return {std::nullopt, std::move(strict)};
  Reader r;
  Project p;
  QJsonObject object, calcs;
  if (!r.onlyKeys(root, "", {"format", "version", "decimalSeparator", "object", "calculations"}))
    return {std::nullopt, r.problem};
  if (const QJsonValue separator = root.value("decimalSeparator"); !separator.isUndefined()) {
    if (!separator.isString() || !plausibleSeparator(separator.toString()))
      return {std::nullopt,
              "поле «decimalSeparator»: ожидается десятичный разделитель, "
              "например \",\" или \".\""};
    p.decimalSeparator = separator.toString().toStdString();
  }
  if (!r.object(root, "object", "object", object) || !r.objectData(object, p.object) ||
      !r.object(root, "calculations", "calculations", calcs))
    return {std::nullopt, r.problem};
  for (auto it = calcs.begin(); it != calcs.end(); ++it)
    if (!findCalculation(it.key().toStdString()))
      return {std::nullopt, "неизвестный расчет «" + it.key().toStdString() + "»"};
  for (const Calculation& calc : calculations()) {
    const QJsonValue v = calcs.value(QLatin1String(calc.name));
    if (v.isUndefined()) continue;
    if (!v.isObject()) {
      r.fail(QStringLiteral("calculations.") + calc.name, "ожидается объект");
      return {std::nullopt, r.problem};
    }
    SavedCalculation c;
    if (!r.calculation(calc, v.toObject(), c)) return {std::nullopt, r.problem};
    p.calculations.push_back(std::move(c));
  }
  return {std::move(p), {}};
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

}  // namespace roofcalc::project
