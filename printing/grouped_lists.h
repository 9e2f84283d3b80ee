// The printed lists of the whole collection: one generator for each grouping, each sorting the
// database by the list sort, printing its carriers from the start position with group headers,
// group counts and a total, and asking before every new page.
#pragma once

#include "printing/app.h"

namespace rf::printing {

// Prints the list of app.printJob.grouping: "STANDARD" (by medium), "STANDARD1" (by artist and
// title, no groups), "GRUPPE1" (genre, medium), "GRUPPE2" (label, medium) or "GRUPPE3" (medium,
// label); another grouping prints nothing. Reads mode, title and startPosition (not for
// "GRUPPE2" and "GRUPPE3", which start at the first carrier) and sets the list sort mode to the
// list's sort. Requires the job started as a list job starts it: aborted cleared, lineCount 0 and
// the first page's question answered. Without a database "KEINEDATEI", with an empty one
// "KEINEDATEN", and nothing is printed. A carrier belongs to a group when its key equals the
// group's in upper case, as the list sort compares them; the group shows its first carrier's
// spelling. The output is complete (the port closed) before the closing notice "DRUCKFERTIG",
// which "STANDARD1" leaves out after a stop at a page question. The work file "LISTE.GRP" of the
// current directory is left empty.
void PrintGroupedList(App& app);

}  // namespace rf::printing
