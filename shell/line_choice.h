// The loop of every dialog that offers lines to choose from: a double click on a line, or the
// take button while a line is selected, chooses it; the cancel button ends without a choice.
#pragma once

#include <optional>

#include "shell/dialog_loop.h"

namespace rf::shell {

struct LineChoiceIds {
  int list;    // the list box
  int take;    // takes the selected line; does nothing while none is
  int cancel;  // ends without a choice
};

// Runs the dialog's loop with `reactions` (close, Esc and help as the dialog has them; its
// command reaction sees the commands of its further buttons). The index of the chosen line
// (from 0), or nothing when the dialog was left otherwise. The dialog stays open.
std::optional<int> ChooseLine(App& app, gui::Handle list, const LineChoiceIds& ids,
                              DialogReactions reactions);

}  // namespace rf::shell
