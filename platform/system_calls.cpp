// The table of the system's own calls.
#include "platform/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace rf::platform {

namespace {

// open and fcntl are variadic, so they cannot stand in the table itself.
int OpenFile(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

int LockFile(int fd, int command, struct flock* lock) {
  return ::fcntl(fd, command, lock);
}

constexpr SystemCalls kReal{
    .open = OpenFile,
    .mkstemp = ::mkstemp,
    .close = ::close,
    .read = ::read,
    .pread = ::pread,
    .write = ::write,
    .pwrite = ::pwrite,
    .fsync = ::fsync,
    .fdatasync = ::fdatasync,
    .ftruncate = ::ftruncate,
    .rename = ::rename,
    .unlink = ::unlink,
    .fcntl = LockFile,
};

}  // namespace

constinit SystemCalls systemCalls = kReal;

const SystemCalls& RealSystemCalls() {
  return kReal;
}

}  // namespace rf::platform
