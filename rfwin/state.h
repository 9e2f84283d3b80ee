// The items of the top layer, which start-up leaves for the command loop and which last from
// one command to the next.
#pragma once

#include "gui/service.h"

namespace rf::program {

struct State {
  gui::Handle mainWindow = 0;  // "HAUPTMENUE"
  bool pendingSort = false;    // the title entry sorts the database when it ends (command 231)
};

}  // namespace rf::program
