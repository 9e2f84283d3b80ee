// The dialog loop that every dialog and box of the catalogue runs.
#include "shell/dialog_loop.h"

#include <algorithm>
#include <vector>

#include "shell/help.h"

namespace rf::shell {

gui::Handle OpenDialog(App& app, std::string_view resource, std::initializer_list<int> ids) {
  const gui::Handle dialog = gui::CreateDialogByName(app.shell.dialogModule, resource);
  app.shell.openDialogs.push_back(dialog);
  // The lookup is the check: it throws for an identifier the dialog lacks.
  for (const int id : ids)
    gui::GetControl(dialog, id);
  return dialog;
}

void CloseDialog(App& app, gui::Handle dialog) {
  auto& open = app.shell.openDialogs;
  // Forgotten first, so that a failing destroy cannot leave a dead handle for the next one.
  open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
  gui::DestroyWindow(dialog);
}

void CloseAllDialogs(App& app) {
  while (!app.shell.openDialogs.empty())
    CloseDialog(app, app.shell.openDialogs.back());
}

LoopEnd RunDialogLoop(App& app, const DialogReactions& reactions) {
  gui::Event& event = app.shell.event;
  event.message = 0;
  event.wParam = 0;
  for (;;) {
    gui::GetEvent(event);
    if (reactions.close && event.message == gui::kWmSysCommand && event.wParam == gui::kScClose)
      return LoopEnd::kCancelled;
    if (reactions.escape && event.keyWord1 == gui::kCharEscape) {
      // Used up like F1: an empty poll keeps the key words, and a 27 left behind would end the
      // next dialog at once. The caller's caller reads a dialog left with Esc as closed.
      event.keyWord1 = 0;
      event.wParam = gui::kScClose;
      return LoopEnd::kCancelled;
    }
    if (reactions.help && event.keyWord2 == gui::kScanF1) {
      // An empty poll keeps the key words, so F1 is used up here or it would fire again.
      event.keyWord2 = 0;
      const gui::Handle focus = gui::GetFocus();
      KeywordHelp(app);
      gui::SetFocus(reactions.focusAfterHelp != 0 ? reactions.focusAfterHelp : focus);
      continue;
    }
    if (reactions.keys && reactions.keys())
      return LoopEnd::kKey;
    if (event.message == gui::kWmCommand && reactions.command && reactions.command())
      return LoopEnd::kCommand;
  }
}

bool RunAnswerDialog(App& app, int answer, int cancel, int help) {
  bool answered = false;
  DialogReactions reactions;
  reactions.close = true;
  reactions.escape = true;
  reactions.help = true;
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    if (id == help) {
      KeywordHelp(app);
      return false;
    }
    answered = id == answer;
    return answered || id == cancel;
  };
  RunDialogLoop(app, reactions);
  return answered;
}

int WaitForButton(App& app, std::initializer_list<int> buttons) {
  DialogReactions reactions;
  reactions.command = [&app, ids = std::vector<int>(buttons)] {
    return std::find(ids.begin(), ids.end(), app.shell.event.wParam) != ids.end();
  };
  RunDialogLoop(app, reactions);
  return app.shell.event.wParam;
}

}  // namespace rf::shell
