#include "cli/batch.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>

#include "calc/calculations.h"
#include "cli/cli_run.h"

namespace roofcalc::cli {

namespace {

using nlohmann::json;
using Answer = nlohmann::ordered_json;  // "report" before "messages", "error" before "exit"

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text, begin, end - begin);
    begin = end + 1;
  }
  return lines;
}

std::string withoutFinalNewline(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

// Whatever the texts hold, the line goes out: bytes that are not UTF-8 (none of ours should
// be) are replaced rather than lost with the whole answer.
std::string dumpLine(const Answer& answer) {
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string errorLine(const std::string& message, int exitStatus) {
  return dumpLine(Answer{{"error", message}, {"exit", exitStatus}});
}

}  // namespace

std::variant<BatchRequest, std::string> parseBatchLine(std::string_view line) {
  if (line.size() > kMaxBatchLine) return std::string("строка длиннее 1 МБ.");
  // No exceptions: a malformed line is the ordinary case here, not an exceptional one.
  const json request = json::parse(line.begin(), line.end(), nullptr, false);
  if (request.is_discarded())
    return std::string("строка не является JSON (ожидается {\"calc\": ..., \"actions\": [...]}).");
  if (!request.is_object()) return std::string("строка должна быть объектом JSON.");
  BatchRequest parsed;
  bool hasCalc = false;
  for (const auto& [key, value] : request.items()) {
    if (key == "calc") {
      if (!value.is_string()) return std::string("«calc» должно быть строкой.");
      parsed.calc = value.get<std::string>();
      hasCalc = true;
    } else if (key == "actions") {
      if (!value.is_array()) return std::string("«actions» должно быть списком строк NAME=VALUE.");
      for (const json& action : value) {
        if (!action.is_string())
          return std::string("«actions» должно быть списком строк NAME=VALUE.");
        const auto& text = action.get_ref<const std::string&>();
        // The options of the command line (--save, --state, --help) are not actions: a batch
        // line computes a report and writes no file.
        if (text.starts_with('-'))
          return "в «actions» допустимы только NAME=VALUE, а не «" + text + "».";
        parsed.actions.push_back(text);
      }
    } else if (key == "project") {
      if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return std::string("«project» должно быть именем файла.");
      parsed.project = value.get<std::string>();
    } else {
      return "неизвестное поле «" + key + "».";
    }
  }
  if (!hasCalc) return std::string("не указан расчет («calc»).");
  if (!findCalculation(parsed.calc)) return "неизвестный расчет «" + parsed.calc + "».";
  return parsed;
}

namespace {

// The answer line and whether it is a report.
std::pair<std::string, bool> answer(std::string_view line, const DataFolders& folders,
                                    const std::string& separator) {
  auto parsed = parseBatchLine(line);
  if (auto* problem = std::get_if<std::string>(&parsed))
    return {errorLine("roofcalc-cli: " + *problem, kUsageError), false};
  const BatchRequest& request = std::get<BatchRequest>(parsed);
  // The very command line that `roofcalc-cli CALC ACTIONS... --project FILE` would be, so the
  // answers cannot drift from the single runs.
  std::vector<std::string> args;
  args.reserve(request.actions.size() + 3);
  args.push_back(request.calc);
  args.insert(args.end(), request.actions.begin(), request.actions.end());
  if (request.project) {
    args.emplace_back("--project");
    args.push_back(*request.project);
  }
  CliOutput output;
  const int status = runCli(args, folders, separator, output);
  if (status != kOk) return {errorLine(withoutFinalNewline(std::move(output.err)), status), false};
  Answer report{{"report", splitLines(output.out)}};
  if (!output.err.empty()) report["messages"] = splitLines(output.err);
  return {dumpLine(report), true};
}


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

std::string answerBatchLine(std::string_view line, const DataFolders& folders,
                            const std::string& separator) {
  return answer(line, folders, separator).first;
}

int runBatch(int inFd, int outFd, const DataFolders& folders, const std::string& separator) {
  DataFolders readOnce = folders;
  if (!readOnce.readOnce) readOnce.readOnce = std::make_shared<DataFileMemo>();
  Writer out(outFd);
  int status = kOk;
  auto answerLine = [&](std::string_view line) {
    auto [result, isReport] = answer(line, readOnce, separator);
    if (!isReport) status = kCalculationFailed;
    out.line(result);
  };

  std::string pending;      // the start of a line whose end has not been read yet
  bool overlong = false;    // the pending line passed the limit: its rest is skipped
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
