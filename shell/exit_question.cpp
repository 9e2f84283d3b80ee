// The exit question: a yes/no box of its own whose question is part of its resource.
#include "shell/exit_question.h"

#include "shell/dialog_loop.h"

namespace rf::shell {

void ExitQuestion(App& app) {
  constexpr int kYes = 101, kNo = 102;
  app.shell.answer = 0;
  app.shell.event.wParam = 0;
  const gui::Handle dialog = OpenDialog(app, "ENDEJN");
  gui::GetControl(dialog, kYes);
  const gui::Handle no = gui::GetControl(dialog, kNo);
  // Enter must keep the program running.
  gui::SetFocus(no);
  app.shell.answer = WaitForButton(app, {kYes, kNo}) == kYes ? 1 : 0;
  CloseDialog(app, dialog);
  app.shell.event.wParam = 0;
}

}  // namespace rf::shell
