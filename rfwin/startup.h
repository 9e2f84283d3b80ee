// Start-up: from process start to the main window, with the configuration loaded.
#pragma once

#include "rfwin/app.h"

namespace rf::program {

enum class StartResult {
  kReady,      // the main window is open; the command loop takes over
  kNoService,  // the GUI service did not start; nothing was touched
  kFailed,     // a configuration file failed; the person has seen why
};

StartResult StartUp(App& app);

}  // namespace rf::program
