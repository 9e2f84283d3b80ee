// "ENDEJN", the question before the program ends.
#pragma once

namespace rf::shell::endejn {

inline constexpr int kYes = 101;
inline constexpr int kNo = 102;

}  // namespace rf::shell::endejn
