// The open and save dialogs as the service runs them: a directory listing, the name field, and
// what each of the person's inputs does to them. The modal wait itself is in service.cpp.
#pragma once

#include <string>
#include <string_view>

#include "gui/model/model.h"

namespace rf::gui {

// Whether a file name matches a filter such as "*.DB" or "*.db;*.bak" ("*" any run of
// characters, "?" one), compared without regard to case.
bool MatchesFilter(std::string_view name, std::string_view filter);
// One pattern of a filter against a name, in at most (name + 1) x (pattern + 1) steps whatever
// the stars; `steps`, when given, receives how many it took.
bool GlobMatch(std::string_view name, std::string_view pattern, std::size_t* steps = nullptr);

// The most the name field holds: what a file name can be.
inline constexpr std::size_t kNameFieldRoom = 255;

struct FileDialogRequest {
  bool save = false;
  std::string filter;            // CP437
  std::string caption;           // CP437
  std::string startDirectory;    // CP437; empty or missing: the current directory
  std::string initialName;       // CP437, the name field at first
  std::string defaultExtension;  // CP437, appended to a chosen name without an extension
};

class FileDialogSession {
 public:
  enum class Outcome { kOpen, kChosen, kCancelled };

  explicit FileDialogSession(const FileDialogRequest& request);

  // What the display shows.
  const FileDialog& state() const { return state_; }
  // Plays one input; inputs that are not meant for a file dialog change nothing.
  Outcome Handle(const Input& input);
  // The chosen file's full path, CP437, once Handle returned kChosen.
  const std::string& chosenPath() const { return chosen_; }

 private:
  void Enter(const std::string& directory);
  Outcome Choose(const std::string& typed);

  FileDialog state_;
  std::string directory_;  // absolute
  std::string defaultExtension_;
  std::string chosen_;
};

}  // namespace rf::gui
