// The program-wide error handler: what the person sees when a feature fails at run time, and
// the clean-up before the command loop takes over again.
#pragma once

#include "platform/failure.h"
#include "shell/app.h"

namespace rf::shell {

// Shows the box of the failure's kind ("druckeroffline", "keinpapier", "DATEIFEHLER" with the
// file and the reason; nothing for a printer time-out) and destroys the dialogs the abandoned
// feature left open.
void HandleFailure(App& app, const platform::Failure& failure);

}  // namespace rf::shell
