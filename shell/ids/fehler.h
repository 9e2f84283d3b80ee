// "FEHLER", the error box.
#pragma once

namespace rf::shell::fehler {

inline constexpr int kText = 1001;
inline constexpr int kOk = 1002;

}  // namespace rf::shell::fehler
