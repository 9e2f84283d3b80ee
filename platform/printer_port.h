// LPT1, the printer port: a byte sink. By default the bytes are appended to "LPT1.PRN" in the
// application directory; the environment variable LPT1 names another target, a device path or
// "|command" to pipe the bytes into (for example "|lp -o raw"). The target is opened at the
// job's first byte and closed at its end, so a print queue prints each job when it is complete.
// Writes are unbuffered.
//
// Failures are platform::Failure of the printer's kinds: the target cannot be opened, an I/O
// error, a broken pipe or a command that exits with a status other than 0 -> kDeviceOffline;
// no space left -> kOutOfPaper; a write blocked for more than 30 seconds, or a command still
// running 30 seconds after the end of its input -> kTimeout.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace rf::platform {

// How long one write may stay blocked before the printer counts as timed out.
inline constexpr std::chrono::milliseconds kPrinterWriteLimit = std::chrono::seconds(30);

class PrinterPort {
 public:
  // The target named by LPT1, or "LPT1.PRN" in `applicationDirectory` (an absolute path: the
  // current directory follows the database). Nothing is opened yet. `writeLimit` is shorter
  // only in tests of the time-out.
  explicit PrinterPort(const std::string& applicationDirectory,
                       std::chrono::milliseconds writeLimit = kPrinterWriteLimit);
  // Closes without throwing; a command still running is killed and reaped (an abandoned job
  // must not reach a print queue half done), without waiting for it to finish its work.
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Opens the target at the first byte of a job. After a failure the target is dropped (a
  // command killed), and the next write starts a new job.
  void Write(std::string_view bytes);
  // Ends the job: closes the target; for a command, waits for it and checks its status. Does
  // nothing when the job sent no byte.
  void Close();

  const std::string& target() const { return target_; }

 private:
  void Open();
  void AwaitRoom(std::chrono::steady_clock::time_point deadline, bool refusedAgain);
  int AwaitCommand();
  void Drop() noexcept;
  [[noreturn]] void Fail(int error);
  [[noreturn]] void Fail(FailureKind kind, std::string reason);

  std::string target_;        // CP437, as failures name it
  std::string systemTarget_;  // the same, as the system takes it
  std::chrono::milliseconds writeLimit_;
  int descriptor_ = -1;
  int child_ = -1;  // the command's process while one runs
};

}  // namespace rf::platform
