// The main window's command loop: the window title, the wait for a menu command or function
// key, the command table, the exit question, and the end of the program.
#pragma once

#include "rfwin/app.h"

namespace rf::program {

// Runs until the exit question is answered yes. A run-time failure of a feature is handled
// and the loop starts over.
void CommandLoop(App& app);

// Closes the database and the printer table and stops the GUI service.
void EndProgram(App& app);

}  // namespace rf::program
