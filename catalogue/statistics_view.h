// "Ausgabe -> Statistik": the statistics of the open database, made anew and shown in a tab of
// the browser of their own.
#pragma once

#include "shell/app.h"

namespace rf::catalogue {

// Without an open database it offers to open one first (shell::CheckDatabase). Otherwise it
// reads the database once, publishes the statistics for the web display and asks it to show
// them; the trace says how many carriers they count.
void StatistikZeigen(shell::App& app);

}  // namespace rf::catalogue
