// The one place that changes the window's title.
#include "shell/window_title.h"

#include "gui/service.h"

namespace rf::shell {

void SetWindowTitle(App& app, const std::string& title) {
  app.shell.windowTitle = title;
  gui::SetAppTitle(title);
}

}  // namespace rf::shell
