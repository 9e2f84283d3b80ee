// The long lists of rfgui-demo (menu commands 22 and 23): DEMOLISTE with `count` lines.
#pragma once

#include <string>

#include "gui/service.h"

namespace rf::gui::demo {

// Line `number` (from 1) as the list shows it.
std::string LongListLine(int number);

// Shows DEMOLISTE with `count` lines and echoes its events until it is closed.
void RunLongList(Handle module, int count);

}  // namespace rf::gui::demo
