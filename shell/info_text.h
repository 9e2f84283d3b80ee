// The information text "RFEINFOT.TXT", read from the current directory at start-up.
#pragma once

#include "shell/app.h"

namespace rf::shell {

// The lines of "RFEINFOT.TXT" in the current directory, at most 100; the line mark is their
// number + 1. A missing file gives no lines and the mark 1.
void InfotextLaden(App& app);

}  // namespace rf::shell
