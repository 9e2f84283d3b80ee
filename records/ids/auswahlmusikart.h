// "AUSWAHLMUSIKART", the hits of a genre search.
#pragma once

#include "records/ids/genre.h"

namespace rf::records::auswahlmusikart {

inline constexpr int kHits = 101;  // read with kGenreNameRoom
inline constexpr int kTake = 102;
inline constexpr int kClose = 103;
inline constexpr int kSearchText = 104;

}  // namespace rf::records::auswahlmusikart
