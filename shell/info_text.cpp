// The information text of the "INFO" box, read once at start-up.
#include "shell/info_text.h"

#include "platform/files.h"

namespace rf::shell {

namespace {
const char kInfoFile[] = "RFEINFOT.TXT";
}

void InfotextLaden(App& app) {
  auto& info = app.info;
  info.lines.clear();
  // Without the file the box shows just its one empty line; the program runs on.
  if (platform::FileLength(kInfoFile).has_value()) {
    info.lines = platform::ReadLines(kInfoFile);
    if (info.lines.size() > static_cast<std::size_t>(kMaxInfoLines))
      info.lines.resize(kMaxInfoLines);
  }
  info.lineMark = static_cast<int>(info.lines.size()) + 1;
}

}  // namespace rf::shell
