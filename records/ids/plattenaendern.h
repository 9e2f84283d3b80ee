// "PLATTENAENDERN", the change dialog: the entry dialog's mask with other buttons.
#pragma once

#include "records/ids/mask.h"

namespace rf::records::plattenaendern {

inline constexpr MaskIds kMask{.media = {101, 102, 103, 104, 105, 106, 121}, .price = 129};
inline constexpr int kSave = 115;
inline constexpr int kDelete = 116;
inline constexpr int kCancel = 117;
inline constexpr int kTracks = 118;

}  // namespace rf::records::plattenaendern
