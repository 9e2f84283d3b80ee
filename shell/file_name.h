// How the catalogue names the database a file dialog returned: the file-name part in capitals
// with the extension ".DB", the directory it lies in, split at the last "/", and the file on
// disk that the name stands for, found without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rf::shell {

struct DatabasePath {
  std::string directory;  // without a final "/" except for the root; empty for a bare name
  std::string name;       // upper case, ends in ".DB": the name the title shows
  std::string spelled;    // the file-name part as chosen, with the ".DB" that `name` got
};

// The text of a file room (cut before its first NUL, trailing blanks removed). Only the
// file-name part is upper-cased: the directories are names on a case-sensitive file system.
// Nothing when the room is empty (the dialog was cancelled).
std::optional<DatabasePath> DatabasePathFrom(std::string_view file_room);

// The name on disk of the database `chosen` names in `directory` (CP437; "" is the current
// directory). File names are compared by their upper-cased form (UpperCase): of the files that
// match, the one spelled exactly as chosen wins, then the one spelled as `chosen.name`, then the
// first in byte order. Without a match it is `chosen.name`, so a new database is created in
// capitals. In a directory that cannot be listed it is the spelling as chosen when that file
// exists, else `chosen.name`.
std::string DatabaseFileIn(const std::string& directory, const DatabasePath& chosen);

}  // namespace rf::shell
