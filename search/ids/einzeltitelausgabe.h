// "EINZELTITELAUSGABE", the tracks of a shown carrier.
#pragma once

namespace rf::search::einzeltitelausgabe {

inline constexpr int kRecordNumber = 101;
inline constexpr int kArtist = 103;
inline constexpr int kTitle = 105;
inline constexpr int kFirstTrack = 130;  // track k has kFirstTrack + k - 1
inline constexpr int kTrackRoom = 30;
inline constexpr int kClose = 150;

}  // namespace rf::search::einzeltitelausgabe
