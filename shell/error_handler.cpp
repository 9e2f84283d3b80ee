// The error handler behind the command loop. A disk file's failure is shown with its file and
// reason: an operation that silently did not happen would look done.
#include "shell/error_handler.h"

#include "shell/boxes.h"
#include "shell/dialog_loop.h"

namespace rf::shell {

void HandleFailure(App& app, const platform::Failure& failure) {
  switch (failure.kind()) {
    case platform::FailureKind::kDeviceOffline:
      app.shell.errorKey = "druckeroffline";
      ErrorBox(app);
      break;
    case platform::FailureKind::kOutOfPaper:
      app.shell.errorKey = "keinpapier";
      ErrorBox(app);
      break;
    case platform::FailureKind::kTimeout:
      break;
    case platform::FailureKind::kFile:
    case platform::FailureKind::kIndex:
      app.shell.failureName = failure.name();
      app.shell.failureReason = failure.reason();
      app.shell.errorKey = "DATEIFEHLER";
      ErrorBox(app);
      break;
  }
  // No loop serves the abandoned feature's dialogs any more, so nobody else could close them.
  CloseAllDialogs(app);
}

}  // namespace rf::shell
