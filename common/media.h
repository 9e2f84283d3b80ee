// The media a carrier can be, as its medium field holds them, in the order of the medium
// buttons of every mask and of the search: the first button that is on wins.
#pragma once

#include <array>

namespace rf {

inline constexpr std::array<const char*, 7> kMediumNames = {"CD",   "LP",      "MC", "Single",
                                                            "MAXI", "MAXI-CD", "DAT"};

}  // namespace rf
