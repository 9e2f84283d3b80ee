// The search over the whole database: the criteria of the search dialog tested against every
// record in record order, leaving the hits in recordIndex and their number and total value in
// app.search.
#pragma once

#include <string>

#include "common/carrier.h"
#include "gui/service.h"
#include "search/app.h"

namespace rf::search {

// The criteria as the search dialog's controls hold them.
struct TypedCriteria {
  std::string medium{};  // "CD" ... "DAT" of the first checked medium button, or ""
  // The four edits as read: text rooms, whose NUL and blanks the search cleans away.
  std::string artist{}, title{}, track{}, label{};
};

// The medium buttons asked in the order CD, LP, MC, Single, MAXI, MAXI-CD, DAT, and the edits
// artist, title, track title and label read with a room of 30 each, from the open
// "PLATTENSUCHEN".
TypedCriteria ReadCriteria(gui::Handle dialog);

// Replaces the criteria and results of app.search by the search for `typed` over the open
// database (hitPosition and filterMode stay): the cleaned texts are kept as typed, the criteria
// upper-cased, criteriaCode and searchMode built from them; recordIndex[1..hitCount] are the
// hits in record order, totalValue and totalValueText their sum. Writes the criteria and the
// hit count to the trace and leaves the window title at the base title + " Suche..." and the
// Arbeitssatz at the last record read. Requires an open database. Throws platform::Failure when
// the file cannot be read.
void RunSearchFor(App& app, const TypedCriteria& typed);

// What the search dialog's search button does while the dialog is open:
// RunSearchFor(app, ReadCriteria(dialog)).
void RunSearch(App& app, gui::Handle dialog);

// The tests of one record. Each first upper-cases its criterion in place and leaves it so.
// TestMedium: the medium field without its trailing blanks equals the criterion (MAXI is not
// MAXI-CD). The others: the criterion, leading blanks included, occurs within the field without
// its trailing blanks, so a blank field matches no criterion but the empty one; TestTrack asks
// the track titles 1 to 18.
bool TestMedium(const Carrier& record, std::string& criterion);
bool TestArtist(const Carrier& record, std::string& criterion);
bool TestTitle(const Carrier& record, std::string& criterion);
bool TestTrack(const Carrier& record, std::string& criterion);
bool TestLabel(const Carrier& record, std::string& criterion);

}  // namespace rf::search
