// roofcalc-cli's command line: the input is the argument list, one argument a line. It reads
// the shipped data files, as a user's run finds them. Whatever the arguments,
// the exit status is 0, 1 or 2, a failure prints no report, and no infinity or NaN (nor a
// number written otherwise than FloatToStr writes it) reaches stdout unless the user typed it.
//
// With ROOFCALC_FUZZ_PREPARE=DIR it instead writes DIR/dict.txt (calculation, control and
// option names) and DIR/seeds/ (each calculation with its controls at their defaults), from the
// registry of the calculations, and exits; scripts/fuzz passes both to the run.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculations.h"
#include "cli/cli_run.h"
#include "frame/text_encoding.h"
#include "fuzz_check.h"
#include "shipped_data.h"
#include "support/report_check.h"

namespace fs = std::filesystem;
using namespace roofcalc;

namespace {

// The actions that put a freshly created window of this calculation into the state it has.
std::vector<std::string> defaultActions(const CalcForm& form) {
  std::vector<std::string> actions;
  for (const auto& c : form.state().controls()) {
    if (!c.enabled || !c.visible) continue;
    switch (c.kind) {
      case ControlKind::Edit:
        actions.push_back(c.name + "=" + c.text);
        break;
      case ControlKind::ComboBox:
      case ControlKind::RadioGroup:
        if (c.index >= 0) actions.push_back(c.name + "=" + std::to_string(c.index));
        break;
      case ControlKind::RadioButton:
        if (c.checked) actions.push_back(c.name + "=1");
        break;
      case ControlKind::Memo:
        break;
    }
  }
  return actions;
}

void prepare(const fs::path& dir) {
  fs::create_directories(dir / "seeds");
  std::set<std::string> words{"--state",
                              "--encoding=cp1251",
                              "--encoding=utf-8",
                              "--help",
                              "=",
                              ",",
                              "1E400",
                              "1E-400",
                              "0",
                              "-1"};
  int n = 0;
  for (const auto& calculation : calculations()) {
    words.insert(calculation.name);
    auto form = calculation.make(",");
    Messages messages;
    form->create(shippedData(), messages);
    for (const auto& c : form->state().controls()) words.insert(c.name + "=");
    std::string seed = calculation.name;
    for (const auto& a : defaultActions(*form)) seed += "\n" + a;
    std::ofstream(dir / "seeds" / ("defaults-" + std::to_string(n++))) << seed;
    std::ofstream(dir / "seeds" / ("state-" + std::to_string(n++)))
        << calculation.name << "\n--state";
  }
  std::ofstream dict(dir / "dict.txt");
  for (const auto& w : words) {
    dict << '"';
    for (unsigned char c : w) {
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) {
        static const char* hex = "0123456789ABCDEF";
        dict << "\\x" << hex[c >> 4] << hex[c & 15];
      } else {
        dict << c;
      }
    }
    dict << "\"\n";
  }
}

// The thermal report copies catalogue conductivities as the data file writes them ("0,80").
std::string gCatalogueText;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  {
    std::ifstream materials(fs::path(ROOFCALC_SHARE_DIR) / "materials.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(materials)),
                            std::istreambuf_iterator<char>());
    gCatalogueText = decodeDataText(bytes);
  }
  if (const char* out = std::getenv("ROOFCALC_FUZZ_PREPARE")) {
    prepare(out);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (size_t begin = 0; begin < input.size();) {
    size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    args.emplace_back(input.substr(begin, end - begin));
    begin = end + 1;
  }

  // The fuzzer must not write files wherever it runs; reading a project is fuzzed with the
  // rest, saving has tests of its own.
  for (const auto& a : args)
    if (a.starts_with("--save")) return 0;

  cli::CliOutput output;
  const int status = cli::runCli(args, shippedData(), ",", output);
  FUZZ_CHECK(status == 0 || status == 1 || status == 2, "exit status " + std::to_string(status));
  // "report FILE" prints the calculations that compute even when one of them fails.
  const bool wholeProject = !args.empty() && args[0] == "report";
  if (status != 0 && !wholeProject) FUZZ_CHECK(output.out.empty(), "a failure printed on stdout");
  if (status == 1) FUZZ_CHECK(output.err.ends_with(".\n"), "the message has no full stop");

  bool report = status == 0 && !wholeProject;  // a project's sections are apart by blank lines
  for (const auto& a : args)
    if (a == "--state" || a == "--help" || a == "-h" || a == "--version") report = false;
  // A text the user typed may come back as typed (the --state view, a strength in MPa).
  const bool typedNonFinite = check::hasNonFiniteWord(input);
  for (size_t begin = 0; begin < output.out.size();) {
    size_t end = output.out.find('\n', begin);
    if (end == std::string::npos) end = output.out.size();
    const std::string_view line(output.out.data() + begin, end - begin);
    begin = end + 1;
    FUZZ_CHECK(typedNonFinite || !check::hasNonFiniteWord(line), std::string(line));
    if (!report) continue;
    FUZZ_CHECK(!line.empty(), "an empty report line");
    for (const auto& number : check::misformattedNumbers(line, ","))
      FUZZ_CHECK(input.find(number) != std::string_view::npos ||
                     gCatalogueText.find(number) != std::string::npos,
                 "'" + number + "' in: " + std::string(line));
  }
  return 0;
}
