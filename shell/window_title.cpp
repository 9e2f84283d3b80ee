// The one place that changes the window's title.
#include "shell/window_title.h"

#include "gui/service.h"

namespace rf::shell {

void SetWindowTitle(App& app, const std::string& title) {
  app.shell.windowTitle = title;
  gui::SetAppTitle(title);
}

void SetFeatureTitle(App& app, std::string_view caption) {
  SetWindowTitle(
      app, app.shell.baseTitle + " - [" + app.shell.databaseName + "] - " + std::string(caption));
}

}  // namespace rf::shell
