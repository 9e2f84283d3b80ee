// Choosing the printer in "DRUCKERAUSWAHL", and the control sequence its Druckstring stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/app.h"

namespace rf::printing {

// Command 51: the printers of "drucker.dat" to choose from. A choice becomes the chosen printer
// (DruckerWaehlen, "drucker.cfg") and its Druckstring the Drucksequenz of the pages from now
// on; "Abbruch" changes nothing. A table without a printer shows "KEINEDATEN" instead. Throws
// platform::Failure.
void PrinterSelectionDialog(App& app);

struct DecodedDruckstring {
  std::string Drucksequenz;
  // One per group: its position (from 1) and its byte, or its position and text where the
  // group is no byte and was skipped.
  std::vector<std::string> traceLines;
};

// A Druckstring without its trailing blanks, read in groups of 3 characters: a group of 1 to 3
// digits up to 255 (blanks inside it ignored) is that byte; anything else is skipped.
DecodedDruckstring DecodeDruckstring(std::string_view druckstring);

}  // namespace rf::printing
