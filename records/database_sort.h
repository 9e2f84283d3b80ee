// The two sorts of the catalogue: the database sort rewrites the file in the order medium,
// artist, title; the list sort only orders recordIndex for the printed lists and the start
// record list.
#pragma once

#include "records/app.h"

namespace rf::records {

// Without a database: the error box "KEINEDATEI". With fewer than two records nothing changes
// (the window title keeps the sort's caption until the command loop sets its own). Otherwise
// the database file is replaced (store/file_replacement.h, no backup) by its records in sort order,
// recordIndex[i] holds the former number of the new record i, and the notice "SORTFERTIG" is
// shown before the remembered title comes back.
void DatenbankSortieren(App& app);

// recordIndex[1..count] = the record numbers in the order of the list sort mode (an empty mode
// becomes "NORMAL"); a mode that is none of the five leaves recordIndex as it was.
void ListeSortieren(App& app);

}  // namespace rf::records
