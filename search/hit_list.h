// The hits of the last search as the file changes under them while they are browsed.
#pragma once

#include "search/app.h"

namespace rf::search {

// Record `deleted` has left the file, so every record behind it has a number one lower. Its hit
// leaves recordIndex and hitCount, the hits behind it in the file are renumbered with their
// records, and hitPosition names the hit now in the place of the one shown (the first when that
// was the last), currentRecordNumber its record. A record that was no hit only renumbers the
// others. With no hit left, hitPosition and currentRecordNumber stay as they were.
void ForgetDeletedRecord(App& app, int deleted);

}  // namespace rf::search
