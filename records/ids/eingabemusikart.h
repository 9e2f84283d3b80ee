// "EINGABEMUSIKART", adding a genre.
#pragma once

#include "records/ids/genre.h"

namespace rf::records::eingabemusikart {

inline constexpr int kName = 101;  // read with kGenreNameRoom
inline constexpr int kAdd = 102;
inline constexpr int kClose = 103;
inline constexpr int kHelp = 104;
inline constexpr int kList = 105;

}  // namespace rf::records::eingabemusikart
