// The end of the program asked for from outside: SIGTERM (a shutdown, kill), SIGHUP (the
// terminal went away) and SIGINT (Ctrl+C). Each only marks the request; the GUI service ends the
// program at its next wait for the person, as the exit question does, so that nothing is cut
// off half-way: a file being replaced whole is finished first.
#pragma once

#include <string>

namespace rf::platform {

// Installs the handlers of the three signals; later calls do nothing more.
void WatchStopSignals();
// The signal that asked the program to end, or 0 when none did.
int StopSignal();
// "SIGTERM", "SIGHUP", "SIGINT", or the number for another.
std::string SignalName(int signal);

}  // namespace rf::platform
