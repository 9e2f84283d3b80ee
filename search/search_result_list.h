// The hits of the last search as a list to choose the carrier to browse from.
#pragma once

#include <functional>

#include "search/app.h"

namespace rf::search {

// "PLATTENAUSWAHL" with a line for each hit and the summary of count and total. True when a hit
// was chosen: hitPosition is its position, currentRecordNumber its record, which is in the
// Arbeitssatz. False after "Abbruch" or Esc. Requires at least one hit. The print button runs
// `print` and the list stays.
bool SearchResultList(App& app, const std::function<void()>& print);

}  // namespace rf::search
