// The title of the program's window, which the catalogue also remembers: a feature that changes
// it for a while puts back the one it found.
#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace rf::shell {

// Shows `title` (CP437) in the window's title bar and keeps it as windowTitle.
void SetWindowTitle(App& app, const std::string& title);
// The title of a dialog's feature: base title + " - [" + database name + "] - " + caption.
void SetFeatureTitle(App& app, std::string_view caption);

}  // namespace rf::shell
