// "JN", the yes/no question box.
#pragma once

namespace rf::shell::jn {

inline constexpr int kText = 1001;
inline constexpr int kYes = 1002;
inline constexpr int kNo = 1003;

}  // namespace rf::shell::jn
