// The lines of the carrier lists: each field at its full width, so the columns line up in a
// fixed-pitch font, and a line is known by its position, never by its text.
#pragma once

#include <string>
#include <string_view>

#include "common/carrier.h"

namespace rf::search {

// Medium, genre, artist and title joined by " -> ": 97 characters.
std::string ListLine(const Carrier& record);

// The start record list's line for the grouping of the printed lists, joined by "  -> ":
// "GRUPPE2" leads with the label in 20 characters, "GRUPPE3" has it second, and any other
// grouping shows the genre in its place.
std::string StartListLine(const Carrier& record, std::string_view grouping);

}  // namespace rf::search
