// Showing carriers one by one: "PLATTENAUSGABE" steps through every record of the database or,
// while filterMode is "FILTER", through the hits of the last search, and leads on to the
// carrier's tracks and to the change dialog.
#pragma once

#include "search/app.h"

namespace rf::search {

enum class BrowseEnd {
  // Nothing to show: the database has no record ("KEINEDATEN" was shown), or the change dialog
  // deleted the last hit of the search result.
  kNothingToShow,
  kClosed,     // the close box
  kCancelled,  // "Schließen" (121)
};

// Requires: an open database; currentRecordNumber (and in a search result hitPosition) naming
// the carrier to show first; fillGenreList set, so that the first display fills the genre list.
// Stepping wraps round at both ends. A carrier the change dialog deleted leaves the hit list
// too (ForgetDeletedRecord); among all records the browse then shows the number of the deleted
// one, or the last record when it was the last. Ends with the Maskensatz blanked but medium and
// genre. Throws platform::Failure.
BrowseEnd BrowseDialog(App& app);

}  // namespace rf::search
