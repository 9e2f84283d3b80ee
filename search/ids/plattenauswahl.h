// "PLATTENAUSWAHL", the result and record selection list.
#pragma once

namespace rf::search::plattenauswahl {

inline constexpr int kLines = 101;
inline constexpr int kLineWidth = 97;  // a carrier's line, in characters
inline constexpr int kSummary = 105;   // the summary line
inline constexpr int kTake = 102;
inline constexpr int kCancel = 103;
inline constexpr int kPrint = 104;

}  // namespace rf::search::plattenauswahl
