// Choosing the printer in "DRUCKERAUSWAHL".
#pragma once

#include "printing/app.h"

namespace rf::printing {

// Command 51: the printers of "drucker.dat" to choose from. A choice becomes the chosen printer
// (DruckerWaehlen, "drucker.cfg") and its Druckstring the Drucksequenz of the pages from now
// on; "Abbruch" changes nothing. A table without a printer shows "KEINEDATEN" instead. Throws
// platform::Failure.
void PrinterSelectionDialog(App& app);

}  // namespace rf::printing
