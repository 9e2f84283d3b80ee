// The date and time of day, as DOS reported them, and the free memory.
#pragma once

#include <cstdint>
#include <string>

namespace rf::platform {

// Today as MM-DD-YYYY.
std::string DateText();
// Now as HH:MM:SS.
std::string TimeText();
// The largest block of memory the program could still get, in bytes.
std::uint64_t LargestFreeBlock();

}  // namespace rf::platform
