// The reader of roofcalc-cli batch's lines: whatever the bytes, it gives a request or a
// message, never both and never an exception; a request names a known calculation and holds
// no command-line option among its actions.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calc/calculations.h"
#include "cli/batch.h"
#include "fuzz_check.h"

using namespace roofcalc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto parsed = cli::parseBatchLine(line);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    FUZZ_CHECK(problem->ends_with("."), "a message without its full stop: " + *problem);
    return 0;
  }
  const auto& request = std::get<cli::BatchRequest>(parsed);
  FUZZ_CHECK(findCalculation(request.calc) != nullptr, "unknown calculation " + request.calc);
  for (const auto& action : request.actions)
    FUZZ_CHECK(!action.starts_with('-'), "an option passed as an action: " + action);
  FUZZ_CHECK(!request.project || !request.project->empty(), "an empty project name");
  return 0;
}
