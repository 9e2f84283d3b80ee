// The list options "LISTFUNK": the kind of list and its grouping, then the carrier it starts at,
// and the list job that prints it.
#pragma once

#include "printing/app.h"

namespace rf::printing {

// Command 32. Without a database only "KEINEDATEI". Otherwise "LISTFUNK" until Cancel or the
// close box, or until OK with a list kind chosen; then the start record list, and a cancel there
// (or an empty database) opens the options again from the start.
void ListOptionsDialog(App& app);

// Reads the eight option buttons of the open "LISTFUNK" `dialog` into app.printJob (mode, title
// with prefix, today's date and suffix, grouping) and the list sort mode. True when no list kind
// is checked, and then nothing is set.
bool ReadListOptions(App& app, gui::Handle dialog);

// The job for the options read: the question for page 1 before anything is printed, then the
// list of the grouping. The list sort mode is "NORMAL" afterwards, however the job ends.
void RunListJob(App& app);

}  // namespace rf::printing
