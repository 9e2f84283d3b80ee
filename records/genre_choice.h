// Choosing one of the hits of a genre search.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/app.h"

namespace rf::records {

// "AUSWAHLMUSIKART" lists the entries numbered in `hits` (from 1) under the search text. The
// entry number of the hit taken (double click, or the take button with a line selected), or
// nothing when the dialog was closed; the dialog is gone either way.
std::optional<int> MusikartAuswahl(App& app, const std::vector<int>& hits,
                                   const std::string& searchText);

}  // namespace rf::records
