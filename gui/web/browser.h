// Opening the person's browser at the page's address, the way a desktop program would.
#pragma once

#include <string>

namespace rf::gui::web {

// Whether a desktop session is there to open a browser in: DISPLAY or WAYLAND_DISPLAY set, and
// not a CI run.
bool DesktopSessionPresent();

// Starts xdg-open on a private file that forwards to `url`, without waiting for it, and returns
// the file's path ("" when nothing could be started). The key stays out of the command line,
// which every user of the machine can read.
std::string OpenBrowser(const std::string& url);

}  // namespace rf::gui::web
