// roofcalc-cli batch: every line answers exactly what the single run of the same command line
// prints, a line that is no request is answered with an error and the batch goes on, and the
// data files are read once.

#include "cli/batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/data_dir.h"

namespace roofcalc::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Rebuilds the single run's stdout from an answer's array: each string gets a trailing newline, so
// ["a","b"] becomes "a\nb\n" and an empty array becomes "".
std::string joinLines(const json& lines) {
  std::string text;
  for (const auto& line : lines) text += line.get<std::string>() + "\n";
  return text;
}

// data_ holds the shipped data files; files_ starts empty and takes projects, a cut-short copy of
// wind.txt, and batch files.
class CliBatchTest : public testing::Test {
 protected:
  check::DataDir data_{check::DataDir::kShippedData};
  check::DataDir files_{check::DataDir::kEmpty};
};

TEST_F(CliBatchTest, EveryAnswerIsWhatTheSingleRunPrints) {
  const std::string project = (files_.path() / "склад.roof").string();
  // Saved by a single run before any case runs, so the project lines below have a file to read;
  // the ASSERT stops the test rather than compare answers about a missing project.
  CliOutput saved;
  ASSERT_EQ(runCli({"thermal", "RegionCombo=3", "MatCombo1=2", "dEdit1=200", "--save", project},
                   data_.folders(), ",", saved),
            kOk)
      << saved.err;
  fs::copy_file(data_.path() / "wind.txt", files_.path() / "wind.txt");
  // The appended record has no newline and too few fields; only the case marked skippedRecord runs
  // against this folder.
  std::ofstream(files_.path() / "wind.txt", std::ios::app) << "VIII 0,85";  // cut short

  // Several lines differ from the command line only in JSON form: keys out of order, or no spaces.
  // Their answers must still match, so neither order nor spacing matters.
  const struct {
    std::vector<std::string> args;  // the single run's command line
    std::string line;               // the same as a batch line
    bool skippedRecord = false;     // run on the folder whose wind.txt ends cut short
  } cases[] = {
      {{"fastener"}, R"({"calc": "fastener"})"},
      {{"fastener", "Edit2=36", "RegionComboBox=3"},
       R"({"calc": "fastener", "actions": ["Edit2=36", "RegionComboBox=3"]})"},
      {{"fastener", "RegionComboBox=III", "Edit6=20", "RadioButton3=1", "RadioGroup2=1",
        "Edit1=2,5"},
       R"({"actions": ["RegionComboBox=III", "Edit6=20", "RadioButton3=1", "RadioGroup2=1",
           "Edit1=2,5"], "calc": "fastener"})"},
      {{"membrane", "Edit2=40", "Edit4=120", "Edit9=0", "Membrana2ComboBox=1"},
       R"({"calc":"membrane","actions":["Edit2=40","Edit4=120","Edit9=0","Membrana2ComboBox=1"]})"},
      {{"thermal", "RegionCombo=3", "OgrCombo=1", "PomCombo=1", "MatCombo1=2", "dEdit1=200",
        "MatCombo2=1", "NameEdit2=Стяжка", "lamEdit2=0,76", "dEdit2=50"},
       R"({"calc": "thermal", "actions": ["RegionCombo=3", "OgrCombo=1", "PomCombo=1",
           "MatCombo1=2", "dEdit1=200", "MatCombo2=1", "NameEdit2=Стяжка", "lamEdit2=0,76",
           "dEdit2=50"]})"},
      {{"insulation", "Edit6=100", "Edit3=3"},
       R"({"calc": "insulation", "actions": ["Edit6=100", "Edit3=3"]})"},
      {{"vapour", "Edit2=12", "Edit4=60"},
       R"({"calc": "vapour", "actions": ["Edit2=12", "Edit4=60"]})"},
      {{"thermal", "--project", project}, R"({"calc": "thermal", "project": ")" + project + "\"}"},
      {{"thermal", "--project", project, "dEdit1=250"},
       R"({"calc": "thermal", "actions": ["dEdit1=250"], "project": ")" + project + "\"}"},
      // Failures: the calculation's, the actions', the project's.
      {{"fastener", "Edit3="}, R"({"calc": "fastener", "actions": ["Edit3="]})"},
      {{"vapour", "Edit2=x"}, R"({"calc": "vapour", "actions": ["Edit2=x"]})"},
      {{"fastener", "Nope=1"}, R"({"calc": "fastener", "actions": ["Nope=1"]})"},
      {{"fastener", "Edit1"}, R"({"calc": "fastener", "actions": ["Edit1"]})"},
      {{"fastener", "RegionComboBox=99"},
       R"({"calc": "fastener", "actions": ["RegionComboBox=99"]})"},
      {{"thermal", "lamEdit3=0,5"}, R"({"calc": "thermal", "actions": ["lamEdit3=0,5"]})"},
      {{"fastener", "--project", project},
       R"({"calc": "fastener", "project": ")" + project + "\"}"},
      {{"thermal", "--project", "нет.roof"}, R"({"calc": "thermal", "project": "нет.roof"})"},
      // The moisture check of the project's thermal construction; without a project, the
      // single run's usage error.
      {{"moisture", "--project", project, "MuEdit6=0,3"},
       R"({"calc": "moisture", "actions": ["MuEdit6=0,3"], "project": ")" + project + "\"}"},
      {{"moisture", "--project", project},
       R"({"calc": "moisture", "project": ")" + project + "\"}"},
      {{"moisture", "MuEdit6=0,3"}, R"({"calc": "moisture", "actions": ["MuEdit6=0,3"]})"},
      // What the run also says on stderr comes with its report.
      {{"fastener"}, R"({"calc": "fastener"})", true},
  };
  // One session for each folder, as one batch: every line after the first of a calculation
  // works on a copy of its window opened once.
  BatchSession shipped(data_.folders(), ","), cutShort(files_.folders(), ",");
  for (const auto& c : cases) {
    // The single run and the batch session read the same folder, so the cut-short case compares
    // like with like.
    const DataFolders folders = c.skippedRecord ? files_.folders() : data_.folders();
    CliOutput single;
    const int status = runCli(c.args, folders, ",", single);
    // The single run goes first on each case; the session answers every case in turn, so later
    // lines of a calculation run on a window the session has already opened.
    const json answer = json::parse((c.skippedRecord ? cutShort : shipped).answer(c.line));
    // On success the answer holds "report" and, only when the single run wrote to stderr,
    // "messages"; the size check allows no other keys.
    if (status == kOk) {
      EXPECT_EQ(joinLines(answer.at("report")), single.out) << c.line;
      if (single.err.empty())
        EXPECT_FALSE(answer.contains("messages")) << c.line;
      else
        EXPECT_EQ(joinLines(answer.at("messages")), single.err) << c.line;
      EXPECT_EQ(answer.size(), single.err.empty() ? 1u : 2u) << c.line;
    } else {
      // The single run's stderr must be exactly the error plus one newline, so a failing run
      // writes one line and the answer drops its newline.
      EXPECT_EQ(answer.at("error").get<std::string>() + "\n", single.err) << c.line;
      EXPECT_EQ(answer.at("exit").get<int>(), status) << c.line;
      EXPECT_EQ(answer.size(), 2u) << c.line;
    }
    // Only the cut-short wind.txt case succeeds with something on stderr; every other success
    // writes nothing there.
    EXPECT_EQ(c.skippedRecord, !single.err.empty() && status == kOk) << c.line;
  }
}

