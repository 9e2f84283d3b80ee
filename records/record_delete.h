// Deleting a record: the database is written anew without it, and "DATEI.BAK" keeps the
// database as it was before.
#pragma once

#include "common/carrier.h"
#include "records/app.h"

namespace rf::records {

// Removes record n (1 <= n <= SatzAnzahl) from the open database: the others keep their order,
// those behind n move one number down, and "DATEI.BAK" holds the whole database as it was. The
// file is replaced as DatenbankErsetzen does (store/file_replacement.h). `buffer` ends holding the
// last record of the old database. An n outside the records is a Failure (kIndex) that changes
// nothing; any other Failure leaves the database open under its name, complete.
void SatzLoeschen(App& app, int n, Carrier& buffer);

}  // namespace rf::records
