// Command "Datei -> Importieren...": carriers from a CSV file into the open database.
#pragma once

#include "records/app.h"

namespace rf::exchange {

// Asks for the file, checks it whole (PlanImport) and shows in "IMPORTIEREN" what the import
// would do; "Übernehmen" adds the readable carriers as one whole-file replacement, with the
// genre chosen there for those that come without one, and says "IMPORTFERTIG". An import past
// the last record number is refused with the box "IMPORTVOLL" before the dialog. Returns
// whether carriers were added. Throws platform::Failure, the database then as it was.
bool Importieren(records::App& app);

}  // namespace rf::exchange
