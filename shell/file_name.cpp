// The returned-name processing of both database dialogs, and finding the database's file on a
// file system that tells names apart by case.
#include "shell/file_name.h"

#include <vector>

#include "common/text.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace rf::shell {

std::optional<DatabasePath> DatabasePathFrom(std::string_view file_room) {
  const std::string path = TextBereinigen(file_room);
  if (path.empty())
    return std::nullopt;
  // The root keeps its "/", as a drive's root kept its backslash.
  const std::string spelled = platform::NameOf(path);
  DatabasePath chosen{platform::DirectoryOf(path), UpperCase(spelled), spelled};
  if (!chosen.name.ends_with(".DB")) {
    chosen.name += ".DB";
    chosen.spelled += ".DB";
  }
  return chosen;
}

std::string DatabaseFileIn(const std::string& directory, const DatabasePath& chosen) {
  const std::string listed = directory.empty() ? std::string(".") : directory;
  // Without a listing (a directory one may enter but not read) only the spelling is tried.
  const auto unlisted = [&] {
    const bool spelled = platform::FileExists(platform::JoinPath(listed, chosen.spelled));
    return spelled ? chosen.spelled : chosen.name;
  };
  std::vector<platform::DirectoryEntry> entries;
  try {
    entries = platform::ListDirectory(listed);
  } catch (const platform::Failure&) {
    return unlisted();
  }
  bool upper_found = false;
  std::optional<std::string> other;
  for (const platform::DirectoryEntry& entry : entries) {
    // Directories are no databases; links to files are. A name with a character CP437 lacks
    // cannot be opened by the name the program holds.
    if (!entry.regular || !entry.reachable || UpperCase(entry.name) != chosen.name)
      continue;
    const std::string& name = entry.name;
    if (name == chosen.spelled)
      return name;
    if (name == chosen.name)
      upper_found = true;
    else if (!other || name < *other)
      other = name;
  }
  if (upper_found || !other)
    return chosen.name;
  return *other;
}

}  // namespace rf::shell
