// Looking up data files by bare name.
#include "gui/data_files.h"

#include "common/text.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace rf::gui {

std::vector<std::string> DataDirectories() {
  std::vector<std::string> dirs{"."};
  try {
    const std::string program = platform::DirectoryOf(platform::ProgramPath());
    dirs.push_back(program);
    // Where the installation puts the data, seen from where it puts the program.
    dirs.push_back(platform::LexicallyNormal(platform::JoinPath(program, RF_DATA_FROM_PROGRAM)));
  } catch (const platform::Failure&) {
    // A program that cannot find itself still finds what lies in the current directory.
  }
  return dirs;
}

std::optional<std::string> FindDataFile(const std::string& name) {
  if (name.empty())
    return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (platform::IsRegularFile(name))
      return name;
    return std::nullopt;
  }
  for (const auto& dir : DataDirectories()) {
    const std::string exact = platform::JoinPath(dir, name);
    if (platform::IsRegularFile(exact))
      return exact;
    std::vector<platform::DirectoryEntry> entries;
    try {
      entries = platform::ListDirectory(dir);
    } catch (const platform::Failure&) {
      continue;  // an unreadable directory holds nothing we could find by name
    }
    for (const platform::DirectoryEntry& entry : entries) {
      if (entry.regular && entry.reachable && UpperCase(entry.name) == UpperCase(name))
        return platform::JoinPath(dir, entry.name);
    }
  }
  return std::nullopt;
}

}  // namespace rf::gui
