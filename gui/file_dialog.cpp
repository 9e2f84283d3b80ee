// Directory listings and name resolution of the file dialogs. Paths are CP437 here, as
// everywhere in the program; the platform layer turns them into the disk's names.
#include "gui/file_dialog.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/text.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace rf::gui {
namespace {

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// Names that differ in case alone may fold to the same text; the plain comparison then decides, so
// their order does not vary between listings.
bool ByFoldedName(const FileEntry& a, const FileEntry& b) {
  const int folded = FoldedCompare(a.name, b.name);
  return folded != 0 ? folded < 0 : a.name < b.name;
}

// A path relative to `directory` unless it is absolute, folded to its plain form.
std::string Resolved(const std::string& directory, const std::string& path) {
  return platform::LexicallyNormal(
      platform::IsAbsolute(path) ? path : platform::JoinPath(directory, path));
}

// A name whose single dot comes first has no extension, while "A." counts as having one. ".."
// needs its own test because its last dot stands at index 1.
bool HasExtension(const std::string& path) {
  const std::string name = platform::NameOf(path);
  const auto dot = name.rfind('.');
  return dot != std::string::npos && dot != 0 && name != "..";
}

}  // namespace

// One pass over the name that goes back only to just after the last "*" seen: a later star
// covers whatever an earlier one could have, so no earlier choice is ever tried again.
bool GlobMatch(std::string_view name, std::string_view pattern, std::size_t* steps) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  std::size_t taken = 0;
  while (n < name.size()) {
    ++taken;
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || UpperCase(pattern[p]) == UpperCase(name[n]))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      break;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  if (steps != nullptr)
    *steps = taken;
  return n == name.size() && p == pattern.size();
}

// An empty part, as after the semicolon in "*.db;", is skipped, so a wholly empty filter matches
// nothing. With "*.db; *.bak" the name "X.BAK" fails the first part and fits the second once its
// blank is trimmed.
bool MatchesFilter(std::string_view name, std::string_view filter) {
  while (true) {
    const auto end = filter.find(';');
    const std::string_view pattern = TrimBlanks(filter.substr(0, end));
    if (!pattern.empty() && GlobMatch(name, pattern))
      return true;
    if (end == std::string_view::npos)
      return false;
    filter.remove_prefix(end + 1);
  }
}

FileDialogSession::FileDialogSession(const FileDialogRequest& request)
    : defaultExtension_(request.defaultExtension) {
  state_.save = request.save;
  state_.caption = request.caption;
  // Must be set before Enter runs below. An empty filter would list no files at all, hence the "*"
  // in its place.
  state_.filter = request.filter.empty() ? "*" : request.filter;
  state_.name = request.initialName;
  std::string current = ".";
  try {
    current = platform::CurrentDirectory();
  } catch (const platform::Failure&) {
    // A directory that was removed under the program is still shown, so the person can leave.
  }
  const std::string start(TrimBlanks(request.startDirectory));
  const std::string resolved = Resolved(current, start);
  Enter(start.empty() || !platform::IsDirectory(resolved) ? platform::LexicallyNormal(current)
                                                          : resolved);
}

// Reads into local lists first, so that a directory that fails to read leaves the listing on
// display as it was and changes just the error text.
void FileDialogSession::Enter(const std::string& directory) {
  std::vector<FileEntry> directories, files;
  bool unreadable = false;
  try {
    for (const platform::DirectoryEntry& entry : platform::ListDirectory(directory)) {
      // Hidden entries stay hidden, as they are in every file manager.
      if (entry.name.empty() || entry.name.front() == '.')
        continue;
      if (entry.directory) {
        directories.push_back({entry.name, true});
      } else if (MatchesFilter(entry.name, state_.filter)) {
        files.push_back({entry.name, false});
      }
    }
  } catch (const platform::Failure&) {
    unreadable = true;
  }
  if (unreadable) {
    state_.error = "Das Verzeichnis lässt sich nicht lesen: "_cp + directory;
    // directory_ is still empty at the constructor's call, so a failure there goes on; a later
    // failure stops here and the person stays where they were.
    if (!directory_.empty())
      return;
    // Even an unreadable start directory is shown, so the person can go up from it.
    directories.clear();
    files.clear();
  }
  directory_ = directory;
  state_.directory = directory;
  if (!unreadable)
    state_.error.clear();
  std::sort(directories.begin(), directories.end(), ByFoldedName);
  std::sort(files.begin(), files.end(), ByFoldedName);
  state_.entries.clear();
  if (directory != "/")
    state_.entries.push_back({"..", true});
  state_.entries.insert(state_.entries.end(), directories.begin(), directories.end());
  state_.entries.insert(state_.entries.end(), files.begin(), files.end());
}

FileDialogSession::Outcome FileDialogSession::Handle(const Input& input) {
  switch (input.kind) {
    case Input::Kind::kFileOpen: {
      const std::string target = platform::JoinPath(directory_, input.text);
      if (input.text == "..") {
        Enter(platform::DirectoryOf(directory_));
      } else if (platform::IsDirectory(target)) {
        Enter(platform::LexicallyNormal(target));
      } else {
        return Choose(input.text);
      }
      return Outcome::kOpen;
    }
    case Input::Kind::kFileName:
      state_.name = input.text.substr(0, kNameFieldRoom);
      return Outcome::kOpen;
    case Input::Kind::kFileChoose:
      if (!input.text.empty())
        state_.name = input.text.substr(0, kNameFieldRoom);
      return Choose(state_.name);
    case Input::Kind::kFileCancel:
      return Outcome::kCancelled;
    default:
      return Outcome::kOpen;
  }
}

FileDialogSession::Outcome FileDialogSession::Choose(const std::string& typed) {
  const std::string name(TrimBlanks(typed));
  if (name.empty()) {
    state_.error = "Bitte einen Dateinamen eingeben.";
    return Outcome::kOpen;
  }
  // No keyboard types them, and a name with them would show garbled in every listing.
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
    state_.error = "Der Dateiname darf keine Steuerzeichen enthalten.";
    return Outcome::kOpen;
  }
  if (HasWildcard(name)) {
    // A pattern typed as the name lists the directory by it, as in the Windows dialogs.
    state_.filter = name;
    state_.name.clear();
    Enter(directory_);
    return Outcome::kOpen;
  }
  std::string chosen = Resolved(directory_, name);
  if (platform::IsDirectory(chosen)) {
    state_.name.clear();
    Enter(chosen);
    return Outcome::kOpen;
  }
  const std::string parent = platform::DirectoryOf(chosen);
  if (!platform::IsDirectory(parent.empty() ? "." : parent)) {
    state_.error = "Das Verzeichnis gibt es nicht: "_cp + parent;
    return Outcome::kOpen;
  }
  if (!defaultExtension_.empty() && !HasExtension(chosen))
    chosen += "." + defaultExtension_;
  chosen_ = chosen;
  return Outcome::kChosen;
}

}  // namespace rf::gui
