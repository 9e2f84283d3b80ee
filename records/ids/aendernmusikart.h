// "AENDERNMUSIKART", changing or deleting a genre.
#pragma once

#include "records/ids/genre.h"

namespace rf::records::aendernmusikart {

inline constexpr int kName = 101;  // read with kGenreNameRoom
inline constexpr int kChange = 102;
inline constexpr int kDelete = 103;
inline constexpr int kClose = 104;

}  // namespace rf::records::aendernmusikart
