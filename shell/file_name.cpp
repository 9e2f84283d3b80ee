// The returned-name processing of both database dialogs.
#include "shell/file_name.h"

#include "common/text.h"

namespace rf::shell {

std::optional<DatabasePath> DatabasePathFrom(std::string_view file_room) {
  const std::string path = TextBereinigen(file_room);
  if (path.empty())
    return std::nullopt;
  const auto slash = path.rfind('/');
  DatabasePath chosen;
  if (slash == std::string::npos) {
    chosen.name = UpperCase(path);
  } else {
    // The root keeps its "/", as a drive's root kept its backslash.
    chosen.directory = slash == 0 ? "/" : path.substr(0, slash);
    chosen.name = UpperCase(std::string_view(path).substr(slash + 1));
  }
  if (!chosen.name.ends_with(".DB"))
    chosen.name += ".DB";
  return chosen;
}

}  // namespace rf::shell
