// The returned-name processing of both database dialogs.
#include "shell/file_name.h"

#include "common/text.h"
#include "platform/files.h"

namespace rf::shell {

std::optional<DatabasePath> DatabasePathFrom(std::string_view file_room) {
  const std::string path = TextBereinigen(file_room);
  if (path.empty())
    return std::nullopt;
  // The root keeps its "/", as a drive's root kept its backslash.
  DatabasePath chosen{platform::DirectoryOf(path), UpperCase(platform::NameOf(path))};
  if (!chosen.name.ends_with(".DB"))
    chosen.name += ".DB";
  return chosen;
}

}  // namespace rf::shell
