// "PLATTENAUSGABE", showing carriers one by one: the record mask with DAT and the price under
// identifiers of their own, read-only, and buttons to step through the records.
#pragma once

#include "records/ids/mask.h"

namespace rf::search::plattenausgabe {

inline constexpr records::MaskIds kMask{.media = {101, 102, 103, 104, 105, 106, 132}, .price = 134};
inline constexpr int kSearchMode = 136;  // the line that says what is being stepped through
// The remarks as this dialog shows them.
inline constexpr int kRemarksShown = 210;
inline constexpr int kNext = 115;
inline constexpr int kPrevious = 116;
inline constexpr int kFirst = 117;
inline constexpr int kLast = 118;
inline constexpr int kTracks = 119;
inline constexpr int kChange = 120;
inline constexpr int kClose = 121;

}  // namespace rf::search::plattenausgabe
