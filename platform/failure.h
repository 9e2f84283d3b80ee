// Every run-time failure of the platform layer, thrown and caught only by the program-wide
// error handler (and by rfconv's main).
#pragma once

#include <stdexcept>
#include <string>

namespace rf::platform {

enum class FailureKind {
  kFile,           // a disk file could not be opened, read, written, renamed or removed
  kDeviceOffline,  // the printer could not be opened or reported an I/O error
  kOutOfPaper,     // the printer ran out of paper (no space left on its target)
  kTimeout,        // a printer write stayed blocked too long
  kIndex,          // a table index out of range, or a record number beyond the format's limit
  kInUse,          // another program holds the file locked (RecordFile::Lock)
};

class Failure : public std::runtime_error {
 public:
  // name: the file or device; reason: the system's reason in German, for the person to read.
  // Both are CP437; what() is "name: reason", or the reason alone without a name.
  Failure(FailureKind kind, std::string name, std::string reason);

  FailureKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }

 private:
  FailureKind kind_;
  std::string name_;
  std::string reason_;
};

// The system's reason for errno value `error`, in German (CP437, like every text of the program)
// where we know one, otherwise the system's own text.
std::string ReasonFor(int error);

// Throws the Failure (kFile) of a system call on the file `path` that failed with errno `error`.
[[noreturn]] void FailFile(const std::string& path, int error);

}  // namespace rf::platform
