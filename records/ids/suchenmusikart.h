// "SUCHENMUSIKART", searching the genre list.
#pragma once

#include "records/ids/genre.h"

namespace rf::records::suchenmusikart {

inline constexpr int kText = 101;  // read with kGenreNameRoom
inline constexpr int kSearch = 102;
inline constexpr int kClose = 103;
inline constexpr int kHelp = 104;

}  // namespace rf::records::suchenmusikart
