// Where the service finds the files the application names bare (resource files, pictures):
// the current directory first, then the program's data directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rf::gui {

// The directories a bare name is looked up in, in order: the current directory, the directory
// of the running program (where the build stages the data), and the installed data directory
// as seen from the program (where cmake --install puts the data, ../share/rillenfix by default).
std::vector<std::string> DataDirectories();

// The path of the file, or nullopt. A name with a directory part is taken as it is. In each
// directory the name is matched exactly first, then without regard to case, since the
// application writes its file names in upper case while they lie on disk in any case.
std::optional<std::string> FindDataFile(const std::string& name);

}  // namespace rf::gui
