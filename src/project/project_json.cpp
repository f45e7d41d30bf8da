#include "project/project_json.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "frame/json_string.h"
#include "frame/text_encoding.h"

namespace roofcalc::project {

namespace {

// Far deeper than any project (five levels), and as deep as the files' reader has always let
// JSON nest: a file nested deeper is damaged, not refused field by field.
constexpr size_t kMaxNesting = 1024;

void newLine(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<size_t>(depth) * 4, ' ');
}

// Reads the bytes as a lenient JSON reader does and notes what such a reader lets through: of a
// key given twice it keeps one, and it takes raw control characters and lone surrogates (half
// of a UTF-16 pair, no character at all) in strings. None of these comes from this program's
// writer; a file that holds one was made or edited elsewhere, and what it means is not clear.
// Syntax errors are left to the JSON parser, which says where; the scan stops at them. It also
// notes what the byte count of a syntax error needs: where the first invalid UTF-8 in a string
// starts, where the nesting goes too deep, and whether the bytes end inside a string.
class StrictJson {
 public:
  explicit StrictJson(std::string_view bytes) : s_(bytes) {
    // A byte order mark, which some editors put first, is no part of the JSON.
    if (s_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    if (!value(0)) return;
    space();
    if (more()) trailingAt = at_;
  }

  const std::string& problem() const { return problem_; }
  // The bytes with each noted character made a blank of the same length, so that every byte
  // keeps its place.
  std::string_view text() const { return repaired_ ? std::string_view(*repaired_) : s_; }

  std::optional<size_t> invalidUtf8At;  // from 0
  std::optional<size_t> tooDeepAt;      // from 1
  std::optional<size_t> trailingAt;     // what follows the value, from 0
  bool endsInString = false;

 private:
  // A step of the path from the top: an object's key or a list's index.
  struct Step {
    std::string key;
    size_t index = 0;
    bool inList = false;
  };

  // The path of the field being read, as the messages write it: "calculations.fastener.report[2]".
  std::string path() const {
    std::string out;
    for (const Step& step : path_) {
      if (step.inList)
        out += "[" + std::to_string(step.index) + "]";
      else
        out += (out.empty() ? "" : ".") + step.key;
    }
    return out;
  }
  void note(const std::string& what) {
    if (problem_.empty()) problem_ = "поле «" + path() + "»: " + what;
  }
  void blank(size_t at, std::string_view with) {
    if (!repaired_) repaired_.emplace(s_);
    repaired_->replace(at, with.size(), with);
  }

  bool more() const { return at_ < s_.size(); }
  void space() {
    while (more() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }

  // Each returns false to stop: at a syntax error, at a nesting too deep.
  bool value(size_t depth) {
    space();
    if (!more()) return false;
    const char c = s_[at_];
    if ((c == '{' || c == '[') && depth == kMaxNesting) {
      tooDeepAt = at_ + 1;
      return false;
    }
    switch (c) {
      case '{':
        return object(depth);
      case '[':
        return array(depth);
      case '"':
        return string(nullptr);
      default:
        while (more() && s_[at_] != ',' && s_[at_] != ']' && s_[at_] != '}' && s_[at_] != ' ' &&
               s_[at_] != '\t' && s_[at_] != '\n' && s_[at_] != '\r')
          ++at_;
        return true;
    }
  }

  // The members of an object or the items of a list, up to `close`, each read by `one` with its
  // number.
  template <typename ReadOne>
  bool sequence(char close, ReadOne one) {
    ++at_;
    space();
    if (more() && s_[at_] == close) return ++at_, true;
    for (size_t index = 0;; ++index) {
      if (!one(index)) return false;
      space();
      if (!more()) return false;
      if (s_[at_] == close) return ++at_, true;
      if (s_[at_] != ',') return false;
      ++at_;
    }
  }

  bool object(size_t depth) {
    std::set<std::string> keys;
    return sequence('}', [&](size_t) {
      space();
      if (!more() || s_[at_] != '"') return false;
      std::string key;
      // What is wrong inside a key is noted at its object.
      if (!string(&key)) return false;
      path_.push_back({key});
      if (!keys.insert(std::move(key)).second) note("встречается в файле дважды");
      space();
      const bool read = more() && s_[at_] == ':' && (++at_, value(depth + 1));
      path_.pop_back();
      return read;
    });
  }

  bool array(size_t depth) {
    return sequence(']', [&](size_t index) {
      path_.push_back({{}, index, true});
      const bool read = value(depth + 1);
      path_.pop_back();
      return read;
    });
  }

  // Four hex digits after "\u", or -1.
  int hex4() {
    if (s_.size() - at_ < 4) return -1;
    int code = 0;
    const auto [end, ec] = std::from_chars(s_.data() + at_, s_.data() + at_ + 4, code, 16);
    if (ec != std::errc() || end != s_.data() + at_ + 4 || code < 0) return -1;
    at_ += 4;
    return code;
  }

  // A string; its text, decoded, into `out` when given (a key, to compare).
  bool string(std::string* out) {
    ++at_;
    while (more()) {
      const unsigned char c = static_cast<unsigned char>(s_[at_]);
      if (c == '"') return ++at_, true;
      if (c < 0x20) {
        note("в строке управляющий символ без экранирования");
        blank(at_, " ");
      }
      if (c >= 0x80) {
        char32_t decoded;
        const size_t length = decodeUtf8(s_, at_, decoded);
        if (length == 0) {
          invalidUtf8At = at_;
          return false;
        }
        if (out) out->append(s_.substr(at_, length));
        at_ += length;
        continue;
      }
      if (c != '\\') {
        if (out) *out += static_cast<char>(c);
        ++at_;
        continue;
      }
      if (++at_ == s_.size()) break;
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
        note("в строке " + std::string(s_.substr(start, 6)) +
             " — половина суррогатной пары, такого символа нет");
        blank(start, "\\u0020");
      };
      if (code >= 0xDC00 && code <= 0xDFFF) {
        lone();
        continue;
      }
      if (code >= 0xD800 && code <= 0xDBFF) {
        const size_t next = at_;
        const int low = s_.substr(at_, 2) == "\\u" ? (at_ += 2, hex4()) : -2;
        if (low == -1) return false;
        if (low < 0xDC00 || low > 0xDFFF) {
          // The escape after it is read on its own: it may begin a pair of its own.
          at_ = next;
          lone();
          continue;
        }
        c32 = 0x10000 + ((c32 - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
      }
      if (out) appendUtf8(*out, c32);
    }
    endsInString = true;
    return false;
  }

  std::string_view s_;
  size_t at_ = 0;
  std::vector<Step> path_;
  std::string problem_;
  std::optional<std::string> repaired_;
};

// The value of a JSON text, built as the parser reads it. A key given twice keeps its last
// value, as a lenient reader has it, so that the format and version read as they always have.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  Json root;
  std::optional<size_t> errorAt;  // where the parser stopped, from 1
  bool tooDeep = false;

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t&) override { return false; }  // not in a JSON text
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception&) override {
    errorAt = at;
    return false;
  }

