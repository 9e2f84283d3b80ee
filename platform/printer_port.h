// LPT1, the printer port: a byte sink. By default the bytes are appended to "LPT1.PRN" in the
// application directory; the environment variable LPT1 names another target, a device path or
// "|command" to pipe the bytes into (for example "|lp -o raw"). The target is opened at the
// job's first byte and closed at its end, so a print queue prints each job when it is complete.
// Writes are unbuffered.
//
// Failures are platform::Failure of the printer's kinds: the target cannot be opened, an I/O
// error, a broken pipe or a command that exits with a status other than 0 -> kDeviceOffline;
// no space left -> kOutOfPaper; a write blocked for more than 30 seconds -> kTimeout.
#pragma once

#include <string>
#include <string_view>

namespace rf::platform {

class PrinterPort {
 public:
  // The target named by LPT1, or "LPT1.PRN" in `applicationDirectory` (an absolute path: the
  // current directory follows the database).
  explicit PrinterPort(const std::string& applicationDirectory);
  ~PrinterPort();  // closes without waiting for a command and without throwing
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Opens the target at the first byte of a job.
  void Write(std::string_view bytes);
  // Ends the job: closes the target; for a command, waits for it and checks its status.
  void Close();

  const std::string& target() const { return target_; }

 private:
  std::string target_;
  int descriptor_ = -1;
  int child_ = -1;  // the command's process while one runs
};

}  // namespace rf::platform