TEST_F(CliBatchTest, LinesThatAreNoRequestAreRefusedAndNothingIsWritten) {
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"",
       "roofcalc-cli: строка не является JSON (ожидается {\"calc\": ..., \"actions\": [...]})."},
      {"{\"calc\": \"fastener\"",
       "roofcalc-cli: строка не является JSON (ожидается {\"calc\": ..., \"actions\": [...]})."},
      {"[\"fastener\"]", "roofcalc-cli: строка должна быть объектом JSON."},
      {"{}", "roofcalc-cli: не указан расчет («calc»)."},
      {"{\"calc\": 1}", "roofcalc-cli: «calc» должно быть строкой."},
      {"{\"calc\": [\"fastener\"]}", "roofcalc-cli: «calc» должно быть строкой."},
      {"5", "roofcalc-cli: строка должна быть объектом JSON."},
      {"{\"calc\": \"fastener\", \"actions\": [[\"Edit2=36\"]]}",
       "roofcalc-cli: «actions» должно быть списком строк NAME=VALUE."},
      {"{\"calc\": \"fastener\", \"actions\": [{\"Edit2\": 36}]}",
       "roofcalc-cli: «actions» должно быть списком строк NAME=VALUE."},
      {"{\"calc\": \"fastener\", \"actions\": [\"--save\"], ",
       "roofcalc-cli: строка не является JSON (ожидается {\"calc\": ..., \"actions\": [...]})."},
      {"{\"calc\": \"roof\"}", "roofcalc-cli: неизвестный расчет «roof»."},
      {"{\"calc\": \"report\", \"actions\": [\"x.roof\"]}",
       "roofcalc-cli: неизвестный расчет «report»."},
      {"{\"calc\": \"fastener\", \"actions\": \"Edit2=36\"}",
       "roofcalc-cli: «actions» должно быть списком строк NAME=VALUE."},
      {"{\"calc\": \"fastener\", \"actions\": [36]}",
       "roofcalc-cli: «actions» должно быть списком строк NAME=VALUE."},
      {"{\"calc\": \"fastener\", \"actions\": [\"--save\", \"out.roof\"]}",
       "roofcalc-cli: в «actions» допустимы только NAME=VALUE, а не «--save»."},
      {"{\"calc\": \"fastener\", \"actions\": [\"--state\"]}",
       "roofcalc-cli: в «actions» допустимы только NAME=VALUE, а не «--state»."},
      {"{\"calc\": \"fastener\", \"project\": \"\"}",
       "roofcalc-cli: «project» должно быть именем файла."},
      {"{\"calc\": \"fastener\", \"project\": null}",
       "roofcalc-cli: «project» должно быть именем файла."},
      {"{\"calc\": \"fastener\", \"save\": \"out.roof\"}",
       "roofcalc-cli: неизвестное поле «save»."},
      {std::string(kMaxBatchLine + 1, ' '), "roofcalc-cli: строка длиннее 1 МБ."},
  };
  // One session answers every refused line. The overlong line of spaces gets the length error, not
  // the "not JSON" error that blank text gets, so the length is checked first.
  BatchSession session(data_.folders(), ",");
  for (const auto& c : cases) {
    const json answer = json::parse(session.answer(c.line));
    // The overlong line is cut to 80 characters so a failure message stays readable.
    EXPECT_EQ(answer, (json{{"error", c.error}, {"exit", kUsageError}})) << c.line.substr(0, 80);
  }
  // None of the refused lines, including those asking for --save, wrote anything into files_.
  EXPECT_TRUE(fs::is_empty(files_.path()));
}

