// The App of the whole program: every program-wide item, created by main and passed by
// reference; each layer sees it as its own part of it (shell/app.h).
#pragma once

#include "printing/app.h"
#include "rfwin/state.h"

namespace rf {

struct App : printing::App {
  using printing::App::App;

  program::State program;
};

}  // namespace rf
