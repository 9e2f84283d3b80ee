// "MESSAGE2", notice box 2.
#pragma once

namespace rf::shell::message2 {

inline constexpr int kText = 8001;
inline constexpr int kOk = 8002;

}  // namespace rf::shell::message2
