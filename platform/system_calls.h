// The system calls beneath the file layer and the printer port, gathered in one table so that a
// test can put failing ones in their place and see what every operation does when the disk
// fails at any of its steps. The program never changes the table; each call costs one indirect
// jump more than the call itself.
#pragma once

#include <sys/types.h>

#include <cstddef>

struct flock;

namespace rf::platform {

struct SystemCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*mkstemp)(char* name_template);  // creates and opens, as open with O_CREAT | O_EXCL
  int (*close)(int fd);
  ssize_t (*read)(int fd, void* bytes, std::size_t count);
  ssize_t (*pread)(int fd, void* bytes, std::size_t count, off_t offset);
  ssize_t (*write)(int fd, const void* bytes, std::size_t count);
  ssize_t (*pwrite)(int fd, const void* bytes, std::size_t count, off_t offset);
  int (*fsync)(int fd);
  int (*fdatasync)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  // fcntl with a lock description, the only use the platform layer has for it.
  int (*fcntl)(int fd, int command, struct flock* lock);
};

// The table every call of the platform layer goes through; the system's own calls unless a test
// has replaced some.
extern SystemCalls systemCalls;

// The system's own calls, for a test to fall back on and to restore.
const SystemCalls& RealSystemCalls();

}  // namespace rf::platform
