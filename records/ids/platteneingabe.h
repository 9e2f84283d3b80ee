// "PLATTENEINGABE", the title entry dialog.
#pragma once

#include "records/ids/mask.h"

namespace rf::records::platteneingabe {

// Control numbers of the title entry dialog; 115 to 118 must stay one run, because its command
// handler tests kSave..kTracks as a range.
inline constexpr MaskIds kMask{.media = {101, 102, 103, 104, 105, 106, 121}, .price = 129};
inline constexpr int kSave = 115;
inline constexpr int kEmpty = 116;
inline constexpr int kCancel = 117;
inline constexpr int kTracks = 118;
inline constexpr int kAddGenre = 131;

}  // namespace rf::records::platteneingabe
