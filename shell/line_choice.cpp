// Choosing a line of a list box.
#include "shell/line_choice.h"

#include <utility>

namespace rf::shell {

std::optional<int> ChooseLine(App& app, gui::Handle list, const LineChoiceIds& ids,
                              DialogReactions reactions) {
  std::optional<int> chosen;
  auto further = std::move(reactions.command);
  reactions.command = [&] {
    const int id = app.shell.event.wParam;
    // A single click only moves the selection.
    if (id == ids.list && app.shell.event.keyWord2 != gui::kListDoubleClick)
      return false;
    if (id == ids.list || id == ids.take) {
      const int line = gui::ListGetCurSel(list);
      if (line < 0)
        return false;
      chosen = line;
      return true;
    }
    if (id == ids.cancel)
      return true;
    return further && further();
  };
  RunDialogLoop(app, reactions);
  return chosen;
}

}  // namespace rf::shell
