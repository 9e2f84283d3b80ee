// The date and time of day in the forms the catalogue shows and prints, and the free memory.
#pragma once

#include <cstdint>
#include <string>

namespace rf::platform {

// Today as MM-DD-YYYY.
std::string DateText();
// Now as HH:MM:SS.
std::string TimeText();
// The largest block of memory the program could still get, in bytes. Measured as the kernel's
// MemAvailable (/proc/meminfo: memory that can be handed out without swapping), lowered to
// what the address-space limit (RLIMIT_AS) still leaves; where /proc is missing, the free
// physical pages.
std::uint64_t LargestFreeBlock();

}  // namespace rf::platform
