// The error handler behind the command loop. A disk file's failure is shown with its file and
// reason: an operation that silently did not happen would look done.
#include "shell/error_handler.h"

#include "shell/boxes.h"
#include "shell/dialog_loop.h"

namespace rf::shell {

void HandleFailure(App& app, const platform::Failure& failure) {
  switch (failure.kind()) {
    case platform::FailureKind::kDeviceOffline:
      ErrorBox(app, "druckeroffline");
      break;
    case platform::FailureKind::kOutOfPaper:
      ErrorBox(app, "keinpapier");
      break;
    case platform::FailureKind::kTimeout:
      break;
    case platform::FailureKind::kInUse:
      ErrorBox(app, "DATEIBENUTZT", {.file = failure.name()});
      break;
    case platform::FailureKind::kFile:
    case platform::FailureKind::kIndex:
      ErrorBox(app, "DATEIFEHLER", {.file = failure.name(), .reason = failure.reason()});
      break;
  }
  // No loop serves the abandoned feature's dialogs any more, so nobody else could close them.
  CloseAllDialogs(app);
}

}  // namespace rf::shell
