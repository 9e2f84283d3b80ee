// The exit question: a yes/no box of its own whose question is part of its resource.
#include "shell/exit_question.h"

#include "shell/dialog_loop.h"
#include "shell/ids/endejn.h"

namespace rf::shell {

bool ExitQuestion(App& app) {
  using endejn::kNo, endejn::kYes;
  app.shell.event.wParam = 0;
  const gui::Handle dialog = OpenDialog(app, "ENDEJN", {kYes});
  const gui::Handle no = gui::GetControl(dialog, kNo);
  // Enter must keep the program running.
  gui::SetFocus(no);
  const bool yes = WaitForButton(app, {kYes, kNo}) == kYes;
  CloseDialog(app, dialog);
  app.shell.event.wParam = 0;
  return yes;
}

}  // namespace rf::shell
