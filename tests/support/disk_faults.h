// Disk faults put into the platform layer's system calls (platform/system_calls.h), for the tests
// of what an operation leaves behind and shows when the disk fails at one of its steps. A test
// first counts the calls of an operation that runs without faults, then runs it again once for
// every call, failing that one.
#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rf::testing {

// The kinds of call a fault is counted in: open also counts the creation of a temporary file,
// read also pread, write also pwrite, sync fsync and fdatasync.
enum class Call { kOpen, kRead, kWrite, kSync, kRename, kUnlink, kClose };

std::string CallName(Call call);

struct DiskFault {
  Call call = Call::kWrite;
  int nth = 1;         // the call of its kind that fails, from 1, counted from the arming on
  std::string name{};  // when set, only calls on a file of this name (the last part of its path)
                       // are counted and can fail
  int error = EIO;
  // For a write: the first half of its bytes reach the disk, and the write after it fails
  // instead, as when the disk fills up in the middle of a write.
  bool partial = false;
};

void PrintTo(const DiskFault& fault, std::ostream* out);

// Puts its counting and failing calls in the platform layer's table while it lives, and the
// system's own calls back when it goes. One at a time.
class DiskFaults {
 public:
  DiskFaults();
  ~DiskFaults();
  DiskFaults(const DiskFaults&) = delete;
  DiskFaults& operator=(const DiskFaults&) = delete;

  // Starts counting afresh; from now on the calls the faults name fail, each once.
  void Arm(std::vector<DiskFault> faults = {});

  // Calls of the kind since the arming (on files of `name` only, when given).
  int Count(Call call, const std::string& name = "") const;
  // How many of the armed faults have failed a call.
  int Injected() const;
};

}  // namespace rf::testing
