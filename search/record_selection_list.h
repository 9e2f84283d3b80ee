// Every record of the database as a list to choose the carrier to change from.
#pragma once

#include "search/app.h"

namespace rf::search {

// "PLATTENAUSWAHL" with a line for each record in record order and the total value of the
// collection, which becomes totalValue and totalValueText. True when a record was chosen: it is
// currentRecordNumber and in the Arbeitssatz. An empty file shows "KEINEDATEN" and gives false,
// as "Abbruch" does.
bool RecordSelectionList(App& app);

}  // namespace rf::search
