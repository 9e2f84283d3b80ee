// The printer table "drucker.dat" (file 2 for the whole run) and the chosen printer
// "drucker.cfg", both in the application directory.
#pragma once

#include <cstdint>

#include "shell/app.h"

namespace rf::shell {

// Reads the chosen printer from "drucker.cfg" (created empty when missing; empty, or anything
// but a number from 1 up, means printer 1), opens "drucker.dat" as the printer table (created
// empty when missing) and reads the printer's record: 70 zero bytes beyond the table's end.
// Traces "Druckerdatei: " and "Druckertyp  : ". Throws platform::Failure.
void LoadPrinterConfig(App& app);
// Makes `number` (from 1) the chosen printer: writes it as " 3 " CR LF into "drucker.cfg" and
// reads its record. Requires the printer table opened by LoadPrinterConfig.
void DruckerWaehlen(App& app, std::int16_t number);

}  // namespace rf::shell
