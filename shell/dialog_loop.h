// The one shape of every dialog: created by resource name and remembered while it is open,
// polled until one of its reactions ends it, destroyed. Each dialog chooses its reactions.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "shell/app.h"

namespace rf::shell {

// Creates the dialog from the dialog module and remembers it as open. `ids` are the controls its
// feature answers without ever fetching them (its buttons): a dialog that lacks one fails here,
// with a gui::ServiceError that names the dialog and the identifier.
gui::Handle OpenDialog(App& app, std::string_view resource, std::initializer_list<int> ids = {});
// Destroys the dialog and forgets it.
void CloseDialog(App& app, gui::Handle dialog);
// Destroys every dialog still open, the newest first.
void CloseAllDialogs(App& app);

enum class LoopEnd {
  kCommand,    // the command reaction ended the loop
  kCancelled,  // closed or left with Esc
  kKey,        // the further-keys reaction ended the loop
};

// The reactions a dialog has; a reaction that is off lets its events pass by. A handler sees
// the event in app.shell.event of the App it was made with and returns true to end the loop.
struct DialogReactions {
  bool close = false;   // the close box ends the dialog cancelled
  bool escape = false;  // Esc ends it cancelled, with wParam := -4000
  bool help = false;    // F1 shows the topic of the help keyword, then the focus goes back
  gui::Handle focusAfterHelp = 0;  // where the focus goes after help; 0 = where it was
  // Further keys of the dialog: sees every poll that the reactions above let pass, before the
  // commands, so it can also take a close box that acts as a button.
  std::function<bool()> keys;
  std::function<bool()> command;  // WM_COMMAND with the identifier in wParam
};

// message := 0, wParam := 0, then polls until a reaction ends the loop. The dialog stays open:
// the caller destroys it and sets the flags its caller reads.
LoopEnd RunDialogLoop(App& app, const DialogReactions& reactions);

// The loop of a dialog answered by one button: `answer` ends it answered; `cancel`, the close box
// and Esc end it left; `help` and F1 show the topic of the help keyword. Returns whether it was
// answered. The dialog stays open, so the caller can read its controls.
bool RunAnswerDialog(App& app, int answer, int cancel, int help);

// The loop of the boxes and the exit question: only a command of one of `buttons` ends it;
// closing, keys and every other event are dropped. Returns the button used.
int WaitForButton(App& app, std::initializer_list<int> buttons);

}  // namespace rf::shell