// The batch over real file descriptors: one answer a line, in order, whatever the lines are.
TEST_F(CliBatchTest, EachLineGetsItsAnswerInOrderAndTheBatchGoesOn) {
  const fs::path in = files_.path() / "in.jsonl", out = files_.path() / "out.jsonl";
  const std::string longLine(kMaxBatchLine + 100, 'x');
  // Seven input lines give seven answers, including the empty line, the overlong one, the one
  // ending in CRLF and the last one with no newline.
  std::ofstream(in, std::ios::binary) << "{\"calc\": \"insulation\"}\n"
                                      << "not json\n"
                                      << "\n"
                                      << longLine << "\n"
                                      << "{\"calc\": \"vapour\"}\r\n"
                                      << "{\"calc\": \"fastener\", \"actions\": [\"Edit3=\"]}\n"
                                      << "{\"calc\": \"membrane\"}";  // no final newline
  const int inFd = ::open(in.c_str(), O_RDONLY);
  // runBatch works on descriptors, so both files are opened with open(); the ASSERTs come only
  // after both are tried.
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(inFd, 0);
  ASSERT_GE(outFd, 0);
  // The batch goes on past three usage errors and one failed calculation, and the status it
  // returns is kCalculationFailed.
  EXPECT_EQ(runBatch(inFd, outFd, data_.folders(), ","), kCalculationFailed);
  ::close(inFd);
  ::close(outFd);

  std::ifstream answers(out);
  std::vector<json> lines;
  // getline splits on '\n', so each answer must be a single line of JSON, or the count below is
  // off.
  for (std::string line; std::getline(answers, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 7u);
  // The default report of a calculation, as a single run prints it.
  auto report = [&](const char* calc) {
    CliOutput single;
    EXPECT_EQ(runCli({calc}, data_.folders(), ",", single), kOk);
    return single.out;
  };
  EXPECT_EQ(joinLines(lines[0].at("report")), report("insulation"));
  EXPECT_EQ(lines[1].at("exit"), kUsageError);
  // An empty line is answered, not skipped.
  EXPECT_EQ(lines[2].at("exit"), kUsageError);
  EXPECT_EQ(lines[3].at("error"), "roofcalc-cli: строка длиннее 1 МБ.");
  // The trailing '\r' is dropped before parsing, so the vapour line gets the same report as a
  // single run.
  EXPECT_EQ(joinLines(lines[4].at("report")), report("vapour"));
  // The empty Edit3 text fails in the calculation, and the answer's exit is 1.
  EXPECT_EQ(lines[5], (json{{"error", "'' is not a valid floating point value."}, {"exit", 1}}));
  EXPECT_EQ(joinLines(lines[6].at("report")), report("membrane"));
}

TEST_F(CliBatchTest, DataFilesAreReadOnceForTheWholeBatch) {
  const std::string project = (files_.path() / "a.roof").string();
  CliOutput saved;
  // The project is saved by a single run before the session exists, so the session's data reading
  // is the only thing under test.
  ASSERT_EQ(runCli({"fastener", "Edit2=36", "--save", project}, data_.folders(), ",", saved), kOk);
  BatchSession session(data_.folders(), ",");
  const std::string lines[] = {R"({"calc": "fastener", "actions": ["Edit2=40"]})",
                               R"({"calc": "fastener", "project": ")" + project + "\"}"};
  std::vector<std::string> first;
  for (const auto& line : lines) first.push_back(session.answer(line));
  // wind.txt is removed only after the session has answered once. Equal second answers show it
  // works from data it read earlier, both for typed actions and for a project.
  fs::remove(data_.path() / "wind.txt");
  for (size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(session.answer(lines[i]), first[i]);
    // The first answers are reports, so the equality above is not two identical errors.
    EXPECT_TRUE(json::parse(first[i]).contains("report")) << first[i];
  }
}

