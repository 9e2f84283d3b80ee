// The carrier a printed list starts at, chosen from every record in the list's sort order.
#pragma once

#include "printing/app.h"

namespace rf::printing {

// Sorts recordIndex by the list sort mode, then "DRPLATTENAUSWAHL" shows a line for each record
// in that order, built for the list's grouping. True when a line was chosen: startPosition is
// its position in recordIndex. An empty file shows "KEINEDATEN" and gives false, as "Abbruch"
// does.
bool StartRecordSelectionList(App& app);

}  // namespace rf::printing
