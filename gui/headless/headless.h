// The scripted user: a display that plays a scenario (docs/scenarios.md) instead of a person.
// The service picks it when RFWIN_DISPLAY is "headless:FILE"; a test in the service's own
// process hands it the scenario text with UseScenario before InitService.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/display.h"

namespace rf::gui::headless {

// The next InitService plays `text` (UTF-8 scenario text) whatever RFWIN_DISPLAY says; `name`
// stands for the file in messages. Used once: a later InitService goes back to RFWIN_DISPLAY.
void UseScenario(std::string text, std::string name = "scenario");

struct PendingScenario {
  std::string text;
  std::string name;
};
// What UseScenario left for InitService, taken once.
std::optional<PendingScenario> TakePendingScenario();

// A display playing the scenario text; throws ServiceError "NAME:LINE: ..." when it does not
// parse. MakeHeadlessDisplay (gui/display.h) reads the text from a file.
std::unique_ptr<Display> MakeScriptedDisplay(std::string_view text, std::string name);

// The top window as text, one control a line in resource order (what `dump` prints).
std::string Dump(const Model& model);

}  // namespace rf::gui::headless
