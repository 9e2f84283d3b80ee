// Date, time of day and free memory from the host, in the forms the catalogue shows and prints.
#include "platform/clock.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

namespace rf::platform {

namespace {

std::string NowFormatted(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

// MemAvailable in bytes, or 0 when the kernel does not tell.
std::uint64_t MemAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kilobytes = 0;
  std::string unit;
  while (meminfo >> key >> kilobytes >> unit) {
    if (key == "MemAvailable:")
      return kilobytes * 1024;
  }
  return 0;
}

// What the address-space limit still leaves the process, or 0 when there is no limit.
std::uint64_t AddressSpaceLeft() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return 0;
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  const std::uint64_t used = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 1;
}

}  // namespace

std::string DateText() {
  return NowFormatted("%m-%d-%Y");
}

std::string TimeText() {
  return NowFormatted("%H:%M:%S");
}

std::uint64_t LargestFreeBlock() {
  std::uint64_t free = MemAvailable();
  if (free == 0) {
    free = static_cast<std::uint64_t>(sysconf(_SC_AVPHYS_PAGES)) *
           static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  }
  if (const std::uint64_t left = AddressSpaceLeft(); left != 0)
    free = std::min(free, left);
  return free;
}

}  // namespace rf::platform
