#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "calc/calculations.h"
#include "cli/cli_run.h"
#include "frame/calc_error.h"
#include "frame/json_string.h"
#include "frame/user_action.h"

namespace roofcalc::cli {

namespace {

using nlohmann::json;

// The lines of a text that ends each line with a newline, as a JSON array.
void appendJsonLines(std::string& out, std::string_view text) {
  out += '[';
  bool first = true;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    if (!first) out += ',';
    first = false;
    appendJsonString(out, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  out += ']';
}

std::string errorLine(std::string_view message, int exitStatus) {
  std::string line = "{\"error\":";
  appendJsonString(line, message);
  line += ",\"exit\":" + std::to_string(exitStatus) + "}";
  return line;
}

std::string withoutFinalNewline(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

namespace {

// Reads a request as the JSON parser goes, without building a document of it (which took
// more than a tenth of a batch's time). The whole line is always read, so that a line that is
// not JSON says so before anything it holds is judged; the first problem in it is kept.
class RequestReader : public nlohmann::json_sax<json> {
 public:
  BatchRequest request;
  bool hasCalc = false;
  bool isObject = false;
  bool syntaxError = false;
  std::string problem;

  bool start_object(std::size_t) override {
    if (depth_++ == 0) {
      isObject = true;
      return true;
    }
    return wrongValue();
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ != 1) return true;
    if (name == "calc") {
      field_ = Field::Calc;
    } else if (name == "actions") {
      field_ = Field::Actions;
      request.actions.clear();
    } else if (name == "project") {
      field_ = Field::Project;
    } else {
      field_ = Field::Unknown;
      fail("неизвестное поле «" + name + "».");
    }
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    if (depth_ == 2 && field_ == Field::Actions) return true;
    return wrongValue();
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool string(string_t& text) override {
    if (depth_ == 2 && field_ == Field::Actions) {
      // The options of the command line (--save, --state, --help) are not actions: a batch
      // line computes a report and writes no file.
      if (text.starts_with('-'))
        fail("в «actions» допустимы только NAME=VALUE, а не «" + text + "».");
      request.actions.push_back(std::move(text));
      return true;
    }
    if (depth_ != 1) return wrongValue();
    if (field_ == Field::Calc) {
      request.calc = std::move(text);
      hasCalc = true;
    } else if (field_ == Field::Project && !text.empty()) {
      request.project = std::move(text);
    } else {
      return wrongValue();
    }
    return true;
  }
  bool null() override { return wrongValue(); }
  bool boolean(bool) override { return wrongValue(); }
  bool number_integer(number_integer_t) override { return wrongValue(); }
  bool number_unsigned(number_unsigned_t) override { return wrongValue(); }
  bool number_float(number_float_t, const string_t&) override { return wrongValue(); }
  bool binary(binary_t&) override { return wrongValue(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    syntaxError = true;
    return false;
  }

 private:
  enum class Field { Unknown, Calc, Actions, Project };

  void fail(std::string message) {
    if (problem.empty()) problem = std::move(message);
  }
  // A value where the field wants another kind (anything but an object at the top).
  bool wrongValue() {
    if (depth_ == 0 || (depth_ == 1 && !isObject)) {
      fail("строка должна быть объектом JSON.");
    } else if (field_ == Field::Calc) {
      fail("«calc» должно быть строкой.");
    } else if (field_ == Field::Actions) {
      fail("«actions» должно быть списком строк NAME=VALUE.");
    } else if (field_ == Field::Project) {
      fail("«project» должно быть именем файла.");
    }
    return true;
  }

  int depth_ = 0;
  Field field_ = Field::Unknown;
};

}  // namespace

std::variant<BatchRequest, std::string> parseBatchLine(std::string_view line) {
  if (line.size() > kMaxBatchLine) return std::string("строка длиннее 1 МБ.");
  RequestReader reader;
  json::sax_parse(line.begin(), line.end(), &reader);
  if (reader.syntaxError)
    return std::string("строка не является JSON (ожидается {\"calc\": ..., \"actions\": [...]}).");
  if (!reader.problem.empty()) return std::move(reader.problem);
  if (!reader.isObject) return std::string("строка должна быть объектом JSON.");
  if (!reader.hasCalc) return std::string("не указан расчет («calc»).");
  if (!findCalculation(reader.request.calc))
    return "неизвестный расчет «" + reader.request.calc + "».";
  return std::move(reader.request);
}

struct BatchSession::OpenedWindow {
  const Calculation* calculation;
  std::unique_ptr<CalcForm> form;  // as FormCreate leaves it
  std::string messages;            // what opening it said, for stderr, a line each
};

BatchSession::BatchSession(DataFolders folders, std::string separator)
    : folders_(std::move(folders)), separator_(std::move(separator)) {
  if (!folders_.readOnce) folders_.readOnce = std::make_shared<DataFileMemo>();
}

BatchSession::~BatchSession() = default;

const BatchSession::OpenedWindow& BatchSession::opened(const Calculation& calculation) {
  for (const auto& window : opened_)
    if (window->calculation == &calculation) return *window;
  auto window = std::make_unique<OpenedWindow>();
  window->calculation = &calculation;
  window->form = calculation.make(separator_);
  Messages messages;
  window->form->create(folders_, messages);
  for (const auto& m : messages) window->messages += m.text + "\n";
  opened_.push_back(std::move(window));
  return *opened_.back();
}

std::string BatchSession::answer(std::string_view line) {
  lastWasReport_ = false;
  auto parsed = parseBatchLine(line);
  if (auto* problem = std::get_if<std::string>(&parsed))
    return errorLine("roofcalc-cli: " + *problem, kUsageError);
  const BatchRequest& request = std::get<BatchRequest>(parsed);

  std::string report, err;           // as a single run prints them
  std::optional<ReportLines> lines;  // or the report as the form gave it
  int status = kOk;
  // An action that is no NAME=VALUE is a usage error of the single run, with its usage text.
  const bool plainActions =
      std::all_of(request.actions.begin(), request.actions.end(), [](const std::string& action) {
        const size_t eq = action.find('=');
        return eq != std::string::npos && eq != 0;
      });
  // A calculation of the project alone without one is refused as the single run refuses it.
  const bool projectOnly =
      findCalculation(request.calc)->menu.place == MenuPlace::ProjectOnly && !request.project;
  if (request.project || !plainActions || projectOnly) {
    // The very command line that `roofcalc-cli CALC ACTIONS... --project FILE` would be.
    std::vector<std::string> args;
    args.reserve(request.actions.size() + 3);
    args.push_back(request.calc);
    args.insert(args.end(), request.actions.begin(), request.actions.end());
    if (request.project) {
      args.emplace_back("--project");
      args.push_back(*request.project);
    }
    CliOutput output;
    status = runCli(args, folders_, separator_, output);
    report = std::move(output.out);
    err = std::move(output.err);
  } else {
    // What runCli does for CALC NAME=VALUE..., on a copy of the window opened once; the tests
    // hold the two to the same bytes.
    const OpenedWindow& window = opened(*findCalculation(request.calc));
    auto form = window.calculation->copy(*window.form);
    err = window.messages;
    for (const auto& action : request.actions) {
      const size_t eq = action.find('=');
      const std::string problem =
          applyUserAction(*form, UserAction(action.substr(0, eq), action.substr(eq + 1)));
      if (!problem.empty()) {
        err += "roofcalc-cli: " + problem + "\n";
        status = kUsageError;
        break;
      }
    }
    if (status == kOk) {
      try {
        lines = form->calculate();
      } catch (const CalcError& e) {
        err += std::string(e.what()) + "\n";
        status = kCalculationFailed;
      }
    }
  }
  if (status != kOk) return errorLine(withoutFinalNewline(err), status);
  lastWasReport_ = true;
  std::string answer = "{\"report\":";
  if (lines) {
    answer.reserve(4096);
    answer += '[';
    for (size_t i = 0; i < lines->size(); ++i) {
      if (i) answer += ',';
      appendJsonString(answer, (*lines)[i]);
    }
    answer += ']';
  } else {
    answer.reserve(report.size() + 64);
    appendJsonLines(answer, report);
  }
  if (!err.empty()) {
    answer += ",\"messages\":";
    appendJsonLines(answer, err);
  }
  answer += '}';
  return answer;
}

namespace {

class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) {}
  void line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
    if (buffer_.size() >= 1 << 16) flush();
  }
  void flush() {
    size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the reader has gone: nothing more can be answered
      done += static_cast<size_t>(n);
    }
    buffer_.clear();
  }

 private:
  int fd_;
  std::string buffer_;
};

}  // namespace

int runBatch(int inFd, int outFd, const DataFolders& folders, const std::string& separator) {
  BatchSession session(folders, separator);
  Writer out(outFd);
  int status = kOk;
  auto answerLine = [&](std::string_view line) {
    out.line(session.answer(line));
    if (!session.answeredWithReport()) status = kCalculationFailed;
  };

  std::string pending;    // the start of a line whose end has not been read yet
  bool overlong = false;  // the pending line passed the limit: its rest is skipped
  std::vector<char> chunk(1 << 16);
  for (;;) {
    out.flush();  // before waiting for input
    const ssize_t n = ::read(inFd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    std::string_view data(chunk.data(), static_cast<size_t>(n));
    while (!data.empty()) {
      const size_t newline = data.find('\n');
      const std::string_view piece = data.substr(0, newline);
      if (!overlong) {
        if (pending.size() + piece.size() > kMaxBatchLine) {
          overlong = true;
          pending.clear();
        } else if (newline != std::string_view::npos && pending.empty()) {
          answerLine(piece);  // the whole line is in this chunk: no copy
        } else {
          pending += piece;
          if (newline != std::string_view::npos) {
            answerLine(pending);
            pending.clear();
          }
        }
      }
      if (newline == std::string_view::npos) break;
      if (overlong) {
        out.line(errorLine("roofcalc-cli: строка длиннее 1 МБ.", kUsageError));
        status = kCalculationFailed;
        overlong = false;
      }
      data.remove_prefix(newline + 1);
    }
  }
  if (overlong) {
    out.line(errorLine("roofcalc-cli: строка длиннее 1 МБ.", kUsageError));
    status = kCalculationFailed;
  } else if (!pending.empty()) {
    answerLine(pending);  // a last line without its newline
  }
  out.flush();
  return status;
}

}  // namespace roofcalc::cli
