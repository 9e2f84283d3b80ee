// "PLATTENSUCHEN", the search criteria dialog.
#pragma once

namespace rf::search::plattensuchen {

// The medium group in the order CD, LP, MC, Single, MAXI, MAXI-CD, DAT.
inline constexpr int kMedia[] = {101, 102, 103, 104, 105, 106, 118};
inline constexpr int kNoMedium = 115;  // checked: the medium is no criterion
inline constexpr int kArtist = 109;
inline constexpr int kTitle = 110;
inline constexpr int kTrack = 117;
inline constexpr int kLabel = 120;
inline constexpr int kCriterionRoom = 30;  // each text criterion is read with this room
inline constexpr int kSearch = 111;
inline constexpr int kRecordList = 112;
inline constexpr int kCancel = 113;

}  // namespace rf::search::plattensuchen
