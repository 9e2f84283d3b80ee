// "DRPLATTENAUSWAHL", the start record list of the printed lists.
#pragma once

namespace rf::printing::drplattenauswahl {

inline constexpr int kLines = 101;
inline constexpr int kLineWidth = 105;  // the longest line, in characters
inline constexpr int kTake = 102;
inline constexpr int kCancel = 103;

}  // namespace rf::printing::drplattenauswahl
