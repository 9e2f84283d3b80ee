// Directory listings and name resolution of the file dialogs. Paths on the disk are UTF-8;
// everything the application and the display see is CP437.
#include "gui/file_dialog.h"

#include <algorithm>
#include <filesystem>

#include "common/cp437.h"
#include "common/text.h"

namespace rf::gui {
namespace fs = std::filesystem;
namespace {

bool GlobMatch(std::string_view name, std::string_view pattern) {
  if (pattern.empty())
    return name.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (GlobMatch(name.substr(skip), pattern.substr(1)))
        return true;
    }
    return false;
  }
  if (name.empty())
    return false;
  if (pattern.front() != '?' && UpperCase(pattern.front()) != UpperCase(name.front())) {
    return false;
  }
  return GlobMatch(name.substr(1), pattern.substr(1));
}

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool ByFoldedName(const FileEntry& a, const FileEntry& b) {
  const int folded = FoldedCompare(a.name, b.name);
  return folded != 0 ? folded < 0 : a.name < b.name;
}

std::string Normal(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

}  // namespace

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
  state_.filter = request.filter.empty() ? "*" : request.filter;
  state_.name = request.initialName;
  std::error_code error;
  const fs::path current = fs::current_path(error);
  fs::path start = Cp437ToUtf8(TrimBlanks(request.startDirectory));
  if (start.empty() || !fs::is_directory(current / start, error))
    start = current;
  Enter(Normal(current / start));
}

void FileDialogSession::Enter(const std::string& directory) {
  std::vector<FileEntry> directories, files;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Hidden entries stay hidden, as they are in every file manager.
    if (name.empty() || name.front() == '.')
      continue;
    std::error_code kind_error;
    const std::string cp437 = Utf8ToCp437(name);
    if (it->is_directory(kind_error)) {
      directories.push_back({cp437, true});
    } else if (MatchesFilter(cp437, state_.filter)) {
      files.push_back({cp437, false});
    }
  }
  if (error) {
    state_.error = Utf8ToCp437("Das Verzeichnis lässt sich nicht lesen: " + directory);
    if (!directory_.empty())
      return;
    // Even an unreadable start directory is shown, so the person can go up from it.
    directories.clear();
    files.clear();
  }
  directory_ = directory;
  state_.directory = Utf8ToCp437(directory);
  if (!error)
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
      const std::string entry = Cp437ToUtf8(input.text);
      std::error_code error;
      const fs::path target = fs::path(directory_) / entry;
      if (entry == "..") {
        Enter(Normal(fs::path(directory_).parent_path()));
      } else if (fs::is_directory(target, error)) {
        Enter(Normal(target));
      } else {
        return Choose(input.text);
      }
      return Outcome::kOpen;
    }
    case Input::Kind::kFileName:
      state_.name = input.text;
      return Outcome::kOpen;
    case Input::Kind::kFileChoose:
      if (!input.text.empty())
        state_.name = input.text;
      return Choose(state_.name);
    case Input::Kind::kFileCancel:
      return Outcome::kCancelled;
    default:
      return Outcome::kOpen;
  }
}

FileDialogSession::Outcome FileDialogSession::Choose(const std::string& name_cp437) {
  const std::string name = Cp437ToUtf8(TrimBlanks(name_cp437));
  if (name.empty()) {
    state_.error = "Bitte einen Dateinamen eingeben.";
    return Outcome::kOpen;
  }
  if (HasWildcard(name)) {
    // A pattern typed as the name lists the directory by it, as in the Windows dialogs.
    state_.filter = Utf8ToCp437(name);
    state_.name.clear();
    Enter(directory_);
    return Outcome::kOpen;
  }
  const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : fs::path(directory_) / name;
  std::error_code error;
  if (fs::is_directory(path, error)) {
    state_.name.clear();
    Enter(Normal(path));
    return Outcome::kOpen;
  }
  fs::path chosen = path.lexically_normal();
  if (!fs::is_directory(chosen.parent_path(), error)) {
    state_.error = Utf8ToCp437("Das Verzeichnis gibt es nicht: " + chosen.parent_path().string());
    return Outcome::kOpen;
  }
  if (!defaultExtension_.empty() && !chosen.has_extension()) {
    chosen += "." + Cp437ToUtf8(defaultExtension_);
  }
  chosen_ = Utf8ToCp437(chosen.string());
  return Outcome::kChosen;
}

}  // namespace rf::gui
