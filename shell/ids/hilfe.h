// "HILFE", one help topic.
#pragma once

namespace rf::shell::hilfe {

inline constexpr int kText = 101;
inline constexpr int kOk = 102;

}  // namespace rf::shell::hilfe
