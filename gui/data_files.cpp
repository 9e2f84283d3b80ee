// Looking up data files by bare name.
#include "gui/data_files.h"

#include <filesystem>

#include "common/text.h"

namespace rf::gui {
namespace fs = std::filesystem;

std::vector<std::string> DataDirectories() {
  std::vector<std::string> dirs{"."};
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    dirs.push_back(exe.parent_path().string());
    dirs.push_back((exe.parent_path().parent_path() / "share" / "rillenfix").string());
  }
  return dirs;
}

std::optional<std::string> FindDataFile(const std::string& name) {
  if (name.empty())
    return std::nullopt;
  std::error_code error;
  if (name.find('/') != std::string::npos) {
    if (fs::is_regular_file(name, error))
      return name;
    return std::nullopt;
  }
  for (const auto& dir : DataDirectories()) {
    const fs::path exact = fs::path(dir) / name;
    if (fs::is_regular_file(exact, error))
      return exact.string();
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      const std::string candidate = it->path().filename().string();
      if (UpperCase(candidate) == UpperCase(name) && fs::is_regular_file(it->path(), error)) {
        return it->path().string();
      }
    }
  }
  return std::nullopt;
}

}  // namespace rf::gui
