// What the three carrier lists share: the list filled line by line in the order given, the
// choice of a line, and the chosen line as the trace shows it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "search/app.h"
#include "shell/line_choice.h"

namespace rf::search {

// Empties the list box and adds the line of each record that `numberAt(position)` names for the
// positions 1..count, reading each into the Arbeitssatz.
void FillCarrierList(App& app, gui::Handle list, int count, const std::function<int(int)>& numberAt,
                     const std::function<std::string(const Carrier&)>& line);

// The focus on the list, then its loop with F1 showing the help keyword's topic and the focus
// coming back to the list. The chosen line (from 0), or nothing.
std::optional<int> ChooseCarrier(App& app, gui::Handle list, const shell::LineChoiceIds& ids,
                                 shell::DialogReactions reactions);

// The first 55 characters of a line, blanks included, as the trace of a choice shows it.
std::string ChosenLineText(gui::Handle list, int line);

}  // namespace rf::search
