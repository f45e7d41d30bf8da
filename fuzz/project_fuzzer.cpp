// The project reader (.roof) on arbitrary bytes. Whatever parse() accepts must also:
//   - be put back onto fresh forms of its calculations, as roofcalc-cli --project and the
//     desktop program do, without a crash, and leave every form able to press "Расчет"
//     (a report or a CalcError, nothing else);
//   - write out (toJson) into a file that reads back as the same project, so a project that
//     opened can always be saved and opened again.
// What parse() refuses must come with a reason.

#include <cstdint>
#include <filesystem>
#include <string>

#include "calc/calculations.h"
#include "data/data_file.h"
#include "frame/calc_error.h"
#include "fuzz_check.h"
#include "shipped_data.h"
#include "project/project.h"

namespace fs = std::filesystem;
using namespace roofcalc;

namespace {

void restoreAndPress(const project::SavedCalculation& saved) {
  const Calculation* calculation = findCalculation(saved.name);
  FUZZ_CHECK(calculation != nullptr, "parse() accepted an unknown calculation " + saved.name);
  for (const char* separator : {",", "."}) {
    auto form = calculation->make(separator);
    Messages messages;
    form->create(shippedData(), messages);
    FUZZ_CHECK(messages.empty(), "the shipped data files gave a message");
    // What could not be put back (a pick that today's data lacks) is said to the user; here the
    // press that follows is what is checked.
    (void)project::restore(*form, *calculation, saved);
    try {
      const ReportLines report = form->calculate();
      FUZZ_CHECK(!report.empty(), std::string(calculation->name) + ": an empty report");
    } catch (const CalcError&) {
      // A refusal in the user's words: what a window shows in its error box.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const project::ParseResult parsed = project::parse(bytes);
  if (!parsed.project) {
    FUZZ_CHECK(!parsed.problem.empty(), "a refusal without a reason");
    return 0;
  }
  const project::Project& p = *parsed.project;
  for (const auto& saved : p.calculations) restoreAndPress(saved);

  const std::string again = project::toJson(p);
  const project::ParseResult back = project::parse(again);
  FUZZ_CHECK(back.project.has_value(), "a project that opened does not open once saved: " +
                                           back.problem + "\n" + again);
  FUZZ_CHECK(back.project->object == p.object && back.project->calculations == p.calculations, "a project saved and opened again differs:\n" + again);
  return 0;
}
