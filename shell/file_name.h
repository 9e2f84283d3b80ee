// How the catalogue names the database a file dialog returned: the file-name part in capitals
// with the extension ".DB", and the directory it lies in, split at the last "/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rf::shell {

struct DatabasePath {
  std::string directory;  // without a final "/" except for the root; empty for a bare name
  std::string name;       // upper case, ends in ".DB"
};

// The text of a file room (cut before its first NUL, trailing blanks removed). Only the
// file-name part is upper-cased: the directories are names on a case-sensitive file system.
// Nothing when the room is empty (the dialog was cancelled).
std::optional<DatabasePath> DatabasePathFrom(std::string_view file_room);

}  // namespace rf::shell
