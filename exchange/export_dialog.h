// Command "Datei -> Exportieren...": the open database to a CSV file.
#pragma once

#include "records/app.h"

namespace rf::exchange {

// Asks for the preset in "EXPORTIEREN", then for the file, offered as the database's name
// ending in ".csv" in its directory; a file that holds anything is replaced only after the
// question "DATEIDEL", and then whole. Ends with the notice "EXPORTFERTIG". Without a database
// the database check offers one first. A file in use, the open database among them, is refused
// (Failure kInUse) before the question. Throws platform::Failure, the target as it was.
void Exportieren(records::App& app);

}  // namespace rf::exchange
