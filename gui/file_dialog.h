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
