// The stop signals, noted by an async-signal-safe handler and read where the program waits.
#include "platform/stop_signals.h"

#include <signal.h>

#include <atomic>

namespace rf::platform {
namespace {

std::atomic<int> requested{0};

extern "C" void NoteStop(int signal) {
  int none = 0;
  requested.compare_exchange_strong(none, signal);
}

}  // namespace

void WatchStopSignals() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // Interrupted waits and reads go on; the request is looked at where the program waits.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
      sigaction(signal, &action, nullptr);
    return true;
  }();
  static_cast<void>(installed);
}

int StopSignal() {
  return requested.load();
}

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
    default:
      return std::to_string(signal);
  }
}

}  // namespace rf::platform
