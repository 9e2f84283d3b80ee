// A display shows the model to a person and reports what the person does. It runs on the
// application's thread inside service calls; a display with a thread of its own (the web
// display) hands inputs over through its own queue.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gui/model/model.h"

namespace rf::gui {

class Model;

class Display {
 public:
  virtual ~Display() = default;

  // Called whenever the service is about to wait for input: show what changed in the model.
  virtual void Publish(const Model& model) = 0;

  // The person's next action, waiting at most `wait` for it; nullopt when there was none.
  // The headless display plays one scenario step per call, and may throw ProgramEnd.
  virtual std::optional<Input> NextInput(const Model& model, std::chrono::milliseconds wait) = 0;

  // Shows the document at `path` (the web display's, "/statistik") in a tab of its own for the
  // person whose input came last; a display without documents does nothing.
  virtual void ShowDocument(std::string_view /*path*/) {}
  // The program ends; `status` is its exit status.
  virtual void Shutdown(int status) = 0;
};

// RFWIN_PORT (default 8437, 0 = any free port); writes its address with the token to stderr.
std::unique_ptr<Display> MakeWebDisplay();
// Plays the scenario in `path`; throws ServiceError when the file cannot be read or parsed.
std::unique_ptr<Display> MakeHeadlessDisplay(const std::string& path);

}  // namespace rf::gui
