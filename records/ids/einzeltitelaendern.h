// "EINZELTITELAENDERN", the track change dialog: the track entry dialog's controls.
#pragma once

#include "records/ids/tracks.h"

namespace rf::records::einzeltitelaendern {

inline constexpr TrackIds kTracks{};

}  // namespace rf::records::einzeltitelaendern
