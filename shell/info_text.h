// The information text "RFEINFOT.TXT", read from the current directory at start-up.
#pragma once

#include "shell/app.h"

namespace rf::shell {

void InfotextLaden(App& app);

}  // namespace rf::shell
