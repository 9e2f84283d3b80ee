// The tracks of the carrier the browse dialog shows: "EINZELTITELAUSGABE", read-only.
#pragma once

#include "search/app.h"

namespace rf::search {

// Shows the 18 tracks of the Maskensatz, currentRecordNumber, and the artist and title the
// title mask last showed, until the person closes it with its close box or button 150.
void TrackOutputDialog(App& app);

}  // namespace rf::search
