#pragma once
// roofcalc-cli batch: many calculations in one process, for pricing many buildings and for
// checking reports at scale. JSON Lines on stdin, one calculation a line:
//
//   {"calc": "fastener", "actions": ["Edit2=36", "RegionComboBox=3"], "project": "a.roof"}
//
// ("actions" and "project" may be left out), and one JSON line on stdout for each, in order:
//
//   {"report": ["line", ...]}                  as `roofcalc-cli CALC ACTIONS...` prints it,
//                                              with "messages": [...] when it also said
//                                              something on stderr (a skipped data record)
//   {"error": "message", "exit": 1}            its stderr and exit status; 2 for a line that
//                                              is no such request
//
// The data files are read once, at their first use. The reports are always UTF-8, the numbers
// written with the separator of the numeric locale, as the single runs write them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_file.h"

namespace roofcalc {
struct Calculation;
}

namespace roofcalc::cli {

struct BatchRequest {
  std::string calc;
  std::vector<std::string> actions;  // NAME=VALUE each
  std::optional<std::string> project;
};

// What a line's bytes ask for, or why they ask for nothing (a message in Russian). Any bytes
// are accepted: the fuzzer calls this.
std::variant<BatchRequest, std::string> parseBatchLine(std::string_view line);

// Answers the lines of one batch. A calculation's window is opened once (FormCreate with the
// data files) and copied for each of its lines; a line with a project goes the way of a single
// run. The data folders' files are read once (DataFolders::readOnce is set if it is not).
class BatchSession {
 public:
  BatchSession(DataFolders folders, std::string separator);
  ~BatchSession();
  BatchSession(const BatchSession&) = delete;
  BatchSession& operator=(const BatchSession&) = delete;

  // One input line to its output line (without the newline).
  std::string answer(std::string_view line);
  // Whether the last answer was a report.
  bool answeredWithReport() const { return lastWasReport_; }

 private:
  struct OpenedWindow;
  const OpenedWindow& opened(const Calculation& calculation);

  DataFolders folders_;
  std::string separator_;
  std::vector<std::unique_ptr<OpenedWindow>> opened_;
  bool lastWasReport_ = false;
};

// A line longer than this is answered with an error and not parsed.
inline constexpr size_t kMaxBatchLine = 1 << 20;

// Reads the lines from a file descriptor to its end and writes the answers to another; what
// has been answered is flushed before each wait for more input, so a program that writes a
// line and waits for its answer is served. 0 when every line gave a report, 1 otherwise.
int runBatch(int inFd, int outFd, const DataFolders& folders, const std::string& separator);

}  // namespace roofcalc::cli
