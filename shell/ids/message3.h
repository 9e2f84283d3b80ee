// "MESSAGE3", the program information box.
#pragma once

namespace rf::shell::message3 {

inline constexpr int kText = 8001;
inline constexpr int kOk = 8002;

}  // namespace rf::shell::message3
