// "PLATTENEINGABE2", the track entry dialog.
#pragma once

#include "records/ids/tracks.h"

namespace rf::records::platteneingabe2 {

inline constexpr TrackIds kTracks{};

}  // namespace rf::records::platteneingabe2
