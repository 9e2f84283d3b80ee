// The scenario parser on any text: steps, or a refusal that names the file and line; a text a
// step types comes back unchanged when written again as the scenario writes texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support.h"
#include "gui/headless/scenario.h"
#include "gui/service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf::gui::headless;
  try {
    for (const Step& step : ParseScenario(rf::fuzz::AsText(data, size), "fuzz.txt")) {
      rf::fuzz::Require(step.line >= 1, "a step has its line");
      if (step.kind != Step::Kind::kType)
        continue;
      const auto again = ParseScenario("type 1 " + Quoted(step.text), "again.txt");
      rf::fuzz::Require(again.size() == 1 && again.front().text == step.text,
                        "a typed text reads back from its quoted form");
    }
  } catch (const rf::gui::ServiceError& error) {
    rf::fuzz::Require(std::string_view(error.what()).starts_with("fuzz.txt:"),
                      "a refusal names the scenario");
  }
  return 0;
}
