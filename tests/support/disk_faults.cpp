// The failing system calls behind DiskFaults. A table entry is a plain function pointer, so
// what the calls share lies in one state object of this file.
#include "tests/support/disk_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/system_calls.h"

namespace rf::testing {

namespace {

// The table's functions and DiskFaults share this one object. Construction and destruction replace
// it whole, while Arm keeps `installed` and `openFiles`, so a file opened before an arming still
// has its name after it.
struct State {
  bool installed = false;
  std::vector<DiskFault> faults;
  // Runs parallel to `faults`, index for index; a set entry keeps that fault from failing a second
  // call.
  std::vector<bool> fired;
  // Every call, and every call by file name, since the arming.
  std::map<Call, int> counts;
  std::map<std::pair<Call, std::string>, int> countsByName;
  std::map<int, std::string> openFiles;  // descriptor -> file name
  // Set by a halved write and used up by the next write, on whichever descriptor that comes.
  bool fullAfterPartialWrite = false;
  int injected = 0;
};

State state;

// "/tmp/a/book.txt" gives "book.txt"; a path without a slash is its own name.
std::string NameOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A descriptor not opened through this table has an empty name. Its calls still count in the
// totals, so only a fault without a name can hit them.
std::string NameOfDescriptor(int fd) {
  const auto it = state.openFiles.find(fd);
  return it == state.openFiles.end() ? std::string() : it->second;
}

// Counts the call on the files `names` and returns the fault it is to fail with, if any.
const DiskFault* Take(Call call, std::initializer_list<std::string> names) {
  // Counted before the faults are looked at, so the first call already matches an `nth` of 1, and
  // a call that fails is counted too.
  ++state.counts[call];
  for (const std::string& name : names)
    ++state.countsByName[{call, name}];
  // The first due fault in the order of arming takes the call; another one due at the same call is
  // left unfired.
  for (std::size_t i = 0; i < state.faults.size(); ++i) {
    const DiskFault& fault = state.faults[i];
    if (state.fired[i] || fault.call != call)
      continue;
    bool due = false;
    if (fault.name.empty()) {
      due = state.counts[call] == fault.nth;
    } else {
      for (const std::string& name : names)
        due = due || (name == fault.name && state.countsByName[{call, name}] == fault.nth);
    }
    if (due) {
      state.fired[i] = true;
      ++state.injected;
      // Points into `state.faults`, so it holds only until the next Arm.
      return &fault;
    }
  }
  return nullptr;
}

const platform::SystemCalls& Real() {
  return platform::RealSystemCalls();
}

int Open(const char* path, int flags, mode_t mode) {
  // Decided before the real call, so a failed open creates or truncates nothing.
  if (const DiskFault* fault = Take(Call::kOpen, {NameOf(path)})) {
    errno = fault->error;
    return -1;
  }
  const int fd = Real().open(path, flags, mode);
  if (fd >= 0)
    state.openFiles[fd] = NameOf(path);
  return fd;
}

int MakeTemporary(char* name_template) {
  // The name is made by the call; the fault is decided by the name it is made beside.
  std::string beside(name_template);
  // "book.txt.~XXXXXX" has 16 characters and is cut by 2 and 6 to "book.txt". The template must be
  // at least as long as the cut, since the subtraction is unsigned.
  beside.resize(beside.size() - platform::kTemporaryMark.size() - 6);  // without ".~XXXXXX"
  if (const DiskFault* fault = Take(Call::kOpen, {NameOf(beside)})) {
    errno = fault->error;
    return -1;
  }
  const int fd = Real().mkstemp(name_template);
  // mkstemp has written the made name into the template by now. Later writes, syncs and the close
  // count under that name, not under the one the open was counted by.
  if (fd >= 0)
    state.openFiles[fd] = NameOf(name_template);
  return fd;
}

int Close(int fd) {
  // Looked up before the erase, which would leave the call without a name.
  const std::string name = NameOfDescriptor(fd);
  state.openFiles.erase(fd);
  const DiskFault* fault = Take(Call::kClose, {name});
  // Runs even when a fault is due; otherwise the caller would drop a descriptor that is still
  // open.
  const int closed = Real().close(fd);
  if (fault != nullptr) {
    // The descriptor is gone all the same, as when a late write error shows at the close.
    errno = fault->error;
    return -1;
  }
  return closed;
}

ssize_t Read(int fd, void* bytes, std::size_t count) {
  if (const DiskFault* fault = Take(Call::kRead, {NameOfDescriptor(fd)})) {
    errno = fault->error;
    return -1;
  }
  return Real().read(fd, bytes, count);
}

ssize_t Pread(int fd, void* bytes, std::size_t count, off_t offset) {
  if (const DiskFault* fault = Take(Call::kRead, {NameOfDescriptor(fd)})) {
    errno = fault->error;
    return -1;
  }
  return Real().pread(fd, bytes, count, offset);
}

// The write's bytes to put, or -1 with errno set for a write that fails.
std::size_t WriteLength(int fd, std::size_t count, bool& fail) {
  // Failure goes out through `fail`; the 0 returned beside it is not a length to write.
  fail = false;
  // The exchange clears the flag as it reads it, so just one write fails for each halved one.
  if (std::exchange(state.fullAfterPartialWrite, false)) {
    ++state.counts[Call::kWrite];
    errno = ENOSPC;
    fail = true;
    return 0;
  }
  const DiskFault* fault = Take(Call::kWrite, {NameOfDescriptor(fd)});
  if (fault == nullptr)
    return count;
  // Of 7 bytes 3 are put, and the caller sees a short write. A single byte can't be halved, so
  // that write fails at once with the fault's own error.
  if (fault->partial && count > 1) {
    state.fullAfterPartialWrite = true;
    return count / 2;
  }
  errno = fault->error;
  fail = true;
  return 0;
}

ssize_t Write(int fd, const void* bytes, std::size_t count) {
  bool fail = false;
  const std::size_t length = WriteLength(fd, count, fail);
  return fail ? -1 : Real().write(fd, bytes, length);
}

ssize_t Pwrite(int fd, const void* bytes, std::size_t count, off_t offset) {
  bool fail = false;
  const std::size_t length = WriteLength(fd, count, fail);
  return fail ? -1 : Real().pwrite(fd, bytes, length, offset);
}

int Fsync(int fd) {
  if (const DiskFault* fault = Take(Call::kSync, {NameOfDescriptor(fd)})) {
    errno = fault->error;
    return -1;
  }
  return Real().fsync(fd);
}

int Fdatasync(int fd) {
  if (const DiskFault* fault = Take(Call::kSync, {NameOfDescriptor(fd)})) {
    errno = fault->error;
    return -1;
  }
  return Real().fdatasync(fd);
}

int Rename(const char* from, const char* to) {
  // One rename counts under both names, so a fault can name either the source or the target. When
  // it fails, neither file is touched.
  if (const DiskFault* fault = Take(Call::kRename, {NameOf(from), NameOf(to)})) {
    errno = fault->error;
    return -1;
  }
  return Real().rename(from, to);
}

int Unlink(const char* path) {
  if (const DiskFault* fault = Take(Call::kUnlink, {NameOf(path)})) {
    errno = fault->error;
    return -1;
  }
  return Real().unlink(path);
}

}  // namespace

std::string CallName(Call call) {
  switch (call) {
    case Call::kOpen:
      return "open";
    case Call::kRead:
      return "read";
    case Call::kWrite:
      return "write";
    case Call::kSync:
      return "sync";
    case Call::kRename:
      return "rename";
    case Call::kUnlink:
      return "unlink";
    case Call::kClose:
      return "close";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// The error is shown as its number, as in "open 2 of book.txt fails with 5".
void PrintTo(const DiskFault& fault, std::ostream* out) {
  *out << CallName(fault.call) << " " << fault.nth;
  if (!fault.name.empty())
    *out << " of " << fault.name;
  *out << (fault.partial ? " half written, then " : " fails with ") << fault.error;
}

DiskFaults::DiskFaults() {
  if (state.installed) {
    std::cerr << "DiskFaults: one at a time\n";
    std::abort();
  }
  state = State{};
  // Has to follow the reset, which clears it.
  state.installed = true;
  platform::systemCalls = platform::SystemCalls{
      .open = Open,
      .mkstemp = MakeTemporary,
      .close = Close,
      .read = Read,
      .pread = Pread,
      .write = Write,
      .pwrite = Pwrite,
      .fsync = Fsync,
      .fdatasync = Fdatasync,
      // Only ever called to undo a write that failed, so only after a fault of its own.
      .ftruncate = Real().ftruncate,
      .rename = Rename,
      .unlink = Unlink,
      .fcntl = Real().fcntl,
  };
}

DiskFaults::~DiskFaults() {
  platform::systemCalls = Real();
  state = State{};
}

void DiskFaults::Arm(std::vector<DiskFault> faults) {
  // Sized before the move below, while `faults` still holds its elements.
  state.fired.assign(faults.size(), false);
  state.faults = std::move(faults);
  state.counts.clear();
  state.countsByName.clear();
  state.fullAfterPartialWrite = false;
  state.injected = 0;
}

int DiskFaults::Count(Call call, const std::string& name) const {
  // An empty name asks for the total over all files.
  if (name.empty()) {
    const auto it = state.counts.find(call);
    return it == state.counts.end() ? 0 : it->second;
  }
  const auto it = state.countsByName.find({call, name});
  return it == state.countsByName.end() ? 0 : it->second;
}

int DiskFaults::Injected() const {
  // A halved write counts once, at the half; the failure of the write after it adds nothing.
  return state.injected;
}

}  // namespace rf::testing