// What goes out is JSON whatever a text holds: quotes, backslashes, control characters and
// characters beyond the basic plane typed into a field come back as typed.
TEST_F(CliBatchTest, AnswersAreJsonWhateverTheTextHolds) {
  const std::string project = (files_.path() / "p.roof").string();
  // Quote, backslash, tab, a 0x01 byte, a character from the basic plane and one beyond it. The
  // answer parses only if each is escaped correctly, and the find shows each comes back unchanged.
  const std::string typed = "Стяжка \"1\"\\ \t\x01 €𝄞";
  CliOutput saved;
  ASSERT_EQ(runCli({"thermal", "MatCombo2=1", "NameEdit2=" + typed, "lamEdit2=0,76", "dEdit2=50",
                    "--save", project},
                   data_.folders(), ",", saved),
            kOk)
      << saved.err;
  BatchSession session(data_.folders(), ",");
  const json answer =
      json::parse(session.answer(R"({"calc": "thermal", "project": ")" + project + "\"}"));
  EXPECT_NE(joinLines(answer.at("report")).find(typed), std::string::npos);
}

// A field's text comes back in the message of a failed calculation, as the single run says it
// on stderr: each control character typed (as a JSON escape) comes back as itself (NUL as
// U+FFFD, as every message shows it), in an answer that is strict JSON.
TEST_F(CliBatchTest, ControlCharactersComeBackInStrictJson) {
  BatchSession session(data_.folders(), ",");
  static constexpr char kHex[] = "0123456789abcdef";
  for (int c = 0; c < 0x20; ++c) {
    // The JSON escape in the batch line decodes to the same raw byte the single run gets in its
    // argument, so both runs see the same Edit2 text.
    const std::string typed = "3" + std::string(1, static_cast<char>(c)) + "6";
    const std::string escaped = std::string("3\\u00") + kHex[c >> 4] + kHex[c & 15] + "6";
    const std::string answer =
        session.answer(R"({"calc": "fastener", "actions": ["Edit2=)" + escaped + R"("]})");
    json read;
    ASSERT_NO_THROW(read = json::parse(answer)) << answer;
    CliOutput single;
    ASSERT_EQ(runCli({"fastener", "Edit2=" + typed}, data_.folders(), ",", single),
              kCalculationFailed);
    // The single run's stderr without its final newline, compared against the answer's error.
    EXPECT_EQ(read.at("error"), single.err.substr(0, single.err.size() - 1)) << c;
    // c = 0 is left out because the NUL does not come back as itself.
    if (c != 0) EXPECT_NE(single.err.find(typed), std::string::npos) << c;
  }
}

}  // namespace
}  // namespace roofcalc::cli
