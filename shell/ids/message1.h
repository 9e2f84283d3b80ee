// "MESSAGE1", notice box 1.
#pragma once

namespace rf::shell::message1 {

inline constexpr int kText = 801;
inline constexpr int kOk = 802;

}  // namespace rf::shell::message1
