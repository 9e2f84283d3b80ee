// The printer table "drucker.dat" (file 2 for the whole run) and the chosen printer
// "drucker.cfg", both in the application directory.
#pragma once

#include <cstdint>

#include "shell/app.h"

namespace rf::shell {

void LoadPrinterConfig(App& app);
void DruckerWaehlen(App& app, std::int16_t number);

}  // namespace rf::shell