 private:
  Json* place(Json v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    Json& member = parent[key_];
    member = std::move(v);
    return &member;
  }
  bool put(Json v) {
    place(std::move(v));
    return true;
  }
  bool open(Json container) {
    // Not reached after the scan, which stops first; a guard for the memory all the same.
    if (open_.size() == kMaxNesting) return !(tooDeep = true);
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  std::vector<Json*> open_;  // the objects and lists being read, the innermost last
  std::string key_;
};

}  // namespace

void appendLaidOut(std::string& out, const Json& value, int depth) {
  switch (value.type()) {
    case Json::value_t::object:
    case Json::value_t::array: {
      const bool object = value.is_object();
      out += object ? '{' : '[';
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin()) out += ',';
        newLine(out, depth + 1);
        if (object) {
          appendJsonString(out, it.key());
          out += ": ";
        }
        appendLaidOut(out, *it, depth + 1);
      }
      newLine(out, depth);
      out += object ? '}' : ']';
      return;
    }
    case Json::value_t::string:
      appendJsonString(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    default:
      // A project holds texts, whole numbers and yes-or-no; nothing else is put in.
      out += value.dump();
      return;
  }
}

JsonText readJson(std::string_view bytes) {
  const StrictJson scan(bytes);
  DocumentBuilder builder;
  const std::string_view text = scan.text();
  // The parser takes a zero byte for the end of the text; what follows the value is damage all
  // the same.
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  if (parsed && !scan.trailingAt) return {std::move(builder.root), 0, scan.problem()};
  // Counted as the messages of earlier versions count, so that one damaged file is described
  // the same way by every version: invalid UTF-8 at the byte its sequence starts and anything
  // after the value at its first byte (both from 0), a file that ends too soon at its size (one
  // more inside a string), and anything else at the byte the parser stopped at (from 1).
  size_t at = builder.errorAt.value_or(bytes.size());
  if (scan.trailingAt && (parsed || at > *scan.trailingAt))
    at = *scan.trailingAt;
  else if (builder.tooDeep)
    at = scan.tooDeepAt.value_or(at);
  else if (scan.invalidUtf8At && at > *scan.invalidUtf8At)
    at = *scan.invalidUtf8At;
  else if (at > bytes.size())
    at = bytes.size() + (scan.endsInString ? 1 : 0);
  return {std::nullopt, at, {}};
}

}  // namespace roofcalc::project
